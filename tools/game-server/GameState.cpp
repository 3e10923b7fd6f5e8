#include "tools/game-server/GameState.h"

#include "tools/game-server/ApiNames.h"
#include "tools/game-server/ContentDates.h"
#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/TeamRules.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace game_server {

using json11::Json;

namespace {

// Which requests of the API are answered: those with the current session, but for the requests
// a client makes before it holds one, and the one by which a resumed battle asks for one.
SessionAccess accessOf(const std::string& apiName) {
    static const std::map<std::string, SessionAccess> access = {
        {"launch", SessionAccess::Open},
        {"login", SessionAccess::Open},
        {"input_takeover", SessionAccess::Open},
        {"get_user_info", SessionAccess::SessionOrResume},
    };
    const auto found = access.find(apiName);
    return found != access.end() ? found->second : SessionAccess::Session;
}

// The answers that carry the teams: those of the requests that open a session, and of those
// that change the teams on the server (the tutorial's partner joins the first). Any other would
// rebuild the app's teams from the server's copy, which holds no helper: the one chosen for a
// quest would leave its cell.
bool carriesTeams(const std::string& apiName) {
    static const std::set<std::string> names = {
        "login",         "get_user_info", "input_takeover",   "create_user",
        "send_tutorial", "change_team",   "change_team_name", "evolve_character"};
    return names.count(apiName) != 0;
}

// The tutorial step whose request names the chosen partner, and the chara IDs of its pages.
constexpr int kPartnerStep = 2;
constexpr int kPartnerCharaIDs[] = {1, 5, 9};

}  // namespace

GameState::GameState(AnswerTemplates templates, Clock clock)
    : mTemplates(std::move(templates)), mClock(std::move(clock)) {
    resetToNewPlayer();
}

void GameState::resetToNewPlayer() {
    const Json start = mTemplates.get("new_player");
    const Json& user = start["user_info"];
    mUserID = user["user_id"].int_value();
    mTutorialStep = 0;
    mClearedStage = user["normal_quest_clear_stage"].int_value();
    mRank = std::max(1, user["user_rank"].int_value());
    mExp = user["user_exp"].int_value();
    mCoin = user["coin"].int_value();
    mFreeGem = user["free_gem"].int_value();
    mPaymentGem = user["payment_gem"].int_value();
    mFriendPoint = user["friend_point"].int_value();
    mCharaBoxSize = user["max_chara_box_count"].int_value();
    mCharaBoxLimit = user["limit_chara_box_count"].int_value();
    mBirthdaySet = user["set_birthday"].bool_value();
    mMaxStamina = user["user_max_stamina"].int_value();
    mStaminaAtTime = user["user_stamina"].int_value();
    mStaminaTime = mClock();
    mCharas = start["chara_info"]["data"].array_items();
    mLibrary.clear();
    for (const Json& chara : mCharas) {
        mLibrary[chara["chara_id"].int_value()] = kLibraryObtained;
        mNextCharaID = std::max(mNextCharaID, chara["id"].int_value() + 1);
    }
    mGifts.clear();
    for (const Json& gift : start["gift_info"]["data"].array_items()) {
        mNextGiftID = std::max(mNextGiftID, gift["id"].int_value() + 1);
        // A gift gives its deadline as seconds from the player's start, so that it stands open
        // whatever clock the server starts with.
        Json::object timed = gift.object_items();
        timed.erase("expires_in");
        if (!gift["time"].is_number())
            timed["time"] =
                static_cast<double>(ContentDates::deadlineOf(gift, "expires_in", mClock()));
        mGifts.push_back(timed);
    }
    mTeams = start["team_info"];
    startEvents(start["event"]);
    mLastQuestWasEvent = false;
    mPartnerGranted = false;
    mFriends.clear();
    for (const Json& other : start["friend_info"]["data"].array_items())
        mFriends.push_back(lastPlayedRelative(other, mClock()));
    mRequestedUserIDs.clear();
    mExchanges.clear();
    for (const Json& record : start["exchange_info"]["data"].array_items())
        mExchanges.push_back(timedExchange(record));
    mGachas.clear();
    for (const Json& offer : mTemplates.get("gacha")["offers"].array_items()) {
        Json::object sent = offer.object_items();
        // The draw pool is the server's own. An offer without an end runs as long as the app
        // reads dates.
        sent.erase("pool");
        if (!offer["end_date_time"].is_string())
            sent["end_date_time"] = ContentDates::kLastEnd;
        mGachas.push_back(sent);
    }
    mDrawsMade = 0;
    mTransferCode.clear();
    mTransferCodeEnd = 0;
}

int GameState::stamina() const {
    if (mStaminaAtTime >= mMaxStamina)
        return mStaminaAtTime;
    const int64_t elapsed = std::max<int64_t>(0, mClock() - mStaminaTime);
    const int64_t recovered = mStaminaAtTime + elapsed / kStaminaRecoverySeconds;
    return static_cast<int>(std::min<int64_t>(recovered, mMaxStamina));
}

void GameState::spendStamina(int points) {
    const int64_t now = mClock();
    const int current = stamina();
    // Recovery counts on from the last whole point, so spending keeps the running interval.
    if (mStaminaAtTime < mMaxStamina && current < mMaxStamina) {
        const int64_t elapsed = std::max<int64_t>(0, now - mStaminaTime);
        mStaminaTime += elapsed / kStaminaRecoverySeconds * kStaminaRecoverySeconds;
    } else {
        mStaminaTime = now;
    }
    mStaminaAtTime = current - points;
}

Json GameState::envelope(ResultCode code, const Json& result, bool withSession) const {
    // The session goes only to the one who holds it or was just given it.
    Json::object answer{{"result_code", static_cast<int>(code)},
                        {"server_time", static_cast<double>(mClock())},
                        {"session_id", withSession ? mSessions.current() : std::string()},
                        {"app_version", "1.5.3"}};
    if (!result.is_null())
        answer["result"] = result;
    return answer;
}

Json GameState::communicationError() const {
    return envelope(ResultCode::CommunicationError, Json(), false);
}

Json GameState::answer(const GameRequest& request) {
    if (!ApiNames::isKnown(request.apiName))
        return communicationError();
    const Admission admission = mSessions.admit(request.sessionID(), accessOf(request.apiName));
    if (admission == Admission::Refused)
        return envelope(ResultCode::SessionError, Json(), false);
    const uint64_t issuedBefore = mSessions.issuedCount();
    ResultCode code = ResultCode::Success;
    Json result = admission == Admission::Resume ? resumeSession(request.data(), code)
                                                 : handle(request, code);
    if (ReplayBook::keepsRequestsOf(request.apiName))
        result = replayLostAnswer(request, result, code);
    const bool withSession =
        admission == Admission::Holder || mSessions.issuedCount() != issuedBefore;
    return envelope(code, code == ResultCode::Success ? result : Json(), withSession);
}

Json GameState::replayLostAnswer(const GameRequest& request, const Json& result, ResultCode& code) {
    const Json lost = mReplays.lostResult(mSessions.current(), request.apiName, request.data());
    if (code != ResultCode::Success && !lost.is_null() && isResend(request, lost, code)) {
        code = ResultCode::Success;
        return lost;
    }
    mReplays.remember(mSessions.current(), request.apiName, request.data(),
                      code == ResultCode::Success ? result : Json());
    return result;
}

bool GameState::isResend(const GameRequest& request, const Json& lost, ResultCode code) const {
    if (ReplayBook::namesWhatItUsesUp(request.apiName, request.data()))
        return true;
    // A draw names none of what it pays with, and the same draw may well be made twice: a repeat
    // is the lost one only when the server is short of what a draw uses up (the app, which checks
    // each before it sends, took it for there), and only while the box and the currencies still
    // stand as the lost answer left them.
    if (request.apiName != "draw_gacha" || code != ResultCode::OutOfStep ||
        lost["chara_info"] != charaInfo())
        return false;
    const Json held = userInfo();
    for (const char* key :
         {"coin", "free_gem", "payment_gem", "friend_point", "max_chara_box_count"}) {
        if (lost["user_info"][key] != held[key])
            return false;
    }
    return true;
}

Json GameState::handle(const GameRequest& request, ResultCode& code) {
    const std::string& name = request.apiName;
    using Handler = Json (GameState::*)(const Json&, ResultCode&);
    static const std::map<std::string, Handler> handlers = {
        {"login", &GameState::login},
        {"create_user", &GameState::createUser},
        {"input_takeover", &GameState::transfer},
        {"send_tutorial", &GameState::sendTutorial},
        {"start_quest", &GameState::startQuest},
        {"get_quest_result", &GameState::questResult},
        {"continue_quest", &GameState::continueQuest},
        {"give_up_quest", &GameState::giveUpQuest},
        {"change_user_name", &GameState::changeUserName},
        {"set_birthday", &GameState::setBirthday},
        {"takeover", &GameState::issueTransferCode},
        {"receive_gift", &GameState::receiveGifts},
        {"remove_gift", &GameState::removeGifts},
        {"send_protect_gift", &GameState::protectGifts},
        {"strengthen_character", &GameState::strengthen},
        {"evolve_character", &GameState::evolve},
        {"sell_character", &GameState::sell},
        {"exchange_character", &GameState::exchange},
        {"send_protect_character", &GameState::protectCharas},
        {"change_team", &GameState::changeTeams},
        {"change_team_name", &GameState::changeTeamName},
        {"get_library_list", &GameState::library},
        {"draw_gacha", &GameState::drawGacha},
        {"recovery_stamina", &GameState::recoverStamina},
        {"extension_character_box", &GameState::extendCharaBox},
        {"search_friend_id", &GameState::searchFriend},
        {"send_friend_request", &GameState::sendFriendRequest},
        {"accept_friend_request", &GameState::acceptFriendRequest},
        {"reject_friend_request", &GameState::removeFriendEntry},
        {"remove_friend", &GameState::removeFriendEntry},
        {"remove_all_friend_request", &GameState::removeAllFriendRequests},
        {"change_favorite_friend", &GameState::changeFavoriteFriend},
    };
    if (auto found = handlers.find(name); found != handlers.end())
        return (this->*found->second)(request.data(), code);
    // The rest change nothing: the player's state as it stands.
    return resultWithPlayer(name);
}

Json GameState::giveUpQuest(const Json&, ResultCode&) {
    mQuest.giveUp();
    return resultWithPlayer("give_up_quest");
}

Json GameState::login(const Json& data, ResultCode&) {
    const std::string& session = mSessions.logIn(SessionBook::installIDOf(data));
    Json::object result = resultWithPlayer("login").object_items();
    // The player lives only as long as this server, while the app keeps its copy: the logins
    // ask the app to drop what it stored of an earlier one, whose characters and gifts this
    // server never had, until the app shows it holds one of them (a lost answer is asked again).
    result["info"] = overlay(result["info"], {{"session_id", session},
                                              {"is_new_user", !mCreated},
                                              {"cache_clear", !mSessions.appHoldsCopy()}});
    if (!mCreated) {
        // A player who is not made yet has nothing but the tutorial's start.
        result.erase("chara_info");
        result.erase("gift_info");
        return result;
    }
    addSessionBlocks(result);
    return result;
}

void GameState::addSessionBlocks(Json::object& result) const {
    result["friend_info"] = friendInfo();
    result["guest_info"] = guestInfo();
    result["exchange_info"] = exchangeInfo();
    result["gacha_info"] = gachaInfo();
    result["event"] = eventInfo();
}

void GameState::createPlayerWithTutorialDone(const std::string& name) {
    resetToNewPlayer();
    mCreated = true;
    mName = name;
    mTutorialStep = kTutorialFinished;
}

Json GameState::createUser(const Json& data, ResultCode& code) {
    const std::string name = data["name"].string_value();
    if (name.empty() || name.size() > kMaxNameBytes) {
        code = ResultCode::Rejected;
        return Json();
    }
    if (!mCreated)
        resetToNewPlayer();
    mCreated = true;
    mName = name;
    return resultWithPlayer("create_user");
}

Json GameState::sendTutorial(const Json& data, ResultCode& code) {
    const Json& step = data["tutorial_step"];
    if (!step.is_number() ||
        (step.int_value() == kPartnerStep && !grantPartner(data["select_character"].int_value()))) {
        code = ResultCode::Rejected;
        return Json();
    }
    mTutorialStep = step.int_value();
    // The blocks of the step: the tutorial battle's waves come with its step.
    return resultWithPlayer(
        "send_tutorial",
        mTemplates.get("send_tutorial")[std::to_string(mTutorialStep)].object_items());
}

bool GameState::grantPartner(int choice) {
    const int pages = static_cast<int>(std::size(kPartnerCharaIDs));
    if (choice < 1 || choice > pages)
        return false;
    // Asked again after a lost answer: the partner given stands.
    if (mPartnerGranted)
        return true;
    mPartnerGranted = true;
    const int uniqueID = addChara(kPartnerCharaIDs[choice - 1], 1);

    mTeams = TeamRules::withPartner(mTeams, uniqueID);
    return true;
}

Json GameState::startQuest(const Json& data, ResultCode& code) {
    const std::string stageID = std::to_string(data["stage_data_id"].int_value());
    const Json& quest = mTemplates.get("quests")[stageID];
    // A client that lost the answer asks again: the quest it started stands, paid once.
    if (mQuest.startedStage() != 0 && mQuest.startedStage() == data["stage_data_id"].int_value())
        return overlay(quest["answer"], resultWithPlayer("start_quest").object_items());
    const int cost = quest["stamina"].int_value();
    if (!quest.is_object() || stamina() < cost) {
        code = ResultCode::Rejected;
        return Json();
    }
    spendStamina(cost);
    mQuest.start(data["stage_data_id"].int_value());
    return overlay(quest["answer"], resultWithPlayer("start_quest").object_items());
}

Json GameState::questResult(const Json& data, ResultCode& code) {
    const Json quests = mTemplates.get("quests");
    if (mQuest.phase() == QuestProgress::Phase::ResumedWithoutQuest) {
        // The resumed battle's start went with the server that took it: the result is taken as
        // a start of its stage would be, once in the server's life. A refusal sends the result
        // screen home with a new login.
        const int stageID = data["stage_data_id"].int_value();
        const Json& quest = quests[std::to_string(stageID)];
        if (!mQuest.mayTakeResumedResult() || !quest.is_object() || !isStageOpen(stageID, quest) ||
            stamina() < quest["stamina"].int_value()) {
            mQuest.giveUp();
            code = ResultCode::OutOfStep;
            return Json();
        }
        spendStamina(quest["stamina"].int_value());
        mQuest.takeResumedResult(stageID);
    }
    const int stageID = mQuest.startedStage();
    if (stageID == 0) {
        // A client that lost the answer asks again: the same rewards, paid once.
        if (mQuest.phase() == QuestProgress::Phase::ResultGiven)
            return questResultAnswer();
        code = ResultCode::Rejected;
        return Json();
    }
    mQuest.finish(payQuest(stageID, quests[std::to_string(stageID)]));
    return questResultAnswer();
}

bool GameState::isStageOpen(int stageID, const Json& quest) const {
    if (quest["main_story"].bool_value())
        return stageID >= 1 && stageID <= mClearedStage + 1;
    for (const Json& event : mEventStages) {
        if (event["area_id"] == quest["event_area"])
            return isRunningEvent(event);
    }
    return false;
}

Json GameState::questResultAnswer() const {
    Json::object result = resultWithPlayer("get_quest_result").object_items();
    result["quest_result"] = mQuest.lastResult();
    if (mLastQuestWasEvent)
        result["event"] = eventInfo();
    return result;
}

Json GameState::resultWithPlayer(const std::string& apiName) const {
    return resultWithPlayer(apiName, mTemplates.get(apiName).object_items());
}

Json GameState::resultWithPlayer(const std::string& apiName, Json::object result) const {
    if (apiName == "launch")
        return result;
    if (result.count("guest_info") != 0)
        result["guest_info"] = guestInfo();
    result["user_info"] = userInfo();
    if (mCreated) {
        result["chara_info"] = charaInfo();
        result["gift_info"] = giftInfo();
        if (!mTeams.is_null() && carriesTeams(apiName))
            result["team_info"] = mTeams;
    }
    return result;
}

Json GameState::userInfo() const {
    const int64_t elapsed = std::max<int64_t>(0, mClock() - mStaminaTime);
    const int untilNext =
        kStaminaRecoverySeconds - static_cast<int>(elapsed % kStaminaRecoverySeconds);
    return overlay(mTemplates.get("new_player")["user_info"],
                   {{"user_id", mUserID},
                    {"user_name", mName},
                    {"user_rank", mRank},
                    {"user_exp", mExp},
                    {"user_stamina", stamina()},
                    {"user_max_stamina", mMaxStamina},
                    {"recovery_time", untilNext},
                    {"coin", mCoin},
                    {"free_gem", mFreeGem},
                    {"payment_gem", mPaymentGem},
                    {"friend_point", mFriendPoint},
                    {"max_chara_box_count", mCharaBoxSize},
                    {"limit_chara_box_count", mCharaBoxLimit},
                    {"set_birthday", mBirthdaySet},
                    {"tutorial_step", mTutorialStep},
                    {"normal_quest_clear_stage", mClearedStage}});
}

Json GameState::charaInfo() const {
    return Json::object{{"data", mCharas}};
}

Json GameState::friendInfo() const {
    return Json::object{{"data", mFriends}};
}

Json GameState::exchangeInfo() const {
    return Json::object{{"data", mExchanges}};
}

}  // namespace game_server
