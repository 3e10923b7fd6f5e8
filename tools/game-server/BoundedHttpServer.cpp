#include "tools/game-server/BoundedHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tools/game-server/DeadlineStream.h"

namespace game_server {

namespace {

using Clock = DeadlineStream::Clock;

// How long a closing connection may go on sending what was not read (a body refused unread),
// so that the answer reaches the client before the socket closes, and the pause after which it
// counts as done.
constexpr auto kLingerTime = std::chrono::milliseconds(500);
constexpr auto kLingerPause = std::chrono::milliseconds(50);

// Ends the sending side, takes what the client still sends for a short while and closes.
void closeLingering(int fd) {
    ::shutdown(fd, SHUT_WR);
    const auto end = Clock::now() + kLingerTime;
    char discarded[4096];
    while (DeadlineStream::waitFor(
               fd, POLLIN,
               std::min<std::chrono::milliseconds>(kLingerPause, DeadlineStream::until(end))) &&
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
