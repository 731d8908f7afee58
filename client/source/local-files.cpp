#include "local-files.h"

#include "shown-text.h"
#include "transfer-client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string text(const QString& value)
{
    return value.toStdString();
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// Moves `from` to `to` unless `to` exists; errno on failure (EEXIST when
// `to` exists). Never replaces a file, not even one that appears meanwhile.
bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: a second link fails on an existing
    // name as well.
    if (link(source.constData(), target.constData()) != 0) {
        return false;
    }
    unlink(source.constData());
    return true;
}

const int CandidatesMax = 10000;

// The longest name of a folder entry (NAME_MAX of the usual file systems).
const size_t NameMax = 255;

// The length of `text` in the bytes of a file name.
size_t nameBytes(const QString& text)
{
    return static_cast<size_t>(QFile::encodeName(text).size());
}

// The characters of `text`, each with its surrogate pair.
QStringList charactersOf(const QString& text)
{
    QStringList characters;
    for (int i = 0; i < text.size(); ++i) {
        const bool isPair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters << text.mid(i, isPair ? 2 : 1);
        i += isPair ? 1 : 0;
    }
    return characters;
}

// The longest start of `text` that takes at most `bytes` bytes, cut between
// two characters.
QString startWithin(const QString& text, size_t bytes)
{
    QString start;
    size_t used = 0;
    for (const QString& character : charactersOf(text)) {
        used += nameBytes(character);
        if (used > bytes) {
            break;
        }
        start += character;
    }
    return start;
}

// The candidate `n` of FreeName: 0 is the name itself. A candidate too long
// for a folder entry (the name of a full entry with its "_n", a converted
// capture's name with its new extension) loses the last characters of its
// stem; where even one character of the stem would not fit beside the
// rest, the rest begins at the last "." instead, or the whole name is cut.
QString candidate(const QString& name, int n)
{
    const QString suffix = n == 0 ? QString() : "_" + QString::number(n);
    const int first = name.indexOf('.');
    const QString stem = first < 0 ? name : name.left(first);
    const QString rest = first < 0 ? QString() : name.mid(first);
    if (nameBytes(stem) + nameBytes(suffix) + nameBytes(rest) <= NameMax) {
        return stem + suffix + rest;
    }
    // Whether at least one character (4 bytes at the most) fits beside the
    // "_n" and `tail`.
    const auto fitsBeside = [&suffix](const QString& tail) {
        return nameBytes(tail) + nameBytes(suffix) + 4 <= NameMax;
    };
    const int last = name.lastIndexOf('.');
    int cut = -1;
    if (first > 0 && fitsBeside(name.mid(first))) {
        cut = first;
    } else if (last > 0 && fitsBeside(name.mid(last))) {
        cut = last;
    }
    const QString tail = cut < 0 ? QString() : name.mid(cut);
    const QString head = cut < 0 ? name : name.left(cut);
    return startWithin(head, NameMax - nameBytes(suffix) - nameBytes(tail)) + suffix + tail;
}

// A folder as the file system sees it, so that two names of one folder
// compare equal.
QString folderIdentity(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

}  // namespace

bool LocalFiles::isSameFolder(const QString& a, const QString& b)
{
    return folderIdentity(a) == folderIdentity(b);
}

bool LocalFiles::isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > NameMax) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    // A name that reads otherwise than it is ("…\u202egpj.yuv" shows as
    // "…yuv.jpg") is no plain name either.
    return !t_common::ShownText::hasBidiControl(name);
}

const std::string& LocalFiles::plainName(const std::string& name)
{
    if (!isPlainName(name)) {
        throw std::invalid_argument("\"" + shownName(name) + "\" is not a plain file name; nothing was sent");
    }
    return name;
}

std::string LocalFiles::shownName(const std::string& name)
{
    return t_common::ShownText::line(name);
}

QString LocalFiles::boardName(const std::string& name)
{
    if (!isPlainName(name)) {
        throw std::invalid_argument("The board's file name \"" + shownName(name) +
                                    "\" is not a plain file name; nothing was saved");
    }
    return QString::fromStdString(name);
}

QString LocalFiles::place(const QString& from, const QString& folder, const QString& name, Existing existing)
{
    if (existing == Replace) {
        const QString path = folder + "/" + name;
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(path).constData()) != 0) {
            throw std::runtime_error("Cannot save " + text(path) + ": " + systemError(errno));
        }
        return path;
    }
    for (int n = 0; n < CandidatesMax; ++n) {
        const QString path = folder + "/" + candidate(name, n);
        if (renameNoReplace(from, path)) {
            return path;
        }
        if (errno != EEXIST) {
            throw std::runtime_error("Cannot save " + text(path) + ": " + systemError(errno));
        }
    }
    throw std::runtime_error("No free file name like " + text(name) + " in " + text(folder));
}

QString LocalFiles::write(const QByteArray& content, const QString& folder, const QString& name, Existing existing)
{
    QFile file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(folder + "/.lumidesk-" + QString::number(QRandomGenerator::global()->generate64(), 36));
        // A name that is taken is tried again; any other failure ends.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists()) {
            break;
        }
    }
    if (!file.isOpen()) {
        throw std::runtime_error("Cannot write into " + text(folder) + ": " + text(file.errorString()));
    }
    const bool isWritten = file.write(content) == content.size() && file.flush();
    const QString error = file.errorString();
    file.close();
    if (!isWritten || file.error() != QFileDevice::NoError) {
        file.remove();
        throw std::runtime_error("Cannot write " + text(folder + "/" + name) + ": " + text(error));
    }
    try {
        return place(file.fileName(), folder, name, existing);
    } catch (...) {
        file.remove();
        throw;
    }
}

QString LocalFiles::download(t_transfer::ClientHolder& holder, const std::string& boardPath, const QString& folder,
                             const QString& name, Existing existing)
{
    // The transfer puts the file under the board's name and replaces what
    // is there: a folder of our own takes it first.
    QTemporaryDir part(folder + "/.lumidesk-download-XXXXXX");
    if (!part.isValid()) {
        throw std::runtime_error("Cannot download into " + text(folder) + ": " + text(part.errorString()));
    }
    Json::Value jQuery;
    jQuery["path"] = boardPath;
    jQuery["path.local"] = text(part.path());
    holder.fileDownload(jQuery);

    const QString arrived = part.path() + "/" + name;
    if (!QFileInfo(arrived).isFile()) {
        throw std::runtime_error("Download of " + boardPath + " failed: no file arrived");
    }
    return place(arrived, folder, name, existing);
}
