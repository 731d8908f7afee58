/*
 * Maps names from requests onto paths under one root folder and does the board's file work there.
 * Each call resolves its name through inside(), which refuses NULs, absolute names and ".." before
 * anything is touched. Writes fill a hidden ".part-" file beside the target and rename it over the
 * target only once it is complete, and list() skips those files.
 */
#include "board-sim/board-files.h"

#include "file-system.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace board_sim {

BoardFiles::BoardFiles(fs::path root) : rootPath(std::move(root)) {}

fs::path BoardFiles::inside(const std::string& name) const
{
    if (name.find('\0') != std::string::npos) {
        throw std::invalid_argument("the name holds a NUL");
    }
    if (!name.empty() && name.front() == '/') {
        throw std::invalid_argument("absolute names are not allowed: " + name);
    }
    fs::path place = rootPath;
    size_t begin = 0;
    // Splits on '/' and appends each segment, skipping empty and "." ones, so "a//./b/" becomes
    // root/a/b and "" the root. The <= bound still visits a trailing empty segment, and the loop
    // ends once begin passes the end.
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string segment = name.substr(begin, end - begin);
        if (segment == "..") {
            throw std::invalid_argument("\"..\" is not allowed: " + name);
        }
        if (!segment.empty() && segment != ".") {
            place /= segment;
        }
        begin = end + 1;
    }
    return place;
}

fs::path BoardFiles::folder(const std::string& name) const
{
    return inside(name);
}

fs::path BoardFiles::file(const std::string& name) const
{
    const fs::path place = inside(name);
    const std::string last = t_common::FileSystem::filenameGetFromPath(name);
    // The comparison with the root refuses any name made only of empty and "." segments, whatever
    // its last part is.
    if (last.empty() || last == "." || place == rootPath) {
        throw std::invalid_argument("no file name: \"" + name + "\"");
    }
    return place;
}

bool BoardFiles::exists(const std::string& name) const
{
    std::error_code error;
    // Filesystem errors read as false, but a name that inside() refuses still raises.
    return fs::is_regular_file(file(name), error);
}

std::ifstream BoardFiles::open(const std::string& name) const
{
    const fs::path place = file(name);
    std::error_code error;
    if (!fs::is_regular_file(place, error)) {
        throw std::runtime_error("no such file: " + name);
    }
    std::ifstream stream(place, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot read: " + name);
    }
    return stream;
}

std::string BoardFiles::read(const std::string& name, size_t sizeMax) const
{
    std::ifstream stream = open(name);
    std::string content;
    char piece[64 * 1024];
    // Reads 64 KiB at a time and never past sizeMax: with sizeMax 100000 it asks for 65536, then
    // 34464 bytes. A short read at the end of the file ends the loop after its bytes are kept.
    while (content.size() < sizeMax && stream) {
        stream.read(piece, static_cast<std::streamsize>(std::min(sizeof piece, sizeMax - content.size())));
        content.append(piece, static_cast<size_t>(stream.gcount()));
    }
    // Only bad() counts as an error; reaching the end of the file is how the loop normally stops.
    if (stream.bad()) {
        throw std::runtime_error("cannot read: " + name);
    }
    return content;
}

void BoardFiles::write(const std::string& name, const std::string& content) const
{
    write(name, [&content](std::ostream& stream) {
        stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    });
}

void BoardFiles::write(const std::string& name, const std::function<void(std::ostream&)>& produce) const
{
    const fs::path place = file(name);
    std::error_code error;
    if (fs::is_directory(place, error)) {
        throw std::runtime_error("a folder has that name: " + name);
    }
    fs::create_directories(place.parent_path(), error);
    if (error) {
        throw std::runtime_error("cannot create the folder of " + name + ": " + error.message());
    }
    // The random number keeps concurrent writes of one name apart, and the target's folder keeps
    // the rename within one file system.
    std::random_device seed;
    const fs::path part = place.parent_path() / (".part-" + std::to_string(seed()) + "-" + place.filename().string());
    try {
        std::ofstream stream(part, std::ios::binary | std::ios::trunc);
        // When the file cannot be opened, produce is not called and close leaves the stream
        // failed, which raises below.
        if (stream) {
            produce(stream);
        }
        stream.close();
        if (!stream) {
            throw std::runtime_error("cannot write: " + name);
        }
    } catch (...) {
        // Removes the partial file on a producer's exception or a failed write, leaving any
        // earlier file untouched.
        fs::remove(part, error);
        throw;
    }
    fs::rename(part, place, error);
    if (error) {
        fs::remove(part, error);
        throw std::runtime_error("cannot write: " + name);
    }
}

void BoardFiles::remove(const std::string& name) const
{
    const fs::path place = file(name);
    std::error_code error;
    if (!fs::is_regular_file(place, error)) {
        throw std::runtime_error("no such file: " + name);
    }
    if (!fs::remove(place, error) || error) {
        throw std::runtime_error("cannot remove: " + name);
    }
}

std::vector<std::string> BoardFiles::list(const std::string& folderName, const std::string& extension) const
{
    const fs::path place = folder(folderName);
    std::error_code error;
    if (!fs::is_directory(place, error)) {
        throw std::runtime_error("no such folder: " + folderName);
    }
    // "pgm" and ".pgm" both become ".pgm"; extension() gives only the last suffix, so "a.tar.gz"
    // matches ".gz" but not ".tar.gz".
    const std::string suffix = extension.empty() || extension.front() == '.' ? extension : "." + extension;
    std::vector<std::string> names;
    // When the folder cannot be read, error is set and the loop sees no entries, giving an empty
    // list.
    for (const auto& entry : fs::directory_iterator(place, error)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        if (name.rfind(".part-", 0) == 0) {
            continue;
        }
        if (!suffix.empty() && entry.path().extension().string() != suffix) {
            continue;
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace board_sim
