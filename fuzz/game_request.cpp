// Requests to the desk game server. The input is the request's path, a line break and its body;
// every request that reads is also answered, so the fuzzer reaches the player state as well.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/game-server/GameState.h"

#define GAME_REQUEST_CHECK(condition)                                                   \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,       \
                         #condition);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game_server::GameState state(game_server::AnswerTemplates(), [] { return int64_t{0}; });
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string path = input.substr(0, split);
    const std::string body = split == std::string::npos ? "" : input.substr(split + 1);

    game_server::GameRequest request;
    std::string error;
    if (!game_server::parseRequest(path, body, request, error)) {
        GAME_REQUEST_CHECK(!error.empty());
        GAME_REQUEST_CHECK(state.communicationError()["result_code"].int_value() == 10000);
        return 0;
    }
    GAME_REQUEST_CHECK(!request.apiName.empty());
    GAME_REQUEST_CHECK(request.envelope.is_object());
    GAME_REQUEST_CHECK(state.answer(request)["result_code"].is_number());
    return 0;
}
