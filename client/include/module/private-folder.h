#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A folder of a page's own for the files it fetches from the board, made
// in the system's temporary folder on first use ("lumidesk-<tag>-XXXXXX")
// and removed with the page. Board files never land in the working
// directory, and a name the board gives cannot reach another file.
class PrivateFolder {
public:
    explicit PrivateFolder(const QString& tag);
    ~PrivateFolder();

    // The folder's path; raises std::runtime_error when it cannot be made.
    QString path();
    // path() + "/" + fileName.
    QString file(const QString& fileName);

private:
    QString tag;
    std::unique_ptr<QTemporaryDir> pFolder;
};
