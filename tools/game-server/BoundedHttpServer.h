#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace game_server {

// The game server's HTTP side, which no client can hold: a connection carries one request, read
// within a deadline however slowly its bytes come, no read or write waits longer than the idle
// limit for its next bytes, and the workers are enough that stalled connections leave some
// free. Accepting and routing are the library's.
class BoundedHttpServer : public httplib::Server {
public:
    using Duration = std::chrono::milliseconds;

    BoundedHttpServer(Duration requestDeadline, Duration idleLimit, size_t workers);

    // Binds 127.0.0.1 at the port (0: a free one) with a backlog that takes a burst of
    // connections at once; the bound port, or 0.
    int bindLoopback(int port);

private:
    bool process_and_close_socket(socket_t sock) override;

    Duration mRequestDeadline;
    Duration mIdleLimit;
};

// What a POST body read with a limit came to.
enum class BodyRead { Whole, TooLarge, Failed };

// Reads the body of a POST taken with a content reader, refusing one of more than maxBytes
// before reading it when the request declares its length, else as soon as it grows past it.
BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader,
                  size_t maxBytes, std::string& body);

}  // namespace game_server
