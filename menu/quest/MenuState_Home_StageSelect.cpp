/*
 * Builds the stage list of the selected area below a header row and answers a tap with the check
 * of whether the stage can start. init works out how many stages appear and whether stamina is
 * halved, and keeps both in members that the row builder and onTouchEnded read later. Row 0 is the
 * header, and stageOfRow turns the other rows into stages for drawing and for taps alike.
 * Main-story areas, category 1, take their marks from the player's progress; other categories take
 * theirs from the event record, which may be absent.
 */
#include "menu/quest/MenuState_Home_StageSelect.h"

#include "app/GameManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestRules.h"
#include "menu/quest/StageButton.h"
#include "menu/quest/StageStartRules.h"
#include "menu/quest/StageStartWindows.h"

#include <cstdio>

namespace {

constexpr float kRowHeight = 104;
constexpr float kGap = 16;
constexpr float kPitch = kRowHeight + kGap;
constexpr float kHeaderX = 64;
constexpr float kButtonX = 192;
constexpr const char* kFont = "scmarugo.ttf";
const engine::Color3B kGrey(127, 127, 127);

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

int32_t categoryOf(int32_t areaID) {
    const AreaData* area = AreaList::getInstance().getData(areaID);
    // An unknown area gets category 0, so it is treated like an area outside the main story.
    return area != nullptr ? area->getCategory() : 0;
}

const UserData::EventStage* eventStageOf(int32_t areaID) {
    const auto& stages = UserData::getInstance().mEventStageMap;
    const auto entry = stages.find(areaID);
    // The pointer leads into the map held by UserData and is good only while that entry stays
    // there; callers look it up anew rather than keep it.
    return entry != stages.end() ? &entry->second : nullptr;
}

void addOneChallengeLabel(StageButton* button) {
    engine::Label* label =
        engine::Label::createWithTTF(text("quest/area/event_one_challenge"), kFont, 18);
    label->setColor(engine::Color3B::YELLOW);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width - 5, size.height - 20);
    label->setName("alertText");
    button->addChild(label);
}

}  // namespace

MenuState_Home_StageSelect* MenuState_Home_StageSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_StageSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_StageSelect::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(scene, text("quest/select_stage")))
        return false;
    scene->createAndAddIndicator();
    // Ended area events are erased before the stamina campaign is looked up further down, so they
    // cannot halve the cost.
    QuestRules::eraseEndedAreaEvents();
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    const int32_t areaID = scene->getSelectedAreaID();
    mAreaStageData = AreaStageData::create(areaID);
    const int32_t stageCount = mAreaStageData->getStageCount();
    const int32_t category = categoryOf(areaID);
    int32_t stagesBefore = 0;
    // Progress in the main story is one running stage count over the areas, so the stages of the
    // earlier areas are added up. For area 3, with 5 stages in area 1 and 6 in area 2,
    // stagesBefore is 11; for area 1 it stays 0.
    if (category == 1) {
        for (int32_t area = 1; area < areaID; ++area)
            stagesBefore += AreaStageData::create(area)->getStageCount();
    }
    mAppearStageCount = StageStartRules::appearCount(
        category, stageCount, UserData::getInstance().getClearedStage(), stagesBefore);
    mStaminaHalf =
        QuestRules::hasStaminaCampaign(areaID, UserData::getInstance().getAreaEventData());

    // One row is added for the header. The callback reads mAreaStageData and mAppearStageCount
    // through this, so both must be set before the call.
    setScrollView(mAppearStageCount + 1, kRowHeight, kGap,
                  [this](engine::Node* container, int row, float topPadding) {
                      buildRow(container, row, topPadding);
                  });
    scene->removeIndicator();
    return true;
}

const StageData* MenuState_Home_StageSelect::stageOfRow(int row) const {
    // The highest stage comes first: with 5 stages shown, row 1 gives position 4 and row 5 gives
    // position 0. Row 0 would give 5, one past the shown stages, so callers keep the header row
    // out.
    return QuestRules::stageAt(mAreaStageData.get(), mAppearStageCount - row);
}

void MenuState_Home_StageSelect::buildRow(engine::Node* container, int row,
                                          float topPadding) const {
    if (row == 0) {
        buildHeader(container, topPadding);
        return;
    }
    const StageData* stage = stageOfRow(row);
    StageButton* button = stage != nullptr ? StageButton::create(stage) : nullptr;
    // A row that cannot be made is logged and left as a gap; the rows after it keep their places
    // because the position depends on the row number.
    if (button == nullptr) {
        engine::log("stage list: row %d could not be made", row);
        return;
    }
    button->setCascadeOpacityEnabled(true);
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Rows hang from the top of the container at a pitch of 120, so row 2 starts 240 below the top
    // padding. The header fills the first of these steps.
    button->setPosition(kButtonX, container->getContentSize().height - topPadding - kPitch * row);
    button->setTag(row);
    container->addChild(button);

    const int32_t stageID = stage->getStageID();
    if (categoryOf(stage->getAreaID()) == 1) {
        const UserData& user = UserData::getInstance();
        button->setIconState(StageStartRules::mainMark(stageID, user.getClearedStage(),
                                                       user.getInt("last_stage_id", 0)));
        // Main-story rows end here, so the grey tint and the one-challenge label are left to event
        // rows.
        return;
    }
    const StageStartRules::EventMark mark =
        StageStartRules::eventMark(stageID, eventStageOf(stage->getAreaID()));
    if (mark.oneChallenge)
        addOneChallengeLabel(button);
    if (mark.grey)
        button->setColor(kGrey);
    button->setIconState(mark.mark);
}

void MenuState_Home_StageSelect::buildHeader(engine::Node* container, float topPadding) const {
    engine::Node* header = engine::Node::create();
    header->setCascadeOpacityEnabled(true);
    header->setPosition(kHeaderX, container->getContentSize().height - topPadding);
    header->setTag(0);
    container->addChild(header);

    if (const AreaData* area =
            AreaList::getInstance().getData(GameManager::getInstance().getSelectedAreaID())) {
        char file[32];
        std::snprintf(file, sizeof file, "di%04d.png", area->getIconID());
        if (engine::Sprite* banner = engine::Sprite::create(file)) {
            banner->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
            banner->setPosition(0, 0);
            header->addChild(banner);
        }
    }
    engine::ui::Scale9Sprite* plate = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_04.png", engine::Rect(17, 17, 22, 22));
    if (plate == nullptr)
        return;
    plate->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    plate->setCascadeOpacityEnabled(true);
    plate->setContentSize(engine::Size(416, kRowHeight));
    // The plate starts at 128 inside a header placed at 64, which makes 192, the same left edge as
    // the stage buttons.
    plate->setPosition(128, 0);
    header->addChild(plate);
    if (const AreaData* area = AreaList::getInstance().getData(mMenuScene->getSelectedAreaID())) {
        engine::Label* name = engine::Label::createWithTTF(
            AreaNameList::getInstance().getName(area->getAreaNameID()), kFont, 30);
        name->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);
        name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        name->setPosition(416 / 2.0f, kRowHeight / 2);
        plate->addChild(name);
    }
}

void MenuState_Home_StageSelect::onTouchEnded(engine::Touch* touch) {
    // Index 0 is the header and a negative index means no row, so neither can start a stage.
    if (mTouchedIndex <= 0)
        return;
    const int32_t areaID = mMenuScene->getSelectedAreaID();
    // The stage pointer taken below belongs to this data, so the data is replaced before the
    // lookup and not again while the pointer is in use.
    mAreaStageData = AreaStageData::create(areaID);
    if (touchedCellUnder(touch) == nullptr)
        return;
    const StageData* stage = stageOfRow(mTouchedIndex);
    if (stage == nullptr)
        return;
    // The halved cost is rounded down, so a stage of 15 costs 7. The flag dates from init and is
    // not worked out again on the tap.
    const int32_t cost = mStaminaHalf ? stage->getStamina() / 2 : stage->getStamina();
    const bool limited = StageStartRules::isCountLimited(categoryOf(areaID), stage->getStageID(),
                                                         eventStageOf(areaID));
    const UserData& user = UserData::getInstance();
    // check decides from the cost, the present and maximum stamina and the challenge limit, and
    // its result goes straight to answer, so this method has no branches for the outcomes.
    StageStartWindows::answer(
        mMenuScene,
        StageStartRules::check(cost, user.getCurrentStamina(), user.getMaxStamina(), limited),
        stage->getStageID(), StageStartWindows::Curtain::DimmedBlocker);
}
