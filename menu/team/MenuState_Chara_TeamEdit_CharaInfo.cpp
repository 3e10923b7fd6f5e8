/*
 * Shows the character chosen in the picker and, on its button, writes it into the selected cell of
 * the current team. The cell and the character both come from the menu scene, where the earlier
 * screens stored them. Placing sets the team's change flag, which makes isAfterLoadRequired answer
 * true, and afterLoad then sends the team and passes on the continuation. A separate listener on
 * the character window watches for a long press.
 */
#include "menu/team/MenuState_Chara_TeamEdit_CharaInfo.h"

#include "app/SoundManager.h"
#include "data/CellPosition.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaTitleDecoration.h"
#include "menu/team/MenuTeamChangeSender.h"

MenuState_Chara_TeamEdit_CharaInfo* MenuState_Chara_TeamEdit_CharaInfo::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_TeamEdit_CharaInfo();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_TeamEdit_CharaInfo::init(MenuScene* scene) {
    // The standard button plays its own "mn_m00" after the callback.
    if (!MenuStateTemplate_CharaInfo::init(
            scene, {vlt::LocalizeString::getInstance()->get("menu/form/select")},
            [this](int index) {
                if (index == 0)
                    placeCharacter();
            }))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    if (engine::Node* titleBar = contents->getChildByTag(MenuScene::kTitleBarTag))
        MenuCharaTitleDecoration::addTo(
            titleBar, *UserData::getInstance().getChara(scene->getSelectedCharaIndex(),
                                                        CharaOwnerType::Player));
    listenForLongPress();
    return true;
}

void MenuState_Chara_TeamEdit_CharaInfo::listenForLongPress() {
    engine::Node* body = mMenuScene->getContentsSprite()->getChildByTag(kBodyTag);
    engine::Node* window = body != nullptr ? body->getChildByName(kCharaWindowName) : nullptr;
    if (window == nullptr)
        return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so the button and the rest of the page still receive them.
    listener->setSwallowTouches(false);
    // The window outlives the screen until the next screen empties the contents node.
    std::weak_ptr<bool> alive = mAlive;
    // The weak pointer is tested before any member is used, because this may already be destroyed
    // while the window still gets touches. The touch is taken even outside the window, but the
    // press begins only inside it.
    listener->onTouchBegan = [this, alive, body, window](engine::Touch* touch, engine::Event*) {
        if (alive.expired())
            return true;
        if (window->getBoundingBox().containsPoint(body->convertToNodeSpace(touch->getLocation())))
            mLongPress.begin(mMenuScene, [this] {
                SoundManager::getInstance().playEffect("mn_m00");
                mMenuScene->changeState(MenuStateHistory::Push,
                                        MenuState::Chara_TeamEdit_CharaDetails);
                return true;
            });
        return true;
    };
    listener->onTouchEnded = [this, alive](engine::Touch*, engine::Event*) {
        if (!alive.expired())
            mLongPress.release();
    };
    // A cancelled touch must stop the watcher just as a release does, or the press would go on
    // counting.
    listener->onTouchCancelled = listener->onTouchEnded;
    window->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, window);
}

void MenuState_Chara_TeamEdit_CharaInfo::placeCharacter() {
    UserData& user = UserData::getInstance();
    TeamData* team = user.getSelectedTeam();
    if (team == nullptr)
        return;
    const CellPosition cell(mMenuScene->getSelectedCharaPos());
    // Only an empty cell changes its type; a leader cell stays the leader cell when its character
    // is replaced.
    if (team->getType(cell) == TeamData::Type::Empty)
        team->setType(cell, TeamData::Type::Member);
    team->setChara(cell,
                   user.getChara(mMenuScene->getSelectedCharaIndex(), CharaOwnerType::Player));
    // The flag has to be set before the state change, since it decides whether leaving this screen
    // waits for the request.
    team->setChangeFlag(true);
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::Chara_TeamEdit);
}

bool MenuState_Chara_TeamEdit_CharaInfo::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

void MenuState_Chara_TeamEdit_CharaInfo::afterLoad(const Continuation& continuation) {
    MenuTeamChangeSender::send(mMenuScene, this, continuation);
}
