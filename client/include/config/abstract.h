#pragma once

#include <QDir>
#include <QJsonObject>
#include <QJsonValueRef>
#include <QString>

namespace cfg {

// One settings file in the settings folder "~/.lumidesk": read whole into
// `jRoot` when the object is built, written back from it when the object is
// destroyed. Keys that nobody knows survive the round trip.
//
// A file that exists but holds no JSON object (not JSON at all, or an array)
// is moved aside to "<name>.bad" while it is read, so the write at exit never
// overwrites what the user may still want. Writing goes through a temporary
// file that replaces the old one only once it is complete.
class Abstract {
public:
    // Reads the file `fileName` of the settings folder into `jRoot`.
    explicit Abstract(QString fileName);
    // The settings folder only: no file, nothing read or written.
    Abstract();
    // Writes `jRoot` to the file unless it is empty.
    ~Abstract();

    Abstract(const Abstract&) = delete;
    Abstract& operator=(const Abstract&) = delete;

    // The settings folder.
    const QDir dConfig;
    // Folder path + "/" + file name; empty for an object without a file.
    QString fullFileName;
    // The whole document of the file.
    QJsonObject jRoot;

private:
    // False when an unreadable file could not be moved aside: it is then
    // left alone at exit rather than overwritten.
    bool isWritable = true;

    void read();
    void write() const;
};

// Inserts (replacing) every key of `keys` into the object held by `section`
// and keeps its other keys; a section that holds no object becomes one.
void sectionInsert(QJsonValueRef section, const QJsonObject& keys);

}  // namespace cfg
