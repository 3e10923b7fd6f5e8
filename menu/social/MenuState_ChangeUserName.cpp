/*
 * Lets the player type a new name and sends it to the server. The screen stacks a prompt, the text
 * field and the decision button in one column inside a panel. Pressing the button checks the text
 * on the device first and sends the request only when something other than blanks was typed. The
 * answer then either opens a refusal notice, leaving the screen as it is, or updates the player's
 * data, the header label and the menu state, in that order.
 */
#include "menu/social/MenuState_ChangeUserName.h"

#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuNotice.h"
#include "menu/MenuRequestPoll.h"
#include "menu/MenuScene.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/TextFieldWrapper.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";

// The header's label of the player's name.
engine::Label* headerNameLabel(MenuScene* scene) {
    // Each step of the lookup may find nothing; the result is then null and the caller leaves the
    // header alone.
    engine::Node* header = scene->getChildByName(MenuScene::kHeaderName);
    engine::Node* window = header != nullptr ? header->getChildByName("user_name_window") : nullptr;
    return window != nullptr ? dynamic_cast<engine::Label*>(window->getChildByName("user_name"))
                             : nullptr;
}

}  // namespace

MenuState_ChangeUserName* MenuState_ChangeUserName::create(MenuScene* scene) {
    auto* screen = new MenuState_ChangeUserName();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_ChangeUserName::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    scene->createAndAddTitleWindow("名前を変える");

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(vlt::MultiLineLabel::create("新しい名前を入力してください", kFont, 20, 30,
                                                  engine::TextHAlignment::CENTER),
                      engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    TextFieldWrapper* field =
        TextFieldWrapper::create(engine::Size(300, 40), "mui000101_12.png", kFont, 20);
    // Without a field there is nothing to send, so the screen stays with its title and an empty
    // node, and no decision button is made. Returning true still counts as a successful init.
    if (field == nullptr) {
        engine::log("MenuState_ChangeUserName: the name field could not be made");
        contents->addChild(engine::Node::create());
        return true;
    }
    field->setCascadeOpacityEnabled(true);
    field->setFontColor(engine::Color3B::WHITE);
    field->setPlaceholderFontColor(engine::Color3B::WHITE);
    field->setMaxLength(kMaxNameLength);
    column->addSprite(field, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    column->addSprite(
        MenuStandardButton::create(vlt::LocalizeString::getInstance()->get("decision"),
                                   [this, field] { requestChangeUserName(field); }),
        engine::Vec2::ZERO);
    if (MenuStandardWindow* window = MenuStandardWindow::create(column)) {
        window->setCascadeOpacityEnabled(true);
        SocialLayout::addPanel(scene, window);
    }
    return true;
}

void MenuState_ChangeUserName::requestChangeUserName(TextFieldWrapper* field) {
    // A local copy, so that the answer's handler captures the scene and does not depend on this
    // screen still existing.
    MenuScene* scene = mMenuScene;
    const std::string name = field->getText();
    // Only the test uses the trimmed text; a name typed with a space at either end is sent with
    // it.
    if (vlt::StringUtils::trim(name).empty()) {
        // The field and the rest of the menu are blocked while the notice is open; its callback
        // must undo both, or the player could not type again.
        field->setTouchEnabled(false);
        scene->createAndAddDisabler(false);
        MenuNotice::notice(scene, "tutorial/input_name/empty_name", [scene, field] {
            field->setTouchEnabled(true);
            scene->removeDisabler();
        });
        return;
    }
    field->closeKeyboard();
    // The name goes as typed; the request's body is not logged.
    MenuRequestPoll::send(
        scene, "change_user_name", json11::Json::object{{"name", name}},
        [scene](const json11::Json& answer) -> MenuRequestPoll::FollowUp {
            // In json11 a missing or non-numeric code reads 0 and so counts as success.
            if (answer["result_code"].int_value() != 0) {
                return [scene] {
                    scene->createAndAddDisabler(false);
                    MenuNotice::notice(scene, "tutorial/input_name/ngword",
                                       [scene] { scene->removeDisabler(); });
                };
            }
            // Must come before the label is set, which reads the name back from the user data.
            GameManager::getInstance().updateData(answer);
            if (engine::Label* label = headerNameLabel(scene))
                label->setString(UserData::getInstance().getUserName());
            return [scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); };
        });
}
