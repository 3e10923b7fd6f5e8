/*
 * Moves a socket's bytes with non-blocking calls, each made after a poll. read() goes to the
 * socket only when its buffer is empty, and both read() and write() pass through transfer(), which
 * waits, calls and tries again. Reads are held to the deadline and the idle limit, writes to the
 * idle limit alone, so an answer can still go out once the deadline has passed.
 */
#include "tools/game-server/DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace game_server {

namespace {

void readAddress(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text);
        port = ntohs(in.sin6_port);
    }
    // Another address family leaves the text empty and the port as it was.
    ip = text;
}

}  // namespace

bool DeadlineStream::waitFor(int fd, short events, std::chrono::milliseconds wait) {
    // poll() takes a negative timeout as no limit, so a moment already past has to end here.
    if (wait.count() <= 0)
        return false;
    pollfd polled{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&polled, 1, static_cast<int>(wait.count()));
    } while (ready < 0 && errno == EINTR);
    // A hang-up or socket error counts as ready too; the recv or send that follows reports it.
    return ready > 0;
}

std::chrono::milliseconds DeadlineStream::until(Clock::time_point end) {
    // Rounds toward zero: 0.9 ms left becomes 0, which waitFor() treats as expired.
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
}

template <class Call>
ssize_t DeadlineStream::transfer(short events, Call call) const {
    for (;;) {
        const bool ready = events == POLLIN ? is_readable() : is_writable();
        if (!ready)
            return -1;
        const ssize_t done = call();
        // Readiness can be gone by the time of the call, so these errors lead back to the wait,
        // where a read's remaining time is worked out afresh.
        if (done >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return done;
    }
}

bool DeadlineStream::is_readable() const {
    // Bytes already buffered are readable even after the deadline.
    return mBufferStart < mBufferEnd || waitFor(mFd, POLLIN, std::min(mIdle, until(mDeadline)));
}

bool DeadlineStream::is_writable() const {
    return waitFor(mFd, POLLOUT, mIdle);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (mBufferStart == mBufferEnd) {
        const ssize_t got =
            transfer(POLLIN, [this] { return ::recv(mFd, mBuffer, sizeof mBuffer, MSG_DONTWAIT); });
        // 0 means the peer closed its side, -1 a timeout or an error. The buffer stays empty in
        // both cases.
        if (got <= 0)
            return got;
        mBufferStart = 0;
        mBufferEnd = static_cast<size_t>(got);
    }
    // May return less than asked: with 10 bytes buffered, a request for 100 gets 10 without
    // touching the socket.
    const size_t taken = std::min(size, mBufferEnd - mBufferStart);
    std::memcpy(ptr, mBuffer + mBufferStart, taken);
    mBufferStart += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would end the process by default. The count sent may be below size.
    return transfer(POLLOUT, [&] { return ::send(mFd, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL); });
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        readAddress(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        readAddress(address, ip, port);
}

}  // namespace game_server
