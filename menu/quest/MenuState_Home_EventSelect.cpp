/*
 * Lists the areas that have an event stage and keeps a countdown running on their cells. init
 * erases ended stages, sorts the remaining area IDs into mAreaIDs and builds the cells from a copy
 * of that list, so a row index means the same area in the cell callback and in onTouchEnded. The
 * time left is looked up anew by area ID on each tick and again on a tap, so a stage that ends
 * while the list is open is turned away.
 */
#include "menu/quest/MenuState_Home_EventSelect.h"

#include "app/SoundManager.h"
#include "data/AreaStageData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"

namespace {

constexpr float kCellHeight = 120;
constexpr float kGap = 16;
constexpr float kBadgeInset = 5;
const engine::Color3B kEndedTint(127, 127, 127);

// The time left of the area's event stage now; a missing record counts as ended.
int64_t remainingSeconds(int32_t areaID) {
    const auto& stages = UserData::getInstance().mEventStageMap;
    const auto entry = stages.find(areaID);
    // The -1 falls under both the countdown's test for less than 1 and the tap's test for 0 or
    // less, so an erased record acts like an ended one.
    return entry != stages.end() ? entry->second.getRemainingSeconds() : -1;
}

void addRemainingTime(engine::Node* frame, int32_t areaID) {
    engine::Label* time = QuestListCell::createRemainingTimeLabel(frame, remainingSeconds(areaID));
    time->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    frame->addChild(time);
    QuestListCell::tickEveryFrame(time, [frame, time, areaID] {
        const int64_t left = remainingSeconds(areaID);
        // The text is set before the removal, so the label is not touched after the child of that
        // name has left the frame. With 1 second left the cell stays as it is; at 0 it loses that
        // child and turns grey.
        time->setString(QuestListCell::timeText(left));
        if (left < 1) {
            frame->removeChildByName(QuestListCell::kRemainingTimeName);
            frame->setColor(kEndedTint);
        }
    });
}

}  // namespace

MenuState_Home_EventSelect* MenuState_Home_EventSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_EventSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_EventSelect::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(
            scene, vlt::LocalizeString::getInstance()->get("quest/select_area")))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    // Erasing has to come before the loop below, or ended areas would be listed.
    QuestRules::eraseEndedEventStages();
    mAreaIDs.clear();
    for (const auto& [areaID, stage] : UserData::getInstance().getEventStageData())
        mAreaIDs.push_back(areaID);
    QuestRules::sortEventAreas(mAreaIDs, QuestRules::areaPriority);

    const std::vector<int32_t> areaIDs = mAreaIDs;
    setScrollView(static_cast<int>(areaIDs.size()), kCellHeight, kGap,
                  [areaIDs](engine::Node* container, int index, float topPadding) {
                      const int32_t areaID = areaIDs[static_cast<size_t>(index)];
                      engine::Node* frame =
                          QuestListCell::createAreaCell(container, index, topPadding, areaID,
                                                        QuestListCell::CampaignTime::NotShown);
                      if (frame == nullptr)
                          return;
                      addRemainingTime(frame, areaID);

                      const auto& stages = UserData::getInstance().mEventStageMap;
                      // The record is searched for without assuming a hit; an area that has none
                      // gets no badge.
                      const auto stage = stages.find(areaID);
                      const QuestRules::Badge badge =
                          stage != stages.end()
                              ? QuestRules::eventBadge(
                                    stage->second, AreaStageData::create(areaID)->getStageCount())
                              : QuestRules::Badge::None;
                      if (engine::Node* mark = QuestListCell::createBadge(badge)) {
                          mark->setPosition(0, frame->getContentSize().height - kBadgeInset);
                          frame->addChild(mark);
                      }
                  });
    return true;
}

void MenuState_Home_EventSelect::onTouchEnded(engine::Touch* touch) {
    if (touchedCellUnder(touch) == nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    const int32_t areaID = mAreaIDs[static_cast<size_t>(mTouchedIndex)];
    // The row stays in the list after its time is up, so the tap is checked here; the sound has
    // played by then.
    if (remainingSeconds(areaID) <= 0)
        return;
    QuestListCell::selectArea(mMenuScene, areaID, MenuState::Home_StageSelect);
}

std::string MenuState_Home_EventSelect::getTimeString(int seconds) {
    return QuestRules::getTimeString(seconds);
}
