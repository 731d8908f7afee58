/*
 * Builds the version rows shown in the About dialog, in a fixed order: the client's own entry, the
 * one that rest::Abstract().versionGet() reports, then the Qt runtime.
 */
#include "about/versions.h"

#include "rest/abstract.h"

#include <QtGlobal>

#include <utility>

Versions::Version::Version(std::string name, std::string number, std::string date)
    : date(std::move(date)), name(std::move(name)), number(std::move(number))
{
}

Versions::Versions()
{
    collection.push_back(new Version("Client", "4.3.0", "2022-11-16 09:18:52"));

    std::string name;
    std::string number;
    std::string date;
    rest::Abstract().versionGet(name, number, date);
    collection.push_back(new Version(name, number, date));

    // The Qt the program runs on, not the one it was built with.
    collection.push_back(new Version("Qt", qVersion(), std::string()));
}

// The Version entries are allocated with new in the constructor and owned here, so each is deleted
// exactly once.
Versions::~Versions()
{
    for (Version* pVersion : collection) {
        delete pVersion;
    }
    collection.clear();
}
