/*
 * Reads and writes files in the settings folder of the current HOME for tests. The folder path is
 * fixed once, at construction, from QDir::homePath(), so a HOME changed later is not followed.
 * Writes create the folder on demand and throw on any failure, so a test's setup cannot go on with
 * a half-written file. Reads report trouble as a non-fatal gtest failure and return empty data, so
 * the test can keep checking. read() goes through readBytes() and then parses.
 */
#include "settings-folder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumidesk::test {

SettingsFolder::SettingsFolder()
    : folder(QDir::homePath() + "/.lumidesk")
{
}

QString SettingsFolder::path(const QString& fileName) const
{
    return folder + "/" + fileName;
}

bool SettingsFolder::exists(const QString& fileName) const
{
    return QFile::exists(path(fileName));
}

QStringList SettingsFolder::entries() const
{
    // Hidden and system entries are listed too, so a leftover dot-file shows up; "." and ".." are
    // left out and the names are sorted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void SettingsFolder::write(const QString& fileName, const QJsonObject& root) const
{
    writeBytes(fileName, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

void SettingsFolder::writeBytes(const QString& fileName, const QByteArray& bytes) const
{
    QFile file(path(fileName));
    // The steps short-circuit in order: mkpath so the file's parent exists, Truncate so an older
    // and longer file leaves no tail, then a short write counts as a failure.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the settings file " + file.fileName().toStdString());
    }
}

QByteArray SettingsFolder::readBytes(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

QJsonObject SettingsFolder::read(const QString& fileName) const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readBytes(fileName), &error);
    // A parse error and valid JSON whose top level is an array or scalar both fail here;
    // document.object() then gives an empty object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        ADD_FAILURE() << path(fileName).toStdString() << " holds no JSON object";
    }
    return document.object();
}

}  // namespace lumidesk::test
