#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "json/Json.h"
#include "tools/game-server/AnswerTemplates.h"
#include "tools/game-server/GameRequest.h"

namespace game_server {

// Result codes the server answers with, as the client reads them.
enum class ResultCode : int {
    Success = 0,
    // One of the codes the client treats as being out of step with the server: it logs in again.
    SessionError = 5,
    // A request the client cannot have sent in that state (a quest result without a quest, too
    // little stamina, a name missing): the screens report it without a system-wide meaning.
    Rejected = 16,
    // What the client makes of a failed transfer: it offers to retry.
    CommunicationError = 10000,
};

// The one player of a desk server and the answers to every API the game sends: a session issued
// at "login" and checked on every later request, the player made at "create_user", the tutorial
// step and the partner its step 2 chooses, stamina spent by "start_quest" and recovered one point
// every 300 seconds, quest rewards, gifts. A quest start or result asked again, as a client does
// when an answer was lost, is answered again without spending or paying twice. Answers come from
// the templates, with the player's blocks laid over them. Not thread-safe: the HTTP side
// serialises calls.
class GameState {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int kStaminaRecoverySeconds = 300;
    static constexpr int kTutorialFinished = -1;

    GameState(AnswerTemplates templates, Clock clock);

    // The whole answer envelope to a request that was read.
    json11::Json answer(const GameRequest& request);
    // The answer to a request that could not be read.
    json11::Json communicationError() const;

    // Makes the player at once, tutorial finished, as if a device had played it through before:
    // a login then leads straight to the menu.
    void createPlayerWithTutorialDone(const std::string& name);

    // Whether the name is one of the APIs the game sends.
    static bool isKnownApi(const std::string& apiName);

    bool hasPlayer() const { return mCreated; }
    const std::string& sessionID() const { return mSessionID; }
    int stamina() const;
    int tutorialStep() const { return mTutorialStep; }
    int coin() const { return mCoin; }
    int exp() const { return mExp; }
    size_t giftCount() const { return mGifts.size(); }

private:
    json11::Json envelope(ResultCode code, const json11::Json& result, bool withSession) const;
    json11::Json handle(const GameRequest& request, ResultCode& code);
    json11::Json login();
    json11::Json createUser(const json11::Json& data, ResultCode& code);
    json11::Json sendTutorial(const json11::Json& data, ResultCode& code);
    // Gives the chosen partner (1 to 3, the tutorial's pages) to the box and the first team.
    bool grantPartner(int choice);
    json11::Json startQuest(const json11::Json& data, ResultCode& code);
    json11::Json questResult(ResultCode& code);
    json11::Json receiveGifts(const json11::Json& data);
    void spendStamina(int points);
    void resetToNewPlayer();

    // The template of the API with the player's blocks laid over it.
    json11::Json resultWithPlayer(const std::string& apiName) const;
    json11::Json userInfo() const;
    json11::Json charaInfo() const;
    json11::Json giftInfo() const;

    AnswerTemplates mTemplates;
    Clock mClock;
    std::string mSessionID;
    uint64_t mSessionsIssued = 0;

    bool mCreated = false;
    int mUserID = 0;
    std::string mName;
    int mTutorialStep = 0;
    int mRank = 1;
    int mExp = 0;
    int mCoin = 0;
    int mFreeGem = 0;
    int mMaxStamina = 0;
    // Stamina at mStaminaTime; a point comes every kStaminaRecoverySeconds after it.
    int mStaminaAtTime = 0;
    int64_t mStaminaTime = 0;
    json11::Json::array mCharas;
    // The "team_info" block, the template's until the partner joins; null when it has none.
    json11::Json mTeams;
    bool mPartnerGranted = false;
    json11::Json::array mGifts;
    // The stage of the quest started and not yet ended; 0 for none.
    int mQuestStageID = 0;
    // The last quest ended with its result and no quest began since: asking for the result
    // again gets it again.
    bool mQuestResultRepeatable = false;
};

}  // namespace game_server
