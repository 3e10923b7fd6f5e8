/*
 * Turns the player's count of cleared stages into a scroll list of area cells, and a tap on a cell
 * into a change of screen. init counts the open areas, then hands setScrollView a callback that
 * makes a cell and its badge from a row index. onTouchEnded maps the touched index back to an area
 * with the same subtraction, so the two must change together. mAreaCount carries the count from
 * one to the other and has to be set before a tap is handled.
 */
#include "menu/quest/MenuState_Home_AreaSelect.h"

#include "app/SoundManager.h"
#include "data/AreaStageData.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"

namespace {

constexpr float kCellHeight = 120;
constexpr float kGap = 16;
constexpr float kBadgeInset = 5;

int32_t stageCountOf(int32_t areaID) {
    return AreaStageData::create(areaID)->getStageCount();
}

}  // namespace

MenuState_Home_AreaSelect* MenuState_Home_AreaSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_AreaSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_AreaSelect::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(
            scene, vlt::LocalizeString::getInstance()->get("quest/select_area")))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    const int32_t progress = UserData::getInstance().getClearedStage();
    mAreaCount = QuestRules::countAreas(progress, stageCountOf);
    const std::vector<int32_t> cumulative =
        QuestRules::cumulativeStageCounts(mAreaCount, stageCountOf);
    // The callback captures copies of the count and the stage totals, so it reads no member of the
    // screen.
    const int32_t areaCount = mAreaCount;
    setScrollView(areaCount, kCellHeight, kGap,
                  [areaCount, cumulative](engine::Node* container, int index, float topPadding) {
                      // Row 0 is the highest area ID. With 5 areas, row 0 gives area 5 and
                      // cumulative[4], and row 4 gives area 1 and cumulative[0]; IDs start at 1,
                      // hence the minus one below.
                      const int32_t areaID = areaCount - index;
                      engine::Node* frame = QuestListCell::createAreaCell(
                          container, index, topPadding, areaID, QuestListCell::CampaignTime::Shown);
                      if (frame == nullptr)
                          return;
                      const UserData& user = UserData::getInstance();
                      const QuestRules::Badge badge = QuestRules::areaBadge(
                          user.getClearedStage(), cumulative[static_cast<size_t>(areaID - 1)],
                          user.getInt("last_stage_id", 0));
                      if (engine::Node* mark = QuestListCell::createBadge(badge)) {
                          mark->setPosition(0, frame->getContentSize().height - kBadgeInset);
                          frame->addChild(mark);
                      }
                  });
    return true;
}

void MenuState_Home_AreaSelect::onTouchEnded(engine::Touch* touch) {
    if (touchedCellUnder(touch) == nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    const int32_t areaID = mAreaCount - mTouchedIndex;
    QuestListCell::selectArea(mMenuScene, areaID, MenuState::Home_StageSelect);
}

std::string MenuState_Home_AreaSelect::getTimeString(int seconds) {
    return QuestRules::getTimeString(seconds);
}
