#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumidesk::test {

// The settings folder "~/.lumidesk" of the running test's HOME, to put
// settings files in place before a settings object is built and to look at
// what it wrote. The settings objects under test must be built inside the
// test (the global `config` was built in the process's own HOME).
//
//     SettingsFolder folder;
//     folder.write("setting.json", {{"chip.name", "Alpha"}});
//     { cfg::Setting setting; EXPECT_EQ(setting.chipName, "Alpha"); }
//     EXPECT_EQ(folder.read("setting.json").value("chip.name"), "Beta");
class SettingsFolder {
public:
    // The folder of the current HOME; it is created by the first write.
    SettingsFolder();

    QString path() const { return folder; }
    QString path(const QString& fileName) const;
    bool exists(const QString& fileName) const;
    // The names of the entries of the folder, sorted (hidden ones too).
    QStringList entries() const;

    // A file holding `root` (indented JSON), or exactly `bytes`.
    void write(const QString& fileName, const QJsonObject& root) const;
    void writeBytes(const QString& fileName, const QByteArray& bytes) const;

    // The file's top-level object; a test failure when it holds none.
    QJsonObject read(const QString& fileName) const;
    QByteArray readBytes(const QString& fileName) const;

private:
    QString folder;
};

}  // namespace lumidesk::test
