#include "tools/game-server/GameState.h"

#include "tools/game-server/JsonHelpers.h"

namespace game_server {

using json11::Json;

namespace {

std::string installIDOf(const Json& data) {
    return data["system_info"]["device_unique_identifier"].string_value();
}

}  // namespace

void GameState::rememberDevice(const Json& data) {
    if (!installIDOf(data).empty())
        mInstallID = installIDOf(data);
}

Json GameState::resumeSession(const GameRequest& request) {
    const std::string device = installIDOf(request.data());
    if (!mCreated || device.empty() || (!mInstallID.empty() && device != mInstallID))
        return envelope(ResultCode::SessionError, Json(), false);
    mInstallID = device;
    mSessionID = newSessionID(++mSessionsIssued);
    mSessionFromLogin = false;
    // The quest the battle began stays open for its result; a server that holds none (nor a
    // result to give again) takes the result of the stage the battle names.
    mResumedWithoutQuest = mQuestStageID == 0 && !mQuestResultRepeatable;
    Json::object result = resultWithPlayer("get_user_info").object_items();
    result["info"] = overlay(result["info"], {{"session_id", mSessionID}});
    addSessionBlocks(result);
    return envelope(ResultCode::Success, result, true);
}

}  // namespace game_server
