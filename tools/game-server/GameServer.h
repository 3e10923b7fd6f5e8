#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/game-server/FaultPlan.h"
#include "tools/game-server/GameState.h"

namespace httplib {
class Server;
}

namespace game_server {

// The game state behind an HTTP server on loopback: POSTs to the base paths are read as the
// client sends them and answered as JSON; a body that cannot be read gets the communication
// error. Faults of the plan are applied to the answers they name.
class GameServer {
public:
    explicit GameServer(GameState state);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1 at the port (0: a free one) and serves on a thread of its own; the bound
    // port, or 0 when it could not be bound. Returns once connections are accepted.
    int start(int port = 0);
    // Serves on the calling thread until stop(); false when the port could not be bound.
    bool listen(int port, const std::function<void(int)>& bound);
    void stop();

    FaultPlan& faults() { return mFaults; }
    // Prints a line per request (API name and result code) to standard output; off by default.
    void setLogging(bool on) { mLogging = on; }
    // Runs f with the state, under the lock the answers take.
    template <class F>
    auto withState(F&& f) {
        std::lock_guard<std::mutex> lock(mStateMutex);
        return f(mState);
    }

private:
    void route();
    // The bound port, or 0.
    int bind(int port);

    GameState mState;
    std::mutex mStateMutex;
    FaultPlan mFaults;
    std::atomic<bool> mLogging{false};
    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
};

}  // namespace game_server
