// Requests to the desk game server. The input is the request's path, a line break and its body;
// every request that reads is also answered, so the fuzzer reaches the player state as well.
// "$SESSION" in the body stands for the session of the last login, which the fuzzer cannot guess.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tools/game-server/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game_server::GameState state(game_server::AnswerTemplates(), [] { return int64_t{0}; });
    const std::string input = fuzzing::text(data, size);
    const size_t split = input.find('\n');
    const std::string path = input.substr(0, split);
    std::string body = split == std::string::npos ? "" : input.substr(split + 1);
    const std::string placeholder = "$SESSION";
    for (size_t at = body.find(placeholder); at != std::string::npos;
         at = body.find(placeholder, at + state.sessionID().size()))
        body.replace(at, placeholder.size(), state.sessionID());

    game_server::GameRequest request;
    std::string error;
    if (!game_server::parseRequest(path, body, request, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(state.communicationError()["result_code"].int_value() == 10000);
        return 0;
    }
    FUZZ_CHECK(!request.apiName.empty());
    FUZZ_CHECK(request.envelope.is_object());
    FUZZ_CHECK(state.answer(request)["result_code"].is_number());
    return 0;
}
