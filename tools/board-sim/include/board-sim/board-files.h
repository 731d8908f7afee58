#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace board_sim {

// The board's file area. Every name that a request or a URL gives is taken
// relative to the root; a name that could reach outside it (absolute, with
// a ".." segment, or holding a NUL) is refused with std::invalid_argument.
class BoardFiles {
public:
    explicit BoardFiles(std::filesystem::path root);

    const std::filesystem::path& root() const { return rootPath; }

    // The place of a folder ("" and "." are the root itself).
    std::filesystem::path folder(const std::string& name) const;
    // The place of a file; the name must end in a file name.
    std::filesystem::path file(const std::string& name) const;

    bool exists(const std::string& name) const;
    // A regular file opened for reading (binary); std::runtime_error when
    // there is none or it cannot be read.
    std::ifstream open(const std::string& name) const;
    // The content of a regular file, or its first `sizeMax` bytes;
    // std::runtime_error when there is none.
    std::string read(const std::string& name, size_t sizeMax = std::string::npos) const;
    // Creates or replaces a file (and the folders on the way to it): the
    // content goes to a new file first, which then takes the name.
    void write(const std::string& name, const std::string& content) const;
    // The same with the content that `produce` writes to the stream it is
    // given, piece by piece. When it raises, the file stays as it was and
    // the exception goes on to the caller.
    void write(const std::string& name, const std::function<void(std::ostream&)>& produce) const;
    // std::runtime_error when there is no such regular file.
    void remove(const std::string& name) const;
    // The regular files of a folder, sorted; with an extension (with or
    // without its ".") only those whose last suffix equals it.
    std::vector<std::string> list(const std::string& folderName, const std::string& extension) const;

private:
    std::filesystem::path inside(const std::string& name) const;

    std::filesystem::path rootPath;
};

}  // namespace board_sim
