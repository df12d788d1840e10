// vanto-terminal-exec FILE: what a terminal runs for an application shortcut
// that asks for one. Terminals differ in what they do with the words after
// -e (some hand a single word to a shell, some join the words and split them
// again), so they only ever get this program's path and FILE's, both plain
// words. FILE, private to the user, holds the working folder and then the
// program's arguments, each ended by a NUL; it is removed once read, and the
// program is started with exactly those arguments, never through a shell.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t maxBytes = 1 << 20;

bool readAll(const char *path, std::string &contents)
{
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && size_t(info.st_size) <= maxBytes;
    char buffer[4096];
    while (ok) {
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        ok = length >= 0 && contents.size() + size_t(length) <= maxBytes;
        if (length <= 0)
            break;
        contents.append(buffer, size_t(length));
    }
    ::close(fd);
    return ok;
}

int fail(const std::string &what)
{
    std::fprintf(stderr, "Vanto: %s\n", what.c_str());
    return 127;
}

}

int main(int argc, char *argv[])
{
    std::string contents;
    if (argc != 2 || !readAll(argv[1], contents))
        return fail("the command to run could not be read");
    ::unlink(argv[1]);
    std::vector<std::string> words;
    for (size_t start = 0, end; (end = contents.find('\0', start)) != std::string::npos; start = end + 1)
        words.push_back(contents.substr(start, end - start));
    if (words.size() < 2 || words[1].empty())
        return fail("the command to run could not be read");
    if (!words[0].empty() && ::chdir(words[0].c_str()) != 0)
        return fail("cannot enter " + words[0] + ": " + std::strerror(errno));
    std::vector<char *> arguments;
    for (size_t i = 1; i < words.size(); ++i)
        arguments.push_back(words[i].data());
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    return fail("cannot run " + words[1] + ": " + std::strerror(errno));
}
