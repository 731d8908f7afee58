#pragma once

// Local folders and files of the capture, viewer and calibration tests, and
// the preferences they change (put back when the test ends).

#include "config/config.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <json/value.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lumidesk::test {

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

inline void bytesWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Makes the file at `path` `secondsAgo` seconds old.
inline void ageSet(const QString& path, int secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << qPrintable(path);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

// Every entry of a folder, hidden ones included, sorted by name.
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file and folder under the working directory but the board's
// ("board"): what a test compares before and after a refused command.
inline QSet<QString> localEntries()
{
    QSet<QString> entries;
    QDirIterator it(QDir::currentPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(QDir::currentPath() + "/board")) {
            entries.insert(path);
        }
    }
    return entries;
}

// File names a hostile board might send, none of which may reach a local
// path; "sub/escaped.xml" is a file the board could serve.
struct HostileName {
    const char* name;
    std::string boardName;
};

inline void PrintTo(const HostileName& row, std::ostream* os)
{
    *os << row.name;
}

inline std::vector<HostileName> hostileNames()
{
    return {
        {"Empty", ""},
        {"Dot", "."},
        {"DotDot", ".."},
        {"ParentFolder", "../escaped.xml"},
        {"Absolute", "/etc/escaped.xml"},
        {"SubFolder", "sub/escaped.xml"},
        {"TrailingSlash", "escaped.xml/"},
        {"Backslash", "..\\escaped.xml"},
        {"Nul", std::string("escaped.xml\0.sh", 15)},
        // Names that read otherwise than they are: "YUV_1_\u202egpj.yuv"
        // shows as "YUV_1_yuv.jpg".
        {"RightToLeftOverride", "YUV_1_\xE2\x80\xAE" "gpj.yuv"},
        {"Isolate", "a\xE2\x81\xA6" "b.xml"},
        // Longer than a folder entry may be.
        {"TooLong", std::string(252, 'n') + ".xml"},
    };
}

// A new folder in the test's working directory.
inline QString folderMake(const QString& name)
{
    const QString path = QDir::current().absoluteFilePath(name);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

// The capture and calibration preferences as they were before the test.
class PreferencesKept {
public:
    PreferencesKept() : capture(config.preferences.capture), calibration(config.preferences.calibration) {}
    ~PreferencesKept()
    {
        config.preferences.capture = capture;
        config.preferences.calibration = calibration;
    }

private:
    cfg::Capture capture;
    cfg::Calibration calibration;
};

}  // namespace lumidesk::test
