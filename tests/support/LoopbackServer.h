#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

// Runs an httplib server (plain or TLS) on 127.0.0.1 at a free port on its own thread. start()
// returns once the server accepts connections: stopping a server whose listen loop has not begun
// yet would leave that loop running for ever. The destructor stops and joins.
template <class Server = httplib::Server>
class LoopbackServer {
public:
    explicit LoopbackServer(Server& server) : mServer(server) {}
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts listening; the port, or 0 when no port could be bound.
    int start() {
        mPort = mServer.bind_to_any_port("127.0.0.1");
        if (mPort <= 0) return 0;
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return mPort;
    }

    void stop() {
        if (!mThread.joinable()) return;
        mServer.stop();
        mThread.join();
    }

    int port() const { return mPort; }
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(mPort) + path;
    }

private:
    Server& mServer;
    std::thread mThread;
    int mPort = 0;
};
