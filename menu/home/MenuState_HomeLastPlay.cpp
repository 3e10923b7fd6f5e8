// The last-play window of the home screen's continue button.

#include "menu/home/MenuState_Home.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/AreaData.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageData.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LastPlayWindowButton.h"
#include "ui/WindowQueue.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kStageFrame = "mui010201_03.png";
constexpr const char* kClearedMark = "mui000101_18.png";
const engine::Color3B kStageNameColour(255, 255, 0);

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

void addSpace(vlt::GroupSprite* group, float size) {
    group->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
}

// Cascading opacity lets a fade on an enclosing node reach everything inside; each nested group
// and label needs it set, or the fade stops at that node.
vlt::GroupSprite* group(vlt::GroupSprite::Alignment alignment) {
    vlt::GroupSprite* node = vlt::GroupSprite::create(alignment);
    node->setCascadeOpacityEnabled(true);
    return node;
}

engine::Label* label(const std::string& string, float size, const engine::Vec2& anchor) {
    engine::Label* node = engine::Label::createWithTTF(string, kFont, size);
    node->setCascadeOpacityEnabled(true);
    node->setAnchorPoint(anchor);
    return node;
}

// The area's display name; "" for an area the area list lacks.
std::string areaName(int32_t areaID) {
    // An ID of 0 or less never reaches the area list. Both that case and an area missing from the
    // list end as an empty string, which the callers test to pick a name line without an area.
    AreaData* area = areaID > 0 ? AreaList::getInstance().getData(areaID) : nullptr;
    return area != nullptr ? AreaNameList::getInstance().getName(area->getAreaNameID()) : "";
}

// The stage's display name, through its row's stage-name ID as every stage screen names it; a
// stage without a row is looked up by its own ID.
std::string stageName(int32_t stageID) {
    // The returned object's own ID tells whether a row was found: only when it equals the ID asked
    // for is the row's stage-name ID used.
    const StageData* stage = StageData::create(stageID);
    const int32_t nameID = stage->getStageID() == stageID ? stage->getStageNameID() : stageID;
    return StageNameList::getInstance().getName(nameID);
}

// One stage's row: its frame picture, then the cleared mark (when cleared) over the name line.
vlt::GroupSprite* stageRow(const std::string& nameLine, bool cleared) {
    // A missing picture is only logged; the row is still built with its gap and name line.
    vlt::GroupSprite* row = group(vlt::GroupSprite::ROW_BOTTOM);
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kStageFrame)) {
        frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        frame->setCascadeOpacityEnabled(true);
        row->addSprite(frame, engine::Vec2::ZERO);
    } else {
        engine::log("MenuState_Home: no stage frame picture");
    }
    addSpace(row, 20);
    vlt::GroupSprite* name = group(vlt::GroupSprite::COLUMN_CENTER);
    if (cleared) {
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kClearedMark)) {
            mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            mark->setName(MenuState_Home::kClearedMarkName);
            mark->setCascadeOpacityEnabled(true);
            name->addSprite(mark, engine::Vec2::ZERO);
        } else {
            engine::log("MenuState_Home: no cleared mark picture");
        }
    }
    // Added with or without the mark, so an uncleared stage's name has the same gap above it.
    addSpace(name, 10);
    engine::Label* line = label(nameLine, 22, engine::Vec2::ANCHOR_MIDDLE);
    line->setColor(kStageNameColour);
    name->addSprite(line, engine::Vec2::ZERO);
    row->addSprite(name, engine::Vec2::ZERO);
    return row;
}

// Gives the gold button's level back, once however often it is asked.
void giveBackButtonLevel(const std::shared_ptr<bool>& held) {
    // The shared flag makes this run once: the close button's callback and startLastPlayStage hold
    // the same bool, and the first to arrive sets it to false. A second popBack would take a level
    // that this window did not push. A null pointer means that no window has set the flag yet.
    if (held == nullptr || !*held)
        return;
    *held = false;
    GZOrderManager::getInstance().popBack();
}

}  // namespace

// Builds the window from the inside out: a left-aligned column of stage rows, a centred column
// around it that adds the gold button, then the alert window, which goes into the window queue at
// the middle of the screen.
void MenuState_Home::openLastPlayWindow() {
    const UserData& user = UserData::getInstance();
    // Kept in a member because startLastPlayStage reads it when the gold button is pressed, so the
    // button acts on the same stages that the window shows.
    mLastPlayStages =
        LastPlayStageFinder::find(user.getInt("last_stage_id", 0), user.getClearedStage());
    const LastPlayStageFinder::Stages& stages = mLastPlayStages;

    vlt::GroupSprite* inner = group(vlt::GroupSprite::COLUMN_LEFT);
    inner->addSprite(label(text("menu/home/last_play_stage"), 20, engine::Vec2::ANCHOR_MIDDLE_LEFT),
                     engine::Vec2::ZERO);
    addSpace(inner, 20);
    // Without an area the line shows the stage name alone.
    const std::string lastArea = areaName(stages.areaOfLast);
    const std::string lastStage = stageName(stages.last);
    // A stage counts as cleared when its ID is not above the highest cleared one: with 12 cleared,
    // stage 12 gets the mark and stage 13 does not.
    inner->addSprite(stageRow(lastArea.empty() ? lastStage : lastArea + " " + lastStage,
                              stages.last <= stages.cleared),
                     engine::Vec2::ZERO);
    addSpace(inner, 30);
    // The next stage is shown only if it is at most one past the cleared one. With 12 cleared,
    // stage 13 appears without a mark and stage 8 with one, while stage 14 leaves the whole
    // section out.
    if (stages.next <= stages.cleared + 1) {
        inner->addSprite(label(text("menu/home/next_stage"), 20, engine::Vec2::ANCHOR_MIDDLE_LEFT),
                         engine::Vec2::ZERO);
        addSpace(inner, 20);
        const std::string nextArea = areaName(stages.areaOfNext);
        const std::string nextStage = stageName(stages.next);
        const std::string nameLine =
            nextArea.empty() ? nextStage
                             : vlt::StringUtils::format(text("menu/home/next_stage_name"),
                                                        {nextArea, nextStage});
        inner->addSprite(stageRow(nameLine, stages.next <= stages.cleared), engine::Vec2::ZERO);
        addSpace(inner, 30);
    }

    vlt::GroupSprite* outer = group(vlt::GroupSprite::COLUMN_CENTER);
    outer->addSprite(inner, engine::Vec2::ZERO);
    addSpace(outer, 25);

    GZOrderManager& levels = GZOrderManager::getInstance();
    // The window's level is pushed first and the button's second, so they must be popped in the
    // reverse order.
    const float z = levels.pushBack();
    const float buttonLevel = levels.pushBack();
    // The gold button's level goes back once, when the window closes by either button.
    auto held = std::make_shared<bool>(true);
    mLastPlayButtonLevel = held;
    // Captures the shared flag and not this screen, so it can still run after the screen has gone.
    auto giveBack = [held] { giveBackButtonLevel(held); };
    // True when the last stage is still uncleared: last 13 with 12 cleared offers another try at
    // 13, last 12 with 12 cleared offers the next stage. startLastPlayStage makes the same
    // comparison, so the two must change together.
    const bool replay = stages.last > stages.cleared;
    LastPlayWindowButton* gold = LastPlayWindowButton::create(
        text(replay ? "menu/home/to_challenge_again" : "menu/home/to_challenge"), buttonLevel,
        [this] { startLastPlayStage(); });
    if (gold != nullptr)
        outer->addSprite(gold, engine::Vec2::ZERO);

    // The window's only own button is the close button; the gold one sits in the contents and has
    // its own callback. The button's level goes back through the callback handed to
    // closeAllWindows.
    AlertWindow* window = AlertWindow::create(
        outer, {text("close")}, z,
        [giveBack](WindowBase*, int) { WindowQueue::getInstance().closeAllWindows(giveBack); });
    if (window == nullptr) {
        engine::log("MenuState_Home: the last-play window could not be made");
        // No window will ever run the callback, so both levels go back here, the button's first
        // because it was pushed last.
        giveBack();
        levels.popBack();
        return;
    }
    window->setDisablerFlag(true);
    window->setDisablerGlobalZOrder(z);
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, mMenuScene,
                                   engine::Vec2(size.width / 2, size.height / 2));
}

// Reached from the gold button. Whichever branch is taken, the window is closed at the end and the
// button's level goes back with it.
void MenuState_Home::startLastPlayStage() {
    SoundManager::getInstance().playEffect("mn_m00");
    const UserData& user = UserData::getInstance();
    const LastPlayStageFinder::Stages& stages = mLastPlayStages;
    // A box that is exactly full still passes: 50 characters in a box of 50 go on, 51 bring up the
    // warning instead of the stage list.
    if (user.getCharaCount(CharaOwnerType::Player) > user.getCharaBoxSize()) {
        mMenuScene->createBoxMaxAlertWindow();
    } else {
        // A cleared last stage leads to the next stage's area, an uncleared one back to its own:
        // last 12 with 12 cleared uses areaOfNext, last 13 uses areaOfLast.
        const int32_t area = stages.last <= stages.cleared ? stages.areaOfNext : stages.areaOfLast;
        if (area > 0) {
            // The area is set in both the game manager and the scene before the state change, so
            // that it is in place when the stage list opens.
            GameManager::getInstance().setSelectedAreaID(area);
            mMenuScene->setSelectedAreaID(area);
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_StageSelect);
        } else {
            engine::log("MenuState_Home: no area for the stage to play, nothing to open");
        }
    }
    // Copied to a local so that the callback holds the flag itself and does not reach through this
    // screen, which the state change above may have replaced by then.
    std::shared_ptr<bool> held = mLastPlayButtonLevel;
    WindowQueue::getInstance().closeCurrentWindow([held] { giveBackButtonLevel(held); });
}
