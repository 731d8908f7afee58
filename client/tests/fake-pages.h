#pragma once

#include "framework/abstract-widget.h"
#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "framework/enable-auto-slider-abstract-widget.h"
#include "framework/enable-slider-abstract-widget.h"
#include "module/page-registry.h"
#include "rest/ae.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace lumidesk::test {

// A page that reads the auto-exposure module like a real page (one
// enableGet per configGet, one statusGet per updateStatus), counts what the
// framework runs, and fails on demand.
class ProbePage : public AbstractWidget {
public:
    ProbePage(QWidget* pParent, QString name)
        : AbstractWidget(pParent, name)
    {
    }

    void configGet() override
    {
        ++configGets;
        if (!configFailure.empty()) {
            throw std::runtime_error(configFailure);
        }
        bool isEnable = false;
        rest::Ae().enableGet(isEnable, rest::Ae::V1);
    }

    void updateStatus() override
    {
        ++statusReads;
        if (!statusFailure.empty()) {
            throw std::runtime_error(statusFailure);
        }
        rest::Ae::Status status{};
        rest::Ae().statusGet(status, rest::Ae::V1);
    }

    void configSet(bool isDefault) override
    {
        ++writes;
        lastDefault = isDefault;
        if (!configFailure.empty()) {
            throw std::runtime_error(configFailure);
        }
    }

    int configGets = 0;
    int statusReads = 0;
    int writes = 0;
    bool lastDefault = false;
    std::string configFailure;
    std::string statusFailure;
};

// Registers page classes under names for as long as it lives.
class Registered {
public:
    Registered() = default;
    // Probe pages under these names.
    Registered(std::initializer_list<QString> probeNames)
    {
        for (const QString& name : probeNames) {
            named<ProbePage>(name);
        }
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    ~Registered()
    {
        for (const QString& name : names) {
            PageRegistry::instance().remove(name);
        }
    }

    template <typename Page>
    Registered& named(const QString& name)
    {
        PageRegistry::instance().addNamed<Page>(name);
        names << name;
        return *this;
    }

private:
    QStringList names;
};

}  // namespace lumidesk::test
