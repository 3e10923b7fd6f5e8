/*
 * Lays out a numeric field with a search button and a panel with the player's own ID, and sends
 * the typed ID on request. A press runs through requestSearchFriend(): the text is checked, the
 * field removed, the request queued and the result screen pushed, which then deals with the
 * answer. mSearchField also serves as a guard: it is null when the field could not be made or a
 * search has been sent, and a press then does nothing.
 */
#include "menu/social/MenuState_Friend_Search.h"

#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/social/FriendRules.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/WindowQueue.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
// The longest entry, 999999999, still fits a 32-bit int, whose maximum is 2147483647.
constexpr int kUserIDDigits = 9;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

MenuState_Friend_Search* MenuState_Friend_Search::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend_Search();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend_Search::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    SocialLayout::beginSubScreen(scene, text("menu/friend/friend_search"));
    engine::Node* contents = scene->getContentsSprite();

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(
        engine::Label::createWithTTF(text("menu/friend/friend_search/message"), kFont, 25),
        engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    // The rectangle is the part that stretches, 6 x 6 starting at 17, 17; the borders around it
    // keep their size when the field is drawn 450 wide.
    auto* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_12.png", engine::Rect(17, 17, 6, 6));
    mSearchField = engine::ui::EditBox::create(engine::Size(450, 40), background);
    // A failed creation does not fail init(): the screen appears without a field, and
    // requestSearchFriend() returns early on the null pointer.
    if (mSearchField != nullptr) {
        mSearchField->setName(kSearchFieldName);
        mSearchField->setFont(kFont, 30);
        mSearchField->setFontColor(engine::Color3B::WHITE);
        mSearchField->setMaxLength(kUserIDDigits);
        mSearchField->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
        mSearchField->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
        mSearchField->setDelegate(this);
        column->addSprite(mSearchField, engine::Vec2::ZERO);
    } else {
        engine::log("MenuState_Friend_Search: the search field could not be made");
    }
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    MenuStandardButton* search = MenuStandardButton::create(
        text("menu/friend/friend_search/search"), [this] { requestSearchFriend(); });
    search->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    column->addSprite(search, engine::Vec2::ZERO);
    SocialLayout::addPanel(scene, MenuStandardWindow::create(column));

    // The own ID; the text table's text is a format of one text argument.
    if (auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_03.png", engine::Rect(16, 16, 8, 8))) {
        panel->setContentSize(engine::Size(320, 70));
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        panel->setPosition(SocialLayout::belowTitle(scene, 0.8f));
        const std::string ownID =
            vlt::StringUtils::format(text("menu/friend/friend_search/your_user_id"),
                                     {UserData::getInstance().getUserIDString()});
        engine::Label* label = engine::Label::createWithSystemFont(ownID, kFont, 25);
        label->setColor(engine::Color3B::BLACK);
        // Half of the panel's 320 x 70, which centres the label.
        label->setPosition(160, 35);
        panel->addChild(label);
        contents->addChild(panel);
    }
    return true;
}

void MenuState_Friend_Search::goBack() {
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateBase::goBack();
}

void MenuState_Friend_Search::requestSearchFriend() {
    // A press during a screen change is dropped, so a quick second tap cannot queue another
    // search.
    if (mMenuScene->getChangingSceneFlag() || mSearchField == nullptr)
        return;
    // Checked while the field is still in place, so that a rejected entry can be corrected there.
    // An empty optional stands for text that is no usable ID.
    const std::optional<int> userID = FriendRules::searchedUserID(mSearchField->getText());
    if (!userID) {
        MenuNotice::notice(mMenuScene, "menu/friend/friend_search/invalid_id", nullptr);
        return;
    }
    mSearchField->removeFromParent();
    // Cleared right after the removal, which may free the field; from here on the null marks the
    // search as sent.
    mSearchField = nullptr;
    // Queued without a poll: the result screen polls the answer, which bypasses the scene's
    // result-code table.
    mMenuScene->createAndAddIndicator();
    // The result screen recognises its answer by this request name and takes the indicator down,
    // so both screens have to use the same name.
    GameManager::getInstance().sendRequest("search_friend_id",
                                           json11::Json::object{{"user_id", *userID}});
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_SearchResult);
}

// The delegate interface asks for these four. They stay empty because the text is read from the
// field when the search button is pressed; closing the keyboard starts no search.
void MenuState_Friend_Search::editBoxEditingDidBegin(engine::ui::EditBox*) {}
void MenuState_Friend_Search::editBoxEditingDidEnd(engine::ui::EditBox*) {}
void MenuState_Friend_Search::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}
void MenuState_Friend_Search::editBoxReturn(engine::ui::EditBox*) {}
