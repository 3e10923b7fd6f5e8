#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string_view>

namespace game_server {

// The class below replaces a private step of the library's server and widens its listen backlog,
// both as this release of the library has them.
static_assert(std::string_view(CPPHTTPLIB_VERSION) == "0.11.4",
              "BoundedHttpServer is written for cpp-httplib 0.11.4: it replaces the private "
              "Server::process_and_close_socket and listens again on svr_sock_. Check both "
              "against the installed release before changing the version here.");

// The game server's HTTP side, which no client holds for long: a connection carries one request,
// which has to arrive whole within the request deadline however slowly its bytes come, and no
// read or write waits longer than the idle limit for its next bytes. Each worker serves one
// connection at a time: as many connections as workers, sending nothing, hold all of them until
// their idle limit, and later ones wait in the listen backlog. Accepting and routing are the
// library's.
class BoundedHttpServer : public httplib::Server {
public:
    using Duration = std::chrono::milliseconds;

    BoundedHttpServer(Duration requestDeadline, Duration idleLimit, size_t workers);

    // Binds 127.0.0.1 at the port (0: a free one) with a backlog that takes a burst of
    // connections at once; the bound port, or 0.
    int bindLoopback(int port);

private:
    // The library's own step reads a connection's requests with no deadline for a whole one.
    bool process_and_close_socket(socket_t sock) override;

    Duration mRequestDeadline;
    Duration mIdleLimit;
};

// What a POST body read with a limit came to.
enum class BodyRead { Whole, TooLarge, Failed };

// Reads the body of a POST taken with a content reader, refusing one of more than maxBytes
// before reading it when the request declares its length, else as soon as it grows past it.
// A multipart body is refused as Failed at any size: the library reads one only part by part.
BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader,
                  size_t maxBytes, std::string& body);

}  // namespace game_server
