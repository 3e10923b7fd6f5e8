#include "tools/game-server/GameState.h"

#include "tools/game-server/JsonHelpers.h"

namespace game_server {

using json11::Json;

Json GameState::resumeSession(const Json& data, ResultCode& code) {
    if (!mCreated || !mSessions.resume(SessionBook::installIDOf(data))) {
        code = ResultCode::SessionError;
        return Json();
    }
    // The quest the battle began stays open for its result; a server that holds none (nor a
    // result to give again) takes the result of the stage the battle names.
    mQuest.resume();
    Json::object result = resultWithPlayer("get_user_info").object_items();
    result["info"] = overlay(result["info"], {{"session_id", mSessions.current()}});
    addSessionBlocks(result);
    return result;
}

}  // namespace game_server
