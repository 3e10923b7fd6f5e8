#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "json/Json.h"
#include "tools/game-server/AnswerTemplates.h"
#include "tools/game-server/GameRequest.h"
#include "tools/game-server/QuestProgress.h"
#include "tools/game-server/ReplayBook.h"
#include "tools/game-server/SessionBook.h"

namespace game_server {

// Result codes the server answers with, as the client reads them.
enum class ResultCode : int {
    Success = 0,
    // Codes the client treats as being out of step with the server: it logs in again, and
    // outside a login it clears its copy and takes the server's (a request that names
    // characters, teams or gifts the server does not hold, or a team its own records cannot
    // write).
    OutOfStep = 1,
    SessionError = 5,
    // A request the client cannot have sent in that state (a quest result without a quest, too
    // little stamina, a name missing): the screens report it without a system-wide meaning.
    Rejected = 16,
    // The friend codes the friend screens answer with a notice of their own.
    AlreadyFriends = 29,
    RequestAlreadyReceived = 37,
    RequestAlreadySent = 38,
    // A gacha offer drawn outside its start and end: the gacha screen says so.
    GachaOutsidePeriod = 58,
    // The data transfer's: a user ID and code that do not match, a code past its week.
    TransferCodeUnknown = 81,
    TransferCodeExpired = 82,
    // What the client makes of a failed transfer: it offers to retry.
    CommunicationError = 10000,
};

// The one player of a desk server and the answers to every API the game sends: a session issued
// at "login" (or at the "get_user_info" of a resumed battle) and checked on every later
// request, the player made at "create_user", the tutorial step, the partner its step 2 chooses
// and the reward of its battle, stamina spent by "start_quest" and recovered one point every
// 300 seconds, quest rewards with the rank and the story's progress, gifts, the name, the
// transfer code, the box and its growth, trade and sale, the teams, gacha draws, the shop's
// stamina and box extension, and friends. A quest start or result asked again, as a client does
// when an answer was lost, is answered again without spending or paying twice, and so is a
// request of the replay book. Answers come from the templates, with the player's blocks laid
// over them. Not thread-safe: the HTTP side serialises calls.
class GameState {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int kStaminaRecoverySeconds = 300;
    static constexpr int kTutorialFinished = -1;
    // A transfer code is good for a week from its issue.
    static constexpr int64_t kTransferCodeSeconds = 7 * 24 * 3600;

    GameState(AnswerTemplates templates, Clock clock);

    // The whole answer envelope to a request that was read.
    json11::Json answer(const GameRequest& request);
    // The answer to a request that could not be read.
    json11::Json communicationError() const;

    // Makes the player at once, tutorial finished, as if a device had played it through before:
    // a login then leads straight to the menu.
    void createPlayerWithTutorialDone(const std::string& name);

    bool hasPlayer() const { return mCreated; }
    const std::string& sessionID() const { return mSessions.current(); }
    int stamina() const;
    int tutorialStep() const { return mTutorialStep; }
    int coin() const { return mCoin; }
    int exp() const { return mExp; }
    // The gifts of the box that are still open.
    size_t giftCount() const;
    const std::string& name() const { return mName; }
    size_t charaCount() const { return mCharas.size(); }

private:
    static constexpr int kGiftMessage = 0;
    static constexpr int kGiftGem = 2;
    static constexpr int kGiftCoin = 3;
    static constexpr int kGiftNotice = 5;
    static constexpr int kLibraryObtained = 2;
    // A user's name, in bytes of UTF-8.
    static constexpr size_t kMaxNameBytes = 64;

    json11::Json envelope(ResultCode code, const json11::Json& result, bool withSession) const;
    json11::Json handle(const GameRequest& request, ResultCode& code);
    // For a request the replay book keeps: the result it lost when it was refused as a resend of
    // the last one of its API, which was applied; else the result given, which the book keeps.
    json11::Json replayLostAnswer(const GameRequest& request, const json11::Json& result,
                                  ResultCode& code);
    // Whether a request refused with the code, the same as the last applied one of its API on
    // the session whose result was lost, is that one resent: it names what that one used up, or
    // it is a draw the server is short of while its box and currencies are as that one left them.
    bool isResend(const GameRequest& request, const json11::Json& lost, ResultCode code) const;
    // Every handler of an API takes the request's data and may set the result code; one that is
    // not Success drops the result.
    json11::Json login(const json11::Json& data, ResultCode& code);
    json11::Json createUser(const json11::Json& data, ResultCode& code);
    json11::Json sendTutorial(const json11::Json& data, ResultCode& code);
    // The tutorial battle's end: the tutorial is finished and its battle paid once (the
    // "battle_reward" of "send_tutorial" content); the "quest_result" block of what was paid.
    json11::Json finishTutorial();
    // Gives the chosen partner (1 to 3, the tutorial's pages) to the box and the first team.
    bool grantPartner(int choice);
    json11::Json startQuest(const json11::Json& data, ResultCode& code);
    json11::Json questResult(const json11::Json& data, ResultCode& code);
    // Whether the player may play the stage: the story's stages up to the one after the last
    // cleared, an event's while it runs.
    bool isStageOpen(int stageID, const json11::Json& quest) const;
    // The result answer with the "quest_result" block of the quest paid last.
    json11::Json questResultAnswer() const;
    json11::Json continueQuest(const json11::Json& data, ResultCode& code);
    json11::Json giveUpQuest(const json11::Json& data, ResultCode& code);
    void spendStamina(int points);
    void resetToNewPlayer();

    // Quest progress (GameStateProgress.cpp).
    // Pays the quest's rewards, raises the rank as far as the experience reaches and moves the
    // story on when the stage is the one after the cleared one; the "quest_result" block of
    // what was applied.
    json11::Json payQuest(int stageID, const json11::Json& quest);
    // Raises the rank while the experience reaches the next one ("ranks" content): each rank
    // sets its stamina limit and fills the stamina.
    void raiseRank();
    // Takes the event stages of the player's start, each ending "ends_in" seconds after it
    // (without one, at the last moment the app reads).
    void startEvents(const json11::Json& block);
    // Whether an event stage record is running: open through its end second.
    bool isRunningEvent(const json11::Json& event) const;
    // The "event" block: each event stage with the seconds it has left and its cleared stages.
    json11::Json eventInfo() const;

    // Battle resume (GameStateResume.cpp).
    // "get_user_info" without a session, as a resumed battle sends it: a new session for the
    // device that holds the player (the first to ask, for a player no login has claimed), with
    // the player's blocks; the session error for any other.
    json11::Json resumeSession(const json11::Json& data, ResultCode& code);

    // Account (GameStateAccount.cpp).
    json11::Json changeUserName(const json11::Json& data, ResultCode& code);
    json11::Json issueTransferCode(const json11::Json& data, ResultCode& code);
    json11::Json transfer(const json11::Json& data, ResultCode& code);
    json11::Json setBirthday(const json11::Json& data, ResultCode& code);

    // Gifts (GameStateGifts.cpp).
    json11::Json receiveGifts(const json11::Json& data, ResultCode& code);
    json11::Json removeGifts(const json11::Json& data, ResultCode& code);
    json11::Json protectGifts(const json11::Json& data, ResultCode& code);
    // A message or a notice: read, never used up.
    static bool isMessage(const json11::Json& gift);
    // A gift past its deadline is no longer held: never given, and sent marked deleted.
    bool isPastDeadline(const json11::Json& gift) const;
    // Puts a gift in the box, with an ID never given before, that the box may keep for `seconds`.
    void addGift(json11::Json::object gift, int64_t seconds);

    // The box, its growth and trade, and the teams (GameStateBox.cpp).
    json11::Json strengthen(const json11::Json& data, ResultCode& code);
    json11::Json evolve(const json11::Json& data, ResultCode& code);
    json11::Json sell(const json11::Json& data, ResultCode& code);
    json11::Json exchange(const json11::Json& data, ResultCode& code);
    // An "exchange_info" record of the player's start, its "start_date_time" and
    // "end_date_time" made the "start_time" (0: from the first) and "end_time" the app reads
    // (without one, the last the app reads).
    static json11::Json timedExchange(const json11::Json& record);
    json11::Json protectCharas(const json11::Json& data, ResultCode& code);
    json11::Json changeTeams(const json11::Json& data, ResultCode& code);
    json11::Json changeTeamName(const json11::Json& data, ResultCode& code);
    json11::Json library(const json11::Json& data, ResultCode& code);
    // Appends a character to the box with the next unique ID and enters it in the picture book;
    // returns its unique ID. Every character given goes through here.
    int addChara(int charaID, int level);
    // The box position of the unique ID, or -1.
    int findChara(int uniqueID) const;
    // Whether every unique ID is a box character outside every team and unlocked, each once.
    bool canGiveUp(const std::vector<int>& uniqueIDs) const;
    // Whether the box characters are of the chara IDs, each ID standing for one of them.
    bool areAmong(const std::vector<int>& uniqueIDs, std::vector<int> charaIDs) const;
    void removeCharas(const std::vector<int>& uniqueIDs);
    // The server's copy of a character's master values ("charas" content), or null.
    json11::Json charaStats(int charaID) const;

    // Gacha and shop (GameStateShop.cpp).
    json11::Json drawGacha(const json11::Json& data, ResultCode& code);
    json11::Json recoverStamina(const json11::Json& data, ResultCode& code);
    json11::Json extendCharaBox(const json11::Json& data, ResultCode& code);
    // Takes gems, free ones first; false, taking nothing, when there are too few.
    bool spendGems(int gems);
    json11::Json gachaInfo() const;
    // Whether the clock is within the offer's "start_date_time" and "end_date_time".
    bool isRunning(const json11::Json& offer) const;

    // Friends (GameStateFriends.cpp).
    json11::Json searchFriend(const json11::Json& data, ResultCode& code);
    json11::Json sendFriendRequest(const json11::Json& data, ResultCode& code);
    json11::Json acceptFriendRequest(const json11::Json& data, ResultCode& code);
    json11::Json removeFriendEntry(const json11::Json& data, ResultCode& code);
    json11::Json removeAllFriendRequests(const json11::Json& data, ResultCode& code);
    json11::Json changeFavoriteFriend(const json11::Json& data, ResultCode& code);
    // The position in the friend list of the entry with the unique ID, or -1.
    int findFriend(int uniqueID) const;
    // A player record of the content whose "played_ago" (seconds) becomes "last_update_date"
    // before the given time, so that the sample's players stand as recent whatever the clock.
    static json11::Json lastPlayedRelative(const json11::Json& player, int64_t at);
    // The guests of the "login" content, last played relative to the server's clock.
    json11::Json guestInfo() const;

    // The blocks an answer that opens a session brings beside the player's: friends, exchanges,
    // gacha offers and the event.
    void addSessionBlocks(json11::Json::object& result) const;
    // The template of the API with the player's blocks laid over it, the teams only in the
    // answers that carry them.
    json11::Json resultWithPlayer(const std::string& apiName) const;
    // The same over the blocks given in place of the template.
    json11::Json resultWithPlayer(const std::string& apiName, json11::Json::object blocks) const;
    json11::Json userInfo() const;
    json11::Json charaInfo() const;
    json11::Json giftInfo() const;
    json11::Json friendInfo() const;
    json11::Json exchangeInfo() const;

    AnswerTemplates mTemplates;
    Clock mClock;
    // The sessions, and the device that holds the account.
    SessionBook mSessions;
    // The next unique IDs of characters and gifts: never one given before in the server's life,
    // so that the app never takes a new one for one it sold or received.
    int mNextCharaID = 1;
    int mNextGiftID = 1;

    bool mCreated = false;
    int mUserID = 0;
    std::string mName;
    int mTutorialStep = 0;
    int mRank = 1;
    int mExp = 0;
    int mCoin = 0;
    int mFreeGem = 0;
    int mPaymentGem = 0;
    int mFriendPoint = 0;
    int mCharaBoxSize = 0;
    int mCharaBoxLimit = 0;
    bool mBirthdaySet = false;
    int mMaxStamina = 0;
    // Stamina at mStaminaTime; a point comes every kStaminaRecoverySeconds after it.
    int mStaminaAtTime = 0;
    int64_t mStaminaTime = 0;
    json11::Json::array mCharas;
    // Chara ID to picture-book flag: 2 obtained.
    std::map<int, int> mLibrary;
    // The "team_info" block, the template's until the partner joins; null when it has none.
    json11::Json mTeams;
    bool mPartnerGranted = false;
    // The "quest_result" block of the tutorial battle's reward, once paid.
    json11::Json mTutorialResult;
    json11::Json::array mGifts;
    json11::Json::array mFriends;
    // The user IDs the player has sent a friend request to.
    std::set<int> mRequestedUserIDs;
    // The "exchange_info" records, with the player's counts.
    json11::Json::array mExchanges;
    // The offers of "gacha" content as sent, with the draws left.
    json11::Json::array mGachas;
    int mDrawsMade = 0;
    std::string mTransferCode;
    int64_t mTransferCodeEnd = 0;
    // The quest started, its result, and a battle resumed without one.
    QuestProgress mQuest;
    // The last power-up, evolution, sale, exchange, friend accept and draw, for their resends.
    ReplayBook mReplays;
    // The main-story progress: the highest main-story stage cleared, stages counting from 1.
    int mClearedStage = 0;
    // The "event_stage" records, each with its "end" in server seconds in place of a time left.
    json11::Json::array mEventStages;
    // Whether the quest paid last was an event's: its result answer carries the event block.
    bool mLastQuestWasEvent = false;
};

}  // namespace game_server
