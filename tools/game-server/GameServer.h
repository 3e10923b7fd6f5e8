#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/game-server/FaultPlan.h"
#include "tools/game-server/GameState.h"

namespace game_server {

class BoundedHttpServer;

// The game state behind an HTTP server on loopback: POSTs to the base paths are read as the
// client sends them and answered as JSON; a body that cannot be read gets the communication
// error. Faults of the plan are applied to the answers they name. A body over kMaxRequestBytes
// is refused unread with 413 and a line that says so, a multipart one with 400 at any size; a
// connection carries one request, which has to arrive whole within kRequestDeadline, and ends
// when a read or write waits kIdleLimit (unless other waits are given); kWorkers serve the
// connections.
class GameServer {
public:
    // The largest request the game builds is a list of the whole box: a lock list of the largest
    // box, every entry at the widest unique ID, inside the envelope.
    static constexpr size_t kLargestBox = 999;
    static constexpr size_t kWidestListEntry =
        sizeof(R"({"id": 2147483647, "protect": false}, )") - 1;
    static constexpr size_t kEnvelopeBytes = 1024;
    static constexpr size_t kMaxRequestBytes = 64 * 1024;
    static_assert(kLargestBox * kWidestListEntry + kEnvelopeBytes <= kMaxRequestBytes);
    static constexpr std::chrono::milliseconds kRequestDeadline{10000};
    static constexpr std::chrono::milliseconds kIdleLimit{2000};
    // Connections served at once: this many that send nothing hold every worker until their idle
    // limit, and the next connection waits for one of them.
    static constexpr size_t kWorkers = 64;

    // How long the HTTP side waits for a whole request and for a client's next bytes.
    struct Waits {
        std::chrono::milliseconds requestDeadline;
        std::chrono::milliseconds idleLimit;
    };

    explicit GameServer(GameState state, const Waits& waits = {kRequestDeadline, kIdleLimit});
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

    GameState mState;
    std::mutex mStateMutex;
    FaultPlan mFaults;
    std::atomic<bool> mLogging{false};
    std::unique_ptr<BoundedHttpServer> mServer;
    std::thread mThread;
};

}  // namespace game_server
