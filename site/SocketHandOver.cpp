/*
 * Takes over a listening socket that a service manager passed in through LISTEN_FDS and
 * LISTEN_PID, where passed descriptors start at 3. takeHandedOverSocket clears those variables. It
 * then checks that the hand-over names this process, that it carries exactly one descriptor, and
 * that descriptor 3 is an open listening stream socket. The first failed check becomes a refused
 * result carrying its message. A socket that passes every check is made blocking and returned.
 */
#include "site/SocketHandOver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace site {

namespace {

// Handed-over descriptors start here, so a single socket is always 3, and the error texts name it
// by that number.
constexpr int firstHandedOverFd = 3;

// The number a whole text spells, if it is a positive one.
std::optional<long> positiveNumber(const std::string &text)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A trailing character or an empty text fails: for "5x", end stops at 'x'; "" leaves value 0;
    // and "-2" is not positive.
    if (*end != '\0' || value <= 0)
        return std::nullopt;
    return value;
}

SocketHandOver refuse(std::string error)
{
    return {SocketHandOver::Kind::refused, -1, std::move(error)};
}

// Why fd cannot be served, or empty when it is a listening stream socket.
std::string unsuitable(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return "descriptor 3 is not open";
    if (!S_ISSOCK(status.st_mode))
        return "descriptor 3 is not a socket";
    int type = 0;
    int listening = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return "descriptor 3 is not a stream socket";
    length = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening)
        return "descriptor 3 is a stream socket that is not listening";
    return {};
}

} // namespace

SocketHandOver takeHandedOverSocket()
{
    const char *fds = std::getenv("LISTEN_FDS");
    const char *pid = std::getenv("LISTEN_PID");
    // The texts are copied first because unsetenv may free the strings that getenv returned.
    const std::string fdsText = fds ? fds : "";
    const std::string pidText = pid ? pid : "";
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDNAMES");
    // The variables are cleared before this early return, so nothing started later inherits them;
    // without LISTEN_FDS there is no hand-over and the result is empty.
    if (fds == nullptr)
        return {};

    const std::optional<long> owner = positiveNumber(pidText);
    if (!owner)
        return refuse("LISTEN_FDS is set but LISTEN_PID does not name a process");
    if (*owner != ::getpid())
        return refuse("the sockets in LISTEN_FDS are for process " + pidText + ", not this one (" +
                      std::to_string(::getpid()) + ")");
    // A missing or unparsable count is nullopt, which is unequal to 1, so it is refused just as a
    // count of 2 is.
    if (positiveNumber(fdsText) != 1)
        return refuse("LISTEN_FDS is " + fdsText + "; one listening socket is served");
    if (std::string why = unsuitable(firstHandedOverFd); !why.empty())
        return refuse(why);

    // Blocking, as the HTTP library's accept loop expects; not inherited by
    // anything the server might start.
    const int flags = ::fcntl(firstHandedOverFd, F_GETFL);
    if (flags < 0 || ::fcntl(firstHandedOverFd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::fcntl(firstHandedOverFd, F_SETFD, FD_CLOEXEC) != 0)
        return refuse("descriptor 3 cannot be set up for serving");
    return {SocketHandOver::Kind::socket, firstHandedOverFd, {}};
}

} // namespace site
