/*
 * Prepares the scene for the one-character pages and gives the tests their hands and eyes. SetUp
 * writes the texts, registers the real pages, fills the box and the team, and opens the top menu,
 * in that order. From there openPage leads to a page, the touch helpers act on it, and the rest
 * read the result from the title bar, the menu scene or the server's log of requests.
 */
#include "CharaPagesTest.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "menu/MenuStateTable.h"
#include "menu/team/MenuCharaProtectLock.h"
#include "menu/team/MenuState_Chara_Box_CharaDetails.h"
#include "menu/team/MenuState_Chara_Box_CharaInfo.h"
#include "menu/team/MenuState_Chara_Common_CharaDetails.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID_WithLock.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaDetails.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaInfo.h"
#include "ui/WindowBase.h"

namespace menu_scene_test {

namespace lock = MenuCharaProtectLock;

void CharaPagesTest::SetUp() {
    // The base goes first: it writes the rows of characters 101 to 103, which the box loaded below
    // is made of.
    CharaTabTest::SetUp();
    writeMaster("localize_ja.txt",
                "\"menu/form/select\" = \"Put in team\";\n"
                "\"menu/box/detail\" = \"Details\";\n"
                "\"error_arrart\" = \"Could not change the lock.\";\n"
                "\"ok\" = \"OK\";\n");
    // Has to follow the write above, as it reads that file; the tests find buttons by these texts.
    vlt::LocalizeString::getInstance()->load();
    addFrames({lock::kLockedFrame, lock::kUnlockedFrame});

    MenuStateTable& table = MenuStateTable::getInstance();
    table.add(MenuState::Chara_TeamEdit_CharaInfo, &MenuState_Chara_TeamEdit_CharaInfo::create);
    table.add(MenuState::Chara_TeamEdit_CharaDetails,
              &MenuState_Chara_TeamEdit_CharaDetails::create);
    table.add(MenuState::Chara_Box_CharaInfo, &MenuState_Chara_Box_CharaInfo::create);
    // The base class scripted a recording screen for this state. The real page, added later, takes
    // its place.
    table.add(MenuState::Chara_Box_CharaDetails, &MenuState_Chara_Box_CharaDetails::create);
    table.add(MenuState::Chara_Common_CharaDetails, &MenuState_Chara_Common_CharaDetails::create);
    table.add(MenuState::Chara_Common_CharaDetailsByCharaID,
              &MenuState_Chara_Common_CharaDetailsByCharaID::create);
    table.add(MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel,
              &MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel::create);
    table.add(MenuState::Chara_Common_CharaDetailsByCharaID_WithLock,
              &MenuState_Chara_Common_CharaDetailsByCharaID_WithLock::create);
    script(MenuState::Chara_TeamEdit_CharaSelect);

    // The box comes before the team, whose members 1 and 2 are unique IDs of characters in it.
    loadBox(3);
    loadTeam({1, 2});
    openCharaMenu();
}

void CharaPagesTest::openPage(MenuState number, int position) {
    // The box is pushed first so that Back from the page has it to return to.
    change(MenuStateHistory::Push, MenuState::Chara_Box);
    menu->setSelectedCharaIndex(position);
    menu->setSelectedCharaOwnerType(CharaOwnerType::Player);
    change(MenuStateHistory::Push, number);
    // A failure here ends just this helper; the calling test continues.
    ASSERT_EQ(menu->getState(), number);
}

CharaData* CharaPagesTest::boxChara(int position) const {
    return UserData::getInstance().getChara(position, CharaOwnerType::Player);
}

engine::Node* CharaPagesTest::lockPicture() const {
    engine::Node* bar = titleBar();
    if (bar == nullptr)
        return nullptr;
    for (engine::Node* child : bar->getChildren()) {
        // rfind from position 0 can match at the start alone, so this is a prefix test. Either
        // lock frame passes it, whichever state the lock is in.
        if (frameNameOf(child, {lock::kLockedFrame, lock::kUnlockedFrame}).rfind("mui", 0) == 0)
            return child;
    }
    return nullptr;
}

std::string CharaPagesTest::lockShown() const {
    const std::string frame =
        frameNameOf(lockPicture(), {lock::kLockedFrame, lock::kUnlockedFrame});
    if (frame == lock::kLockedFrame)
        return "locked";
    return frame == lock::kUnlockedFrame ? "unlocked" : "";
}

// The view counts y downwards and touches count it upwards, so a point 100 below the top becomes
// kDesignHeight - 100; x is the same in both.
void CharaPagesTest::touchInView(const engine::Vec2& point) {
    const engine::Vec2 world(point.x, kDesignHeight - point.y);
    touchBegan(world);
    touchEnded(world);
}

// Needs a page with a lock picture. No frame runs in here, so a caller who wants to see the
// picture change has to run some.
void CharaPagesTest::touchLock() {
    const engine::Vec2 centre = centreOf(lockPicture());
    touchBegan(centre);
    touchEnded(centre);
}

json11::Json CharaPagesTest::protectAnswer(int code) {
    return json11::Json::object{{"result_code", code}, {"result", json11::Json::object{}}};
}

bool CharaPagesTest::protectSent(int index) const {
    // Counts protect requests alone, so index 1 is the second of them even with other requests in
    // between.
    int seen = 0;
    for (const InProcessGameServer::Request& request : server->received()) {
        if (request.apiName != lock::kApiName)
            continue;
        if (seen++ == index)
            return request.data()["chara_info"][0]["protect"].bool_value();
    }
    // Reported as a failure, because the plain false below would satisfy a test expecting an
    // unlock.
    ADD_FAILURE() << "no protect request " << index;
    return false;
}

bool CharaPagesTest::retry() {
    // Looked up afresh on each call, since the window appears some frames after the answer. The
    // button is touched only once the wait has succeeded.
    auto window = [this] {
        return dynamic_cast<WindowBase*>(menu->getChildByName("menu_retry_window"));
    };
    return runUntil([&] { return window() != nullptr; }, "the retry window") &&
           tapVisible(window()->getButton(0), "the retry window's button");
}

bool CharaPagesTest::covered() const {
    return menu->getChildByTag(lock::kCoverTag) != nullptr;
}

}  // namespace menu_scene_test
