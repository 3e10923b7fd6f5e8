/*
 * Builds the strip at the top of the battle and runs the pause menu with its way out of the quest.
 * The menu consists of a dark curtain and a column of buttons, both held in members; a set curtain
 * pointer also marks the menu as open. Retiring hides the column, asks for confirmation, fades to
 * black, sends the give-up request and polls for its answer before the menu scene takes over.
 * Refusing shows the same column again.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/BattleMenuButton.h"
#include "battle/BattleWindow.h"
#include "data/AreaData.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageNameList.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/NumberSprite.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/MyButton.h"
#include "ui/WindowQueue.h"

#include <cstdio>

namespace {

// The three levels stack: the pause curtain at 133 covers the header at 132, and the column at
// 133.6 stays visible above the curtain.
constexpr float kHeaderLevel = 132;
constexpr float kPauseLevel = 133;
constexpr float kPauseColumnLevel = 133.6f;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Hands the node back so that a call can sit inside addChild. The node must not be null, so
// callers check sprites that may fail to load first.
engine::Node* placed(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& position,
                     float level) {
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setGlobalZOrder(level);
    return node;
}

// An icon and, right-aligned at numberPosition, a counter of the value.
void addCounter(engine::Node* header, const char* iconFrame, const engine::Vec2& iconPosition,
                int value, int counterTag, const engine::Vec2& numberPosition) {
    // A missing icon frame costs just the icon; the counter is still added.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame))
        header->addChild(
            placed(icon, engine::Vec2::ANCHOR_MIDDLE_LEFT, iconPosition, kHeaderLevel));
    vlt::NumberSprite* counter = vlt::NumberSprite::create(value, "gf010301_%02d.png", 0);
    counter->setScale(0.7f);
    // The tag is what lets the counter be found under the header later, when its value changes.
    counter->setTag(counterTag);
    header->addChild(
        placed(counter, engine::Vec2::ANCHOR_MIDDLE_RIGHT, numberPosition, kHeaderLevel));
}

vlt::ColorButton* blackCurtain(int opacity) {
    const engine::Size size = GameManager::getInstance().getSize();
    vlt::ColorButton* curtain = vlt::ColorButton::create(size, engine::Color3B::BLACK, opacity);
    curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    curtain->setPosition(engine::Vec2::ZERO);
    curtain->setGlobalZOrder(kPauseLevel);
    return curtain;
}

}  // namespace

void BattleScene::createAndAddMenuButton() {
    engine::Node* header = engine::Node::create();
    header->setTag(kHeaderTag);
    header->setGlobalZOrder(kHeaderLevel);
    addChild(header);

    // The tutorial gets no pause button, so it cannot be left through this menu.
    if (!mTutorialFlag) {
        MyButton* pause = MyButton::createWithSpriteFrameName("ui010802_01.png", 88);
        if (pause != nullptr) {
            pause->setName("BattleScene/pause");
            pause->addClickEventListener([this](engine::Ref*) { openPauseMenu(); });
            header->addChild(
                placed(pause, engine::Vec2::ANCHOR_TOP_LEFT, PointFM(50, 7), kHeaderLevel));
        }
    }
    // The counters start from the game manager's values, not from 0, so drops and coins already
    // gained show at once.
    GameManager& game = GameManager::getInstance();
    addCounter(header, "ui011002_01.png", PointFM(187, 24), game.getBattleMonsterRarityCount(),
               kDropCounterTag, PointFM(270, 28));
    addCounter(header, "ui011001_01.png", PointFM(442, 28), game.getBattleCoin(), kCoinCounterTag,
               PointFM(675, 28));
}

void BattleScene::openPauseMenu() {
    // Pausing works in the Ready state alone, and a second press while the menu is up does
    // nothing.
    if (mState != State::Ready || mPauseCurtain != nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m00");

    // 127 of 255 is about half, so the battle stays visible behind the menu.
    mPauseCurtain = blackCurtain(127);
    mPauseCurtain->setName("BattleScene/pause_curtain");
    addChild(mPauseCurtain);

    const int32_t areaID = GameManager::getInstance().getSelectedAreaID();
    const AreaData* area = AreaList::getInstance().getData(areaID);
    engine::Node* plate = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::create([&] {
        char name[32];
        // The ID is padded to four digits: 12 becomes di0012.png. An unknown area falls back to 0
        // and di0000.png.
        std::snprintf(name, sizeof name, "di%04d.png",
                      static_cast<int>(area != nullptr ? area->getIconID() : 0));
        return std::string(name);
    }());
    // Without an icon the size is zero, and the two text lines move left to x = 40 instead of
    // leaving a gap.
    const engine::Size iconSize = icon != nullptr ? icon->getContentSize() : engine::Size::ZERO;
    plate->setContentSize(engine::Size(496, iconSize.height));
    if (icon != nullptr)
        plate->addChild(
            placed(icon, engine::Vec2::ANCHOR_BOTTOM_LEFT, engine::Vec2::ZERO, kPauseColumnLevel));
    const std::string areaName =
        area != nullptr ? AreaNameList::getInstance().getName(area->getAreaNameID()) : "";
    plate->addChild(placed(engine::Label::createWithTTF(areaName, "scmarugo.ttf", 30),
                           engine::Vec2::ANCHOR_BOTTOM_LEFT,
                           engine::Vec2(iconSize.width + 40, iconSize.height / 2 + 10),
                           kPauseColumnLevel));
    char stageLine[256];
    // mBattleNumber counts from 0, hence the plus one: the first of three battles shows 1/3. A
    // line too long for the buffer is cut, not overrun.
    std::snprintf(stageLine, sizeof stageLine, "%s %d/%d",
                  StageNameList::getInstance().getName(mStageData->getStageNameID()).c_str(),
                  static_cast<int>(mBattleNumber + 1), static_cast<int>(mEnemyPopDataList.size()));
    plate->addChild(placed(
        engine::Label::createWithTTF(stageLine, "scmarugo.ttf", 30), engine::Vec2::ANCHOR_TOP_LEFT,
        engine::Vec2(iconSize.width + 40, iconSize.height / 2 - 10), kPauseColumnLevel));

    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setName("BattleScene/pause_menu");
    column->addSprite(plate, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(48), engine::Vec2::ZERO);
    column->addSprite(
        BattleMenuButton::create(text("battle/window/retire"), [this] { confirmRetire(); }),
        engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(48), engine::Vec2::ZERO);
    column->addSprite(BattleMenuButton::create(text("battle/window/resume"),
                                               [this] {
                                                   // The sound belongs to the button, so closePauseMenu
                                                   // itself is silent.
                                                   SoundManager::getInstance().playEffect("mn_m00");
                                                   closePauseMenu();
                                               }),
                      engine::Vec2::ZERO);
    const engine::Size size = GameManager::getInstance().getSize();
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    column->setGlobalZOrder(kPauseColumnLevel);
    // Kept so that confirmRetire can hide and show the column and closePauseMenu can remove it.
    mPauseColumn = column;
    addChild(column);
}

void BattleScene::closePauseMenu() {
    if (mPauseCurtain != nullptr)
        mPauseCurtain->removeFromParent();
    if (mPauseColumn != nullptr)
        mPauseColumn->removeFromParent();
    // The removed nodes may be gone by now. Clearing the pointers avoids their reuse and lets
    // openPauseMenu open the menu again.
    mPauseCurtain = nullptr;
    mPauseColumn = nullptr;
}

void BattleScene::confirmRetire() {
    SoundManager::getInstance().playEffect("mn_m00");
    // Hidden, not removed, so that "no" can bring it back. After "yes" it has to stay hidden,
    // since its level lies above the black curtain of retire.
    mPauseColumn->setVisible(false);
    const float z = GZOrderManager::getInstance().pushBack();
    BattleWindow* window = BattleWindow::create(
        text("battle/window/retire/title"), text("battle/window/retire/message"),
        {text("yes"), text("no")}, z, [this](WindowBase*, int index) {
            if (index == 0) {
                WindowQueue::getInstance().closeCurrentWindow([this] { retire(); });
            } else if (index == 1) {
                WindowQueue::getInstance().closeCurrentWindow([this] {
                    // This runs after the window has closed, later than the press, so the column
                    // is checked again.
                    if (mPauseColumn != nullptr)
                        mPauseColumn->setVisible(true);
                });
            }
        });
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, this, engine::Vec2(size.width / 2, size.height / 2));
}

void BattleScene::retire() {
    // A second curtain over the half-dark one. It starts clear and turns black within a second;
    // the request is sent after that.
    vlt::ColorButton* fade = blackCurtain(0);
    fade->setName("BattleScene/retire_curtain");
    addChild(fade);
    fade->runAction(engine::Sequence::create(
        engine::FadeTo::create(1.0f, 255), engine::CallFunc::create([this] {
            createAndAddIndicator();
            GameManager::getInstance().sendRequest("give_up_quest", json11::Json::object{});
            // Polls by name: after an out-of-step code the answer held may be the repair
            // login's, which is not this give-up's to take.
            addChild(vlt::Task::create([this](vlt::Task* task, float) {
                json11::Json answer;
                // Until the answer is there with code 0 the task stays on the scene and tries
                // again on its next run.
                if (!takeAnswer("give_up_quest", answer))
                    return;
                GameManager& game = GameManager::getInstance();
                // Merged before the menu scene is created, so that the menu reads the data as it
                // is after giving up.
                game.updateData(answer);
                removeIndicator();
                game.nextRequest();
                release();
                engine::Director::getInstance()->replaceScene(
                    MenuScene::createScene(MenuScene::Flag::FromQuestAbandon));
                task->removeFromParent();
            }));
        }),
        nullptr));
}
