/*
 * Creates the tag's temporary folder lazily on the first call to path, then reuses it for every
 * later path and file name.
 */
#include "module/private-folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

PrivateFolder::PrivateFolder(const QString& tag)
    : tag(tag)
{
}

PrivateFolder::~PrivateFolder() = default;

QString PrivateFolder::path()
{
    if (!pFolder) {
        auto pNew = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lumidesk-" + tag + "-XXXXXX");
        if (!pNew->isValid()) {
            throw std::runtime_error(
                QString("No folder for the files of %1: %2").arg(tag, pNew->errorString()).toStdString());
        }
        // The folder is kept only when it is valid, so after a throw the next call tries again.
        pFolder = std::move(pNew);
    }
    return pFolder->path();
}

QString PrivateFolder::file(const QString& fileName)
{
    return path() + "/" + fileName;
}
