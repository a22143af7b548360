/*
 * Reads whole files and appends to them through POSIX calls. Both ways hold the file in a
 * Descriptor, which closes it on every return, and turn a failing call's errno into a message
 * through Reason; an empty string means success. The message is built before the Descriptor
 * closes, so close cannot disturb errno.
 */
#include "engine/core/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

std::string Reason(const char* what) {
    return std::string(what) + ": " +
           (errno == ELOOP ? "it is a link, which is not followed" : std::strerror(errno));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

std::string FileAccess::Read(const std::filesystem::path& file, size_t maxBytes, Links links,
                             std::string& text) {
    // O_NONBLOCK keeps open from waiting on a pipe that nobody writes to; the S_ISREG check below
    // then refuses it. O_NOFOLLOW concerns only the last part of the path.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    Descriptor fd(::open(file.c_str(), flags));
    if (fd.Get() < 0) return Reason("cannot be read");
    struct stat info {};
    // Asks the open descriptor rather than the path, so the type and size belong to the file that
    // is then read.
    if (::fstat(fd.Get(), &info) != 0) return Reason("cannot be read");
    if (!S_ISREG(info.st_mode)) return "cannot be read: it is not a file";
    if (static_cast<size_t>(info.st_size) > maxBytes) {
        return "larger than " + std::to_string(maxBytes >> 20) + " MiB";
    }
    text.assign(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::read(fd.Get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Reason("cannot be read");
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return {};
}

std::string FileAccess::Append(const std::filesystem::path& file, std::string_view text) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.Get() < 0) return Reason("cannot be written");
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from `done`. After an error
        // the part already written stays in the file.
        ssize_t n = ::write(fd.Get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Reason("cannot be written");
        done += static_cast<size_t>(n);
    }
    return {};
}

}  // namespace Engine
