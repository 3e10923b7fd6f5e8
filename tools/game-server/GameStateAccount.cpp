#include "tools/game-server/GameState.h"

#include <cstdio>
#include <random>

#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"

namespace game_server {

using json11::Json;

namespace {

// Letters and digits that cannot be taken for one another when copied by hand.
constexpr char kCodeCharacters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kCodeLength = 10;

std::string newTransferCode() {
    std::random_device device;
    std::string code;
    for (int i = 0; i < kCodeLength; ++i)
        code += kCodeCharacters[device() % (sizeof kCodeCharacters - 1)];
    return code;
}

// "123.456.789", the way the game shows a user ID.
std::string userIDText(int userID) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d.%03d.%03d", userID / 1000000, userID / 1000 % 1000,
                  userID % 1000);
    return text;
}

}  // namespace

Json GameState::changeUserName(const Json& data, ResultCode& code) {
    const std::string name = data["name"].string_value();
    const bool onlyBlanks = name.find_first_not_of(" \t\r\n") == std::string::npos;
    if (onlyBlanks || name.size() > kMaxNameBytes) {
        code = ResultCode::Rejected;
        return Json();
    }
    // The name stands as typed; the game sends it untrimmed and shows it so.
    mName = name;
    return resultWithPlayer("change_user_name");
}

Json GameState::issueTransferCode(const Json&, ResultCode&) {
    // A new code replaces the one before: only the latest can be used.
    mTransferCode = newTransferCode();
    mTransferCodeEnd = mClock() + kTransferCodeSeconds;
    // The game's screen says the code was sent to the gift box: it comes as a message there.
    addGift(Json::object{{"type", kGiftMessage},
                         {"count", 0},
                         {"title", "引き継ぎコード"},
                         {"message", "ユーザーID: " + userIDText(mUserID) +
                                         "<br>引き継ぎコード: " + mTransferCode +
                                         "<br>タイトル画面の「データ引き継ぎ」で、ユーザーIDと"
                                         "このコードを入力してください。"
                                         "<br>コードの有効期限は発行から1週間です。"},
                         {"read", false},
                         {"protect", false}},
            kTransferCodeSeconds);
    return resultWithPlayer("takeover");
}

Json GameState::transfer(const Json& data, ResultCode& code) {
    const Json& input = data["input_info"];
    if (!mCreated || mTransferCode.empty() || input["takeover_id"].int_value() != mUserID ||
        input["password"].string_value() != mTransferCode) {
        code = ResultCode::TransferCodeUnknown;
        return Json();
    }
    if (!Period::until(mTransferCodeEnd).isOpenAt(mClock())) {
        code = ResultCode::TransferCodeExpired;
        return Json();
    }
    // A code moves the account once; the device that took it logs in with the codes it got.
    mTransferCode.clear();
    mSessions.end();
    return resultWithPlayer("input_takeover");
}

Json GameState::setBirthday(const Json& data, ResultCode& code) {
    const int month = data["month"].int_value();
    if (data["year"].int_value() <= 0 || month < 1 || month > 12) {
        code = ResultCode::Rejected;
        return Json();
    }
    // Only the fact that one was given is kept: no screen shows the date.
    mBirthdaySet = true;
    return resultWithPlayer("set_birthday");
}

}  // namespace game_server
