#pragma once

// Local folders and files of the capture, viewer and calibration tests, and
// the preferences they change (put back when the test ends).

#include "config/config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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

// Every entry of a folder, hidden ones included, sorted by name.
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
