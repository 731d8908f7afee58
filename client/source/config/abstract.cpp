#include "config/abstract.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace cfg {

namespace {

QString settingsFolder()
{
    return QDir::homePath() + "/" + ".lumidesk";
}

}  // namespace

Abstract::Abstract(QString fileName)
    : dConfig(settingsFolder()),
      fullFileName(dConfig.path() + "/" + fileName)
{
    read();
}

Abstract::Abstract()
    : dConfig(settingsFolder())
{
}

Abstract::~Abstract()
{
    write();
}

void Abstract::read()
{
    const QFileInfo info(fullFileName);
    if (!info.exists()) {
        return;  // the first start: every member keeps its default
    }
    if (info.isDir()) {
        isWritable = false;
        qWarning("Settings file %s is a folder; the defaults are used and it is left as it is",
                 qUtf8Printable(fullFileName));
        return;
    }

    QString problem;
    QFile file(fullFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError) {
            problem = QString("%1 at offset %2").arg(error.errorString()).arg(error.offset);
        } else if (!document.isObject()) {
            problem = "not a JSON object";
        } else {
            jRoot = document.object();
            return;
        }
    }

    // Keep what the user had before the file is written at exit; an older
    // copy kept the same way gives way to this one.
    const QString keptName = fullFileName + ".bad";
    QFile::remove(keptName);
    if (QFile::rename(fullFileName, keptName)) {
        qWarning("Settings file %s holds no settings (%s); it is kept as %s and the defaults are used",
                 qUtf8Printable(fullFileName), qUtf8Printable(problem), qUtf8Printable(keptName));
    } else {
        isWritable = false;
        qWarning("Settings file %s holds no settings (%s) and cannot be kept as %s; the defaults "
                 "are used and the file is left as it is",
                 qUtf8Printable(fullFileName), qUtf8Printable(problem), qUtf8Printable(keptName));
    }
}

void Abstract::write() const
{
    if (jRoot.isEmpty()) {
        return;
    }
    if (!dConfig.exists() && !QDir().mkdir(dConfig.path())) {
        qWarning("Settings folder %s cannot be created; the settings are not saved",
                 qUtf8Printable(dConfig.path()));
        return;
    }
    if (fullFileName.isEmpty() || !isWritable) {
        return;
    }

    // The old file is replaced only by a completely written new one; a
    // short write (a full disk, a file size limit) is not always reported
    // as an error, so the count is checked.
    QSaveFile file(fullFileName);
    QString problem;
    if (!file.open(QIODevice::WriteOnly)) {
        problem = file.errorString();
    } else {
        const QByteArray text = QJsonDocument(jRoot).toJson(QJsonDocument::Indented);
        const qint64 written = file.write(text);
        if (written != text.size()) {
            problem = written < 0 ? file.errorString()
                                  : QString("%1 of %2 bytes written").arg(written).arg(text.size());
            file.cancelWriting();
        } else if (!file.commit()) {
            problem = file.errorString();
        } else {
            return;
        }
    }
    qWarning("Settings file %s cannot be written (%s); the file is left as it was",
             qUtf8Printable(fullFileName), qUtf8Printable(problem));
}

void sectionInsert(QJsonValueRef section, const QJsonObject& keys)
{
    QJsonObject object = section.toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    section = object;
}

}  // namespace cfg
