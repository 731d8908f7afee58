#pragma once

#include <QMap>
#include <QString>

#include <functional>

class AbstractWidget;

// The page classes that the page container can create, by the page name a
// chip file gives ("Auto Exposure", "Dewarp", ...). Each lot of tuning
// pages adds its classes here when the program starts:
//
//     registry.add<AeWidget>("Auto Exposure");          // AeWidget(QWidget*)
//     registry.addNamed<CaWidget>("Color Adjustment");  // CaWidget(QWidget*, QString name)
//
// Names are compared exactly, letter case included.
class PageRegistry {
public:
    using Factory = std::function<AbstractWidget*(const QString& name)>;

    // The program's one registry.
    static PageRegistry& instance();

    // A class built as Page(nullptr).
    template <typename Page>
    void add(const QString& name)
    {
        add(name, [](const QString&) -> AbstractWidget* { return new Page(nullptr); });
    }
    // A class built as Page(nullptr, name).
    template <typename Page>
    void addNamed(const QString& name)
    {
        add(name, [](const QString& pageName) -> AbstractWidget* { return new Page(nullptr, pageName); });
    }
    // Replaces what `name` created before.
    void add(const QString& name, Factory factory);
    void remove(const QString& name);

    bool contains(const QString& name) const;
    // A new page without parent, or null when `name` is not registered.
    AbstractWidget* create(const QString& name) const;

private:
    QMap<QString, Factory> factories;
};
