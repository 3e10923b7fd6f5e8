/*
 * Waits for the answer to a search that was queued before this screen was made, then shows the
 * found player's card or a notice. init() hangs a polling task on the scene; each frame it calls
 * onSearchFriendResult(), which stores the record and has makeFriendInfoWindow() build the card
 * from it. The yes button then sends a friend request with the user ID of the same record. As the
 * task can outlive the screen, both share mAlive, and the screen is used only while that is true;
 * the request itself is ended in either case.
 */
#include "menu/social/MenuState_Friend_SearchResult.h"

#include "app/GameManager.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuFriendWindow.h"
#include "menu/social/MenuState_Friend.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/WindowQueue.h"

namespace {

// Has to equal the name the search screen passes to sendRequest(), or the poll would never see its
// answer.
constexpr const char* kApi = "search_friend_id";
constexpr const char* kFont = "scmarugo.ttf";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Closes a request and has to run once for each answer that is not handed to
// MenuState_Friend::error(). Left out, the indicator would stay up and the next request would not
// be started. The task goes last, and nothing uses it afterwards.
void endRequest(MenuScene* scene, vlt::Task* task) {
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}

}  // namespace

MenuState_Friend_SearchResult* MenuState_Friend_SearchResult::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_SearchResult();
    return engine::finishCreate(screen, screen->init(scene));
}

// Covers a screen that is deleted without destroy() having run.
MenuState_Friend_SearchResult::~MenuState_Friend_SearchResult() {
    *mAlive = false;
}

bool MenuState_Friend_SearchResult::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    // The old contents go first; cleared after the next call, the new title bar would be lost with
    // them.
    scene->getContentsSprite()->removeAllChildren();
    scene->createAndAddTitleWindow(text("menu/friend/friend_search/search_result"));
    // The task captures this copy by value. Reading mAlive through the screen pointer would touch
    // freed memory once the screen is deleted.
    std::shared_ptr<bool> alive = mAlive;
    vlt::Task* poll = vlt::Task::create([scene, this, alive](vlt::Task* task, float) {
        onSearchFriendResult(scene, task, this, alive);
    });
    scene->addChild(poll);
    return true;
}

void MenuState_Friend_SearchResult::destroy() {
    *mAlive = false;
    MenuStateBase::destroy();
}

void MenuState_Friend_SearchResult::goBack() {
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateBase::goBack();
}

void MenuState_Friend_SearchResult::onSearchFriendResult(MenuScene* scene, vlt::Task* task,
                                                         MenuState_Friend_SearchResult* screen,
                                                         const std::shared_ptr<bool>& alive) {
    GameManager& manager = GameManager::getInstance();
    // No answer yet: the task stays on the scene and asks again in the next frame.
    if (!manager.isResponseData(kApi))
        return;
    // The screen's entrance slides every node of the contents that was there when it began: a
    // card added meanwhile would slide with it, off its place. It waits until the screen is in.
    if (*alive && scene->getChangingSceneFlag())
        return;
    const json11::Json answer = manager.getAPIClient().GetResponseData();
    const int code = answer["result_code"].int_value();
    if (code != 0) {
        if (*alive) {
            // No stored friend entry belongs to this search, so kNoEntry goes where other screens
            // give the unique ID. For a screen already left, the code is not reported and the
            // request is just ended.
            MenuState_Friend::error(code, scene, task, MenuState_Friend::kNoEntry);
        } else {
            endRequest(scene, task);
        }
        return;
    }
    // A reference into answer, which is a local copy and so outlives every use below. json11
    // yields null for a missing key and 0 for its int_value(), so an answer without friend_info
    // counts as nobody found.
    const json11::Json& found = answer["result"]["friend_info"];
    if (*alive) {
        if (found["count"].int_value() != 0) {
            screen->setSearchResult(found["data"]);
            screen->makeFriendInfoWindow();
        } else {
            MenuNotice::notice(scene, "menu/friend/friend_search/not_found_user", [scene] {
                scene->changeState(MenuStateHistory::Back, MenuState::None);
            });
        }
    }
    // Runs whether or not the screen is still there, so leaving early neither loses the answer's
    // data nor holds up later requests.
    manager.updateData(answer);
    endRequest(scene, task);
}

// Builds the whole window out of mSearchResult, so setSearchResult() has to come first.
void MenuState_Friend_SearchResult::makeFriendInfoWindow() {
    FriendData* record = FriendData::create(mSearchResult);
    // An unreadable record leaves the screen with just its title. The caller still ends the
    // request, and going back remains possible.
    if (record == nullptr) {
        engine::log("MenuState_Friend_SearchResult: the found player could not be read");
        return;
    }
    // The record's character ID picks the master row that is loaded into it; the card below is
    // made from this same record.
    CharaDataLoader::load({record->getCharaID()},
                          [record](int32_t, const MasterTsvRow& row) { record->load(row); });

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    if (auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_03.png", engine::Rect(16, 16, 8, 8))) {
        panel->setContentSize(engine::Size(320, 70));
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        const std::string id = vlt::StringUtils::format(
            text("menu/friend/friend_search/search_id"), {record->getUserIDString()});
        engine::Label* label = engine::Label::createWithSystemFont(id, kFont, 25);
        label->setColor(engine::Color3B::BLACK);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setPosition(160, 35);
        panel->addChild(label);
        column->addSprite(panel, engine::Vec2::ZERO);
    }
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    // Like the ID panel, the card is left out if it cannot be made; the question and the buttons
    // are added regardless.
    if (MenuFriendWindow* card = MenuFriendWindow::create(record, false)) {
        card->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        column->addSprite(card, engine::Vec2::ZERO);
    }
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    engine::Label* question =
        engine::Label::createWithTTF(text("menu/friend/friend_search/is_send_request"), kFont, 20);
    question->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    question->setLineHeight(32);
    column->addSprite(question, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    // Yes needs the screen, since the user ID is read from mSearchResult. No gets along with the
    // scene alone.
    row->addSprite(MenuStandardButton::create(text("yes"), [this] { requestSendFriendRequest(); }),
                   engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    MenuScene* scene = mMenuScene;
    row->addSprite(MenuStandardButton::create(
                       text("no"),
                       [scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); }),
                   engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);

    MenuStandardWindow* window = MenuStandardWindow::create(column);
    if (window == nullptr)
        return;
    // Makes the children follow the window's opacity. Without it the card and texts would stand at
    // full strength while only the window itself faded in from 0 over 0.1 s.
    window->setCascadeOpacityEnabled(true);
    window->setOpacity(0);
    window->runAction(engine::FadeIn::create(0.1f));
    SocialLayout::addPanel(mMenuScene, window);
}

void MenuState_Friend_SearchResult::requestSendFriendRequest() {
    // A tap while the screen is changing is dropped, so that no request goes out from a screen
    // being left.
    if (mMenuScene->getChangingSceneFlag())
        return;
    MenuScene* scene = mMenuScene;
    // The callback captures the scene only, as the answer may come after this screen is gone.
    GameManager::getInstance().apiHelper(
        scene, "send_friend_request",
        json11::Json::object{{"user_id", mSearchResult["user_id"].int_value()}},
        [scene](vlt::Task* task, const json11::Json& answer) {
            const int code = answer["result_code"].int_value();
            if (code != 0) {
                MenuState_Friend::error(code, scene, task, MenuState_Friend::kNoEntry);
                return;
            }
            // Success leads back just as the no button does, but through the notice's callback;
            // the request is closed without waiting for it.
            MenuNotice::notice(scene, "menu/friend/friend_search/send_request", [scene] {
                scene->changeState(MenuStateHistory::Back, MenuState::None);
            });
            GameManager::getInstance().updateData(answer);
            endRequest(scene, task);
        });
}
