/*
 * Wraps POSIX calls for path names, folder listings, folder creation and the working directory;
 * failures show as return values or as a line on standard output.
 */
#include "file-system.h"

#include <cerrno>
#include <dirent.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace t_common {

std::string FileSystem::filenameGetFromPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    // A path ending in "/" gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileSystem::isExists(const std::string& name)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a missing target counts as absent.
    return ::stat(name.c_str(), &info) == 0;
}

int FileSystem::ls(std::list<std::string>& list, const std::string& extension, const std::string& path)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        return 1;
    }

    // readdir also yields "." and "..", so an empty extension lists them as well.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (extension.empty()) {
            list.push_back(name);
            continue;
        }
        const auto dot = name.rfind('.');
        // A name without a dot is compared whole: a file named "json" matches the extension
        // "json".
        const std::string suffix = dot == std::string::npos ? name : name.substr(dot + 1);
        if (suffix == extension) {
            list.push_back(name);
        }
    }

    // The sort covers entries the list held before the call too.
    list.sort();
    ::closedir(dir);
    return 0;
}

void FileSystem::mkdirP(const std::string& dir)
{
    std::string path = dir;
    // Dropping a trailing slash keeps the last folder out of the loop, so the final mkdir creates
    // it.
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    }

    // Starting at 1 skips the leading "/" of an absolute path; a folder on the way that already
    // exists also fails mkdir and prints the line.
    for (std::string::size_type i = 1; i < path.size(); ++i) {
        if (path[i] != '/') {
            continue;
        }
        const std::string step = path.substr(0, i);
        if (::mkdir(step.c_str(), 0777) != 0) {
            std::cout << "mkdir failed: " << step << std::endl;
        }
    }
    ::mkdir(path.c_str(), 0777);
}

std::string FileSystem::pwd()
{
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            // getcwd ends the path with a NUL, so the string is cut there.
            buffer.resize(buffer.find('\0'));
            return buffer;
        }
        if (errno != ERANGE) {
            std::cout << "get current dir failed" << std::endl;
            return {};
        }
        // ERANGE means the path did not fit: the buffer doubles (256, 512, …) until it does.
        buffer.assign(buffer.size() * 2, '\0');
    }
}

}  // namespace t_common
