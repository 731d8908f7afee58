#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace t_transfer {
class ClientHolder;
}

// Files that arrive in a local folder the user picked: from the board
// (captures, calibration files) or made here (converted captures, copies
// of the image viewer). A name that came from the board never leaves the
// folder, a file arrives whole or not at all, and a file already in the
// folder is replaced only when the caller says the user chose that.
class LocalFiles {
public:
    // What happens when the folder already has a file of the name.
    enum Existing {
        // The new file takes the first free name of "<stem>_1<rest>",
        // "<stem>_2<rest>", ... where <stem> ends at the name's first ".".
        // A name too long for a folder entry (255 bytes), the name itself
        // or one with its "_n", is shortened at the end of its stem, between
        // two characters, and a shortened name that is taken is passed
        // over as well.
        FreeName,
        // The user confirmed: the file of that name is replaced.
        Replace,
    };

    // Whether `name` names a file of its own in a folder, here or on the
    // board: not "", "." or "..", no longer than a folder entry may be (255
    // bytes), and without "/", "\\", NUL, any other control character or a
    // bidirectional control (U+202A to U+202E, U+2066 to U+2069), which
    // would make it read otherwise than it is.
    static bool isPlainName(const std::string& name);

    // `name`, a file name of the board that goes back to it (to load,
    // activate or remove that file), when it is plain; otherwise
    // std::invalid_argument "\"<name>\" is not a plain file name; nothing
    // was sent".
    static const std::string& plainName(const std::string& name);

    // `name` as a message can show it on one line: NUL as \0, any other
    // control character as \x and two hexadecimal digits (a line feed as
    // \x0a), a bidirectional control as \u and four (t_common::ShownText).
    static std::string shownName(const std::string& name);

    // `name`, which came from the board, as the name of a file of its own
    // in a local folder; a name that is not plain (isPlainName) is refused
    // with std::invalid_argument.
    static QString boardName(const std::string& name);

    // `content` as the file `name` in `folder`: written to a new hidden
    // file there first, which then takes the name (see Existing). Returns
    // the path of the file; std::runtime_error when it cannot be written,
    // and then no file is left behind.
    static QString write(const QByteArray& content, const QString& folder, const QString& name, Existing existing);

    // Downloads the board file `boardPath` into `folder` under the checked
    // name `name`: into a private hidden folder inside `folder` first, then
    // to its name (see Existing). Returns the path of the file; the
    // transfer's exceptions, and std::runtime_error when nothing arrived.
    static QString download(t_transfer::ClientHolder& holder, const std::string& boardPath, const QString& folder,
                            const QString& name, Existing existing);

    // Moves the finished file `from`, which lies in `folder`'s file
    // system, to `name` in `folder` (see Existing). Returns the new path;
    // std::runtime_error when it cannot be moved.
    static QString place(const QString& from, const QString& folder, const QString& name, Existing existing);

    // Whether `a` and `b` name the same folder, however each is written
    // (symbolic links, "." and "..", a trailing "/"); a folder that does
    // not exist is compared by its cleaned absolute path.
    static bool isSameFolder(const QString& a, const QString& b);
};
