/*
 * Serves the game state over HTTP, with one handler for each POST. A request's body is read under
 * the size limit, parsed and answered under the state lock; then a waiting fault is taken and
 * applied while the answer is sent. The server runs either on its own thread through start or on
 * the caller's through listen, and stop ends both.
 */
#include "tools/game-server/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tools/game-server/BoundedHttpServer.h"

namespace game_server {

GameServer::GameServer(GameState state, const Waits& waits)
    : mState(std::move(state)),
      mServer(
          std::make_unique<BoundedHttpServer>(waits.requestDeadline, waits.idleLimit, kWorkers)) {
    // A backstop to the reader's own check: the library refuses a longer declared body too.
    mServer->set_payload_max_length(kMaxRequestBytes);
    route();
}

GameServer::~GameServer() {
    // The serving thread uses this object's members, and destroying a thread that is still
    // joinable would end the program.
    stop();
}

void GameServer::route() {
    // Bodies are read here, whatever their type, so that one limit holds for every one.
    mServer->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
        std::string body;
        const BodyRead read = readBody(request, reader, kMaxRequestBytes, body);
        if (read != BodyRead::Whole) {
            const std::string why =
                read == BodyRead::TooLarge
                    ? "request body over " + std::to_string(kMaxRequestBytes) + " bytes"
                    : "request body not read whole: cut short, stalled or multipart";
            response.status = read == BodyRead::TooLarge ? 413 : 400;
            response.set_header("Connection", "close");
            response.set_content(why + "\n", "text/plain");
            if (mLogging) {
                std::printf("game-server: %s -> %d: %s\n", request.path.c_str(), response.status,
                            why.c_str());
                std::fflush(stdout);
            }
            // Returns before the state and the plan are touched, so a refused body changes nothing
            // and uses up no fault.
            return;
        }
        GameRequest parsed;
        std::string error;
        json11::Json answer;
        {
            // The lock covers parsing and answering only; a delay further down sleeps without it,
            // so other requests go on being answered.
            std::lock_guard<std::mutex> lock(mStateMutex);
            answer = parseRequest(request.path, body, parsed, error) ? mState.answer(parsed)
                                                                     : mState.communicationError();
        }
        // Taken after the state has answered: a dropped or cut answer still leaves its changes in
        // the state, as when a real answer is lost on the way. A request whose body fails to parse
        // uses up a fault too, if its path gave a name.
        const std::optional<Fault> fault = mFaults.take(parsed.apiName);
        if (mLogging) {
            // The line says what a fault did to the answer the client gets.
            const std::string spoiled = fault ? " (" + describe(*fault) + ")" : "";
            std::printf("game-server: %s -> %d%s%s%s\n",
                        parsed.apiName.empty() ? request.path.c_str() : parsed.apiName.c_str(),
                        answer["result_code"].int_value(), error.empty() ? "" : ": ", error.c_str(),
                        spoiled.c_str());
            std::fflush(stdout);
        }
        std::string sent = answer.dump();
        if (fault && fault->kind == FaultKind::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMilliseconds));
        if (fault && fault->kind == FaultKind::Drop) {
            // The headers promise a body that never comes: the client's transfer fails.
            response.set_content_provider(sent.size(), "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (fault)
            sent = applyToBody(fault->kind, sent);
        // The length sent is that of the altered body, so a cut answer arrives as a complete
        // transfer and fails only when it is read as JSON, unlike a dropped one.
        response.set_content(sent, "application/json");
    });
}

int GameServer::start(int port) {
    const int bound = mServer->bindLoopback(port);
    if (bound == 0)
        return 0;
    // The port is bound before the thread starts, so a failed bind leaves no thread behind.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    // Stopping a server whose listen loop has not begun would leave the loop running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!mServer->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

bool GameServer::listen(int port, const std::function<void(int)>& bound) {
    const int at = mServer->bindLoopback(port);
    if (at == 0)
        return false;
    // Called between binding and serving, on this thread, so the caller learns the port before the
    // call blocks; serving begins only when the callback returns.
    bound(at);
    return mServer->listen_after_bind();
}

void GameServer::stop() {
    // The loop has to be told to end before the join, which would otherwise wait for it without
    // end. After listen, or a second stop, there is no thread to join.
    mServer->stop();
    if (mThread.joinable())
        mThread.join();
}

}  // namespace game_server
