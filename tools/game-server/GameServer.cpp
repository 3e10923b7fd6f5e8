#include "tools/game-server/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace game_server {

GameServer::GameServer(GameState state)
    : mState(std::move(state)), mServer(std::make_unique<httplib::Server>()) {
    route();
}

GameServer::~GameServer() {
    stop();
}

void GameServer::route() {
    mServer->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        GameRequest parsed;
        std::string error;
        json11::Json answer;
        {
            std::lock_guard<std::mutex> lock(mStateMutex);
            answer = parseRequest(request.path, request.body, parsed, error)
                         ? mState.answer(parsed)
                         : mState.communicationError();
        }
        if (mLogging) {
            std::printf("game-server: %s -> %d%s%s\n",
                        parsed.apiName.empty() ? request.path.c_str() : parsed.apiName.c_str(),
                        answer["result_code"].int_value(), error.empty() ? "" : ": ",
                        error.c_str());
            std::fflush(stdout);
        }
        std::string body = answer.dump();
        const std::optional<Fault> fault = mFaults.take(parsed.apiName);
        if (fault && fault->kind == FaultKind::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMilliseconds));
        if (fault && fault->kind == FaultKind::Drop) {
            // The headers promise a body that never comes: the client's transfer fails.
            response.set_content_provider(body.size(), "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (fault)
            body = applyToBody(fault->kind, body);
        response.set_content(body, "application/json");
    });
}

int GameServer::bind(int port) {
    if (port == 0)
        return std::max(0, mServer->bind_to_any_port("127.0.0.1"));
    return mServer->bind_to_port("127.0.0.1", port) ? port : 0;
}

int GameServer::start(int port) {
    const int bound = bind(port);
    if (bound == 0)
        return 0;
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    // Stopping a server whose listen loop has not begun would leave the loop running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!mServer->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

bool GameServer::listen(int port, const std::function<void(int)>& bound) {
    const int at = bind(port);
    if (at == 0)
        return false;
    bound(at);
    return mServer->listen_after_bind();
}

void GameServer::stop() {
    mServer->stop();
    if (mThread.joinable())
        mThread.join();
}

}  // namespace game_server
