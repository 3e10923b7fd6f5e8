#include "tools/game-server/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace game_server {

namespace {

using Clock = std::chrono::steady_clock;

// How long a closing connection may go on sending what was not read (a body refused unread),
// so that the answer reaches the client before the socket closes, and the pause after which it
// counts as done.
constexpr auto kLingerTime = std::chrono::milliseconds(500);
constexpr auto kLingerPause = std::chrono::milliseconds(50);

// Waits until the socket is ready for the events, for at most the time; false when it is not.
bool waitFor(int fd, short events, std::chrono::milliseconds wait) {
    if (wait.count() <= 0)
        return false;
    pollfd polled{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&polled, 1, static_cast<int>(wait.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

std::chrono::milliseconds until(Clock::time_point end) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
}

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
    ip = text;
}

// A connection's socket whose reads end at the request's deadline and whose every wait ends at
// the idle limit. Reads take what the socket holds, a buffer at a time, and hand it out as the
// library asks (a byte at a time for the request line and headers); no call blocks but the wait.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int fd, Clock::time_point deadline, std::chrono::milliseconds idle)
        : mFd(fd), mDeadline(deadline), mIdle(idle) {}

    bool is_readable() const override {
        return mBufferStart < mBufferEnd || waitFor(mFd, POLLIN, std::min(mIdle, until(mDeadline)));
    }
    bool is_writable() const override { return waitFor(mFd, POLLOUT, mIdle); }

    ssize_t read(char* ptr, size_t size) override {
        if (mBufferStart == mBufferEnd) {
            const ssize_t got = transfer(
                POLLIN, [this] { return ::recv(mFd, mBuffer, sizeof mBuffer, MSG_DONTWAIT); });
            if (got <= 0)
                return got;
            mBufferStart = 0;
            mBufferEnd = static_cast<size_t>(got);
        }
        const size_t taken = std::min(size, mBufferEnd - mBufferStart);
        std::memcpy(ptr, mBuffer + mBufferStart, taken);
        mBufferStart += taken;
        return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* ptr, size_t size) override {
        return transfer(POLLOUT,
                        [&] { return ::send(mFd, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL); });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            readAddress(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            readAddress(address, ip, port);
    }
    socket_t socket() const override { return mFd; }

private:
    // Waits until the socket is ready (reading: within the deadline too), then makes the call,
    // which does not block; waits again when it finds nothing to take or no room after all.
    template <class Call>
    ssize_t transfer(short events, Call call) const {
        for (;;) {
            const bool ready = events == POLLIN ? is_readable() : is_writable();
            if (!ready)
                return -1;
            const ssize_t done = call();
            if (done >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
                return done;
        }
    }

    int mFd;
    Clock::time_point mDeadline;
    std::chrono::milliseconds mIdle;
    char mBuffer[4096];
    size_t mBufferStart = 0;
    size_t mBufferEnd = 0;
};

// Ends the sending side, takes what the client still sends for a short while and closes.
void closeLingering(int fd) {
    ::shutdown(fd, SHUT_WR);
    const auto end = Clock::now() + kLingerTime;
    char discarded[4096];
    while (waitFor(fd, POLLIN, std::min<std::chrono::milliseconds>(kLingerPause, until(end))) &&
           ::recv(fd, discarded, sizeof discarded, 0) > 0) {
    }
    ::close(fd);
}

}  // namespace

BoundedHttpServer::BoundedHttpServer(Duration requestDeadline, Duration idleLimit, size_t workers)
    : mRequestDeadline(requestDeadline), mIdleLimit(idleLimit) {
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The library's own options let a second server bind a port in use and take a share of its
    // connections; this one only rebinds a port a closed server left.
    set_socket_options([](socket_t sock) {
        const int on = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
}

int BoundedHttpServer::bindLoopback(int port) {
    int bound = 0;
    if (port == 0)
        bound = std::max(0, bind_to_any_port("127.0.0.1"));
    else if (bind_to_port("127.0.0.1", port))
        bound = port;
    // The library listens with a backlog of five: connections past it wait for the kernel's
    // retries, seconds, before they are even accepted.
    if (bound != 0)
        ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, Clock::now() + mRequestDeadline, mIdleLimit);
    // One request: its answer closes the connection, and whatever else the client sent is left
    // unread.
    bool closed = true;
    const bool served = process_request(stream, true, closed, [&stream](httplib::Request& request) {
        stream.get_remote_ip_and_port(request.remote_addr, request.remote_port);
        stream.get_local_ip_and_port(request.local_addr, request.local_port);
    });
    closeLingering(sock);
    return served;
}

BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader,
                  size_t maxBytes, std::string& body) {
    body.clear();
    // The library reads a multipart body only part by part; the game sends none.
    if (request.is_multipart_form_data())
        return BodyRead::Failed;
    if (request.has_header("Content-Length")) {
        const std::string declared = request.get_header_value("Content-Length");
        if (declared.empty() || declared.find_first_not_of("0123456789") != std::string::npos)
            return BodyRead::Failed;
        if (declared.size() > 19 || std::stoull(declared) > maxBytes)
            return BodyRead::TooLarge;
    }
    bool tooLarge = false;
    const bool read = reader([&](const char* data, size_t size) {
        if (size > maxBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    if (tooLarge)
        return BodyRead::TooLarge;
    return read ? BodyRead::Whole : BodyRead::Failed;
}

}  // namespace game_server
