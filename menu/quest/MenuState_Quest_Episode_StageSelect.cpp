/*
 * Shows the selected episode's stages as a scrolling column under its banner and starts the one
 * that is tapped. init works out how many stages appear and sizes the container for them, and
 * addRows fills it from the highest position down. Each button's tag is its row number, which
 * onTouchEnded turns back into a stage position with the same mAppearStageCount; the two
 * conversions have to stay in step. Whether a stage may start is decided anew on each tap and
 * answered by StageStartWindows.
 */
#include "menu/quest/MenuState_Quest_Episode_StageSelect.h"

#include "data/AreaStageData.h"
#include "data/EpisodeData.h"
#include "data/EpisodeList.h"
#include "data/StageData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"
#include "menu/quest/StageButton.h"
#include "menu/quest/StageStartRules.h"
#include "menu/quest/StageStartWindows.h"
#include "ui/MyScrollView.h"

#include <vector>

namespace {

constexpr float kTopMargin = 24;
constexpr float kBannerHeight = 168;
constexpr float kGap = 16;
constexpr float kRowHeight = 104;
constexpr float kBottomMargin = 8;
// From one row's top to the next: 104 + 16 = 120.
constexpr float kPitch = kRowHeight + kGap;
constexpr float kWidth = 720;
constexpr float kBannerX = 70;
constexpr float kButtonX = 214;
constexpr float kScrollBarX = 648;
constexpr float kScrollBarTop = 80;
// Negative, so that it cannot be taken for a row, as rows are numbered from 1.
constexpr int kBannerTag = -1;

const EpisodeData* selectedEpisode(const MenuScene* scene) {
    return EpisodeList::getInstance().getDataFromAreaID(scene->getSelectedAreaID());
}

// Returns a copy, empty for an area without an entry, and adds nothing to the user's data.
std::vector<int32_t> clearedStages(int32_t areaID) {
    const auto& episodes = UserData::getInstance().mEpisodeMap;
    const auto entry = episodes.find(areaID);
    return entry != episodes.end() ? entry->second.clear_stage : std::vector<int32_t>{};
}

}  // namespace

MenuState_Quest_Episode_StageSelect* MenuState_Quest_Episode_StageSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Quest_Episode_StageSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Quest_Episode_StageSelect::init(MenuScene* scene) {
    if (!MenuStateBase_ScrollView::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* title = scene->createAndAddTitleWindow("ステージ選択");
    // The title lies over the top of the list, so its height is added to the container and
    // everything below starts that much lower.
    const float titleHeight = title != nullptr ? title->getContentSize().height : 0;

    const EpisodeData* episode = selectedEpisode(scene);
    if (episode == nullptr)
        engine::log("episode stage list: area %d has no episode", scene->getSelectedAreaID());
    const AreaStageData* stages =
        episode != nullptr ? AreaStageData::create(episode->getAreaID()) : nullptr;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    // Has to be set before addRows and kept as it is afterwards, since both the rows and the taps
    // count back from it.
    mAppearStageCount = episode != nullptr
                            ? StageStartRules::episodeAppearCount(
                                  static_cast<int32_t>(clearedStages(episode->getAreaID()).size()),
                                  episode->getImplementedID(), stages->getStageCount())
                            : 0;
    const float n = static_cast<float>(mAppearStageCount);
    // Three rows give 24 + 168 + 16 + 312 + 32 + 8 = 560 plus the title. With no rows, (n - 1) *
    // kGap is -16 and cancels the gap under the banner, which leaves 200.
    const float height = kTopMargin + kBannerHeight + kGap + n * kRowHeight + (n - 1) * kGap +
                         kBottomMargin + titleHeight;
    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setContentSize(engine::Size(kWidth, height));
    if (episode != nullptr) {
        if (engine::Sprite* banner = QuestListCell::createEpisodeBanner(episode->getEpsodeID())) {
            banner->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
            banner->setCascadeOpacityEnabled(true);
            banner->setPosition(kBannerX, height - kTopMargin - titleHeight);
            banner->setTag(kBannerTag);
            container->addChild(banner);
        }
        addRows(container, episode, stages, titleHeight);
    }

    const float contentsHeight = contents->getContentSize().height;
    MyScrollView* view = MyScrollView::create(engine::Size(kWidth, contentsHeight), container,
                                              MyScrollView::VERTICAL);
    if (view == nullptr)
        return false;
    setScrollBar(view, kScrollBarX, kScrollBarTop, kBottomMargin);
    view->setCascadeOpacityEnabled(true);
    view->setPosition(0, 2 - contentsHeight);
    view->setTag(MenuScene::kScrollViewTag);
    // Scrolling drops the pressed row, so letting go after a drag does not start a stage.
    view->setDidScrollCallback([this](MyScrollView*) { mTouchedIndex = -1; });
    contents->addChild(view);
    return true;
}

void MenuState_Quest_Episode_StageSelect::addRows(engine::Node* container,
                                                  const EpisodeData* episode,
                                                  const AreaStageData* stages,
                                                  float titleHeight) const {
    const float height = container->getContentSize().height;
    const std::vector<int32_t> cleared = clearedStages(episode->getAreaID());
    const int32_t implementedID = episode->getImplementedID();
    for (int32_t row = 1; row <= mAppearStageCount; ++row) {
        // The highest position comes first: of three stages, row 1 shows position 2 and row 3
        // position 0.
        const int32_t position = mAppearStageCount - row;
        const StageData* stage = QuestRules::stageAt(stages, position);
        StageButton* button = stage != nullptr ? StageButton::create(stage) : nullptr;
        if (button == nullptr) {
            engine::log("episode stage list: row %d could not be made", row);
            // A row that cannot be made leaves a gap; the others keep their places and tags, so
            // their taps still find the right stage.
            continue;
        }
        button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        button->setCascadeOpacityEnabled(true);
        button->setCascadeColorEnabled(true);
        // Checked with three rows and no title: the container is 560 high and row 3 has its top at
        // 560 - 208 - 240 = 112. With its height of 104 it ends at 8, the bottom margin.
        button->setPosition(kButtonX, height - titleHeight - kTopMargin - kBannerHeight - kGap -
                                          static_cast<float>(row - 1) * kPitch);
        button->setTag(row);
        container->addChild(button);
        const StageButton::IconState mark =
            StageStartRules::episodeMark(position, stage->getStageID(), implementedID, cleared);
        button->setIconState(mark);
        // A stage that cannot be played yet shows no stamina cost.
        if (mark == StageButton::IconState::NotPlayable)
            button->hideStamina(true);
    }
}

bool MenuState_Quest_Episode_StageSelect::onTouchBegan(engine::Touch* touch) {
    // Takes the first child whose box holds the point. Boxes are in the container's coordinates,
    // so the point has to be as well. The banner is a child too and can be returned.
    const auto childAt = [](engine::Node* container, const engine::Vec2& point) -> engine::Node* {
        for (engine::Node* child : container->getChildren()) {
            if (child->getBoundingBox().containsPoint(point))
                return child;
        }
        return nullptr;
    };
    return pressListCell(touch, childAt, nullptr);
}

void MenuState_Quest_Episode_StageSelect::onTouchEnded(engine::Touch* touch) {
    // Below 0 means the banner or a press dropped by scrolling. This has to come before the index
    // is used for a position.
    if (mTouchedIndex < 0 || touchedCellUnder(touch) == nullptr)
        return;
    const EpisodeData* episode = selectedEpisode(mMenuScene);
    if (episode == nullptr)
        return;
    // The reverse of the step in addRows: with three stages, tag 1 gives position 2.
    const int32_t position = mAppearStageCount - mTouchedIndex;
    const StageData* stage =
        QuestRules::stageAt(AreaStageData::create(episode->getAreaID()), position);
    if (stage == nullptr)
        return;
    // The cost the button shows, so that the figure, its grey look and the check agree.
    const int32_t cost = QuestRules::staminaCostOf(*stage);
    const UserData& user = UserData::getInstance();
    // Position and implemented ID are the values addRows passes to episodeMark for the same row.
    // Stamina is read at the tap, not when the list was built.
    const StageStartRules::Start start = StageStartRules::checkEpisode(
        cost, user.getCurrentStamina(), user.getMaxStamina(),
        StageStartRules::isNotPlayable(position, episode->getImplementedID()));
    StageStartWindows::answer(mMenuScene, start, stage->getStageID(),
                              StageStartWindows::Curtain::OwnCurtain,
                              episode->getNotImplementedText());
}
