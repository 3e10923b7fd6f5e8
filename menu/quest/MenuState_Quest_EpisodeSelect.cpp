/*
 * Lists the episodes as banners in a scroll view and leads from a tap to the episode page. init
 * sorts the area IDs by episode priority, and the scroll view has its cells built from a copy of
 * that list. A banner's index in the list is also its tag, and onTouchEnded uses the touched index
 * to find the area in mAreaIDs, so both lists must keep the same order.
 */
#include "menu/quest/MenuState_Quest_EpisodeSelect.h"

#include "app/SoundManager.h"
#include "data/AreaList.h"
#include "data/AreaStageData.h"
#include "data/EpisodeList.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"

#include <cstdio>

namespace {

constexpr float kCellHeight = 168;
constexpr float kGap = 20;
constexpr float kBannerX = 70;
constexpr float kBannerWidth = 580;
constexpr float kMarkInset = 5;
const engine::Color3B kComingSoonTint(100, 100, 100);

// An area without an episode sorts with priority 0.
int32_t episodePriority(int32_t areaID) {
    const EpisodeData* episode = EpisodeList::getInstance().getDataFromAreaID(areaID);
    return episode != nullptr ? episode->getPriority() : 0;
}

// The episode's banner picture; without it an empty node of the banner's size stands in, so
// that the cell can still be hit and carry its marks.
engine::Node* createBanner(int32_t episodeID) {
    if (engine::Sprite* banner = QuestListCell::createEpisodeBanner(episodeID))
        return banner;
    engine::Node* empty = engine::Node::create();
    empty->setContentSize(engine::Size(kBannerWidth, kCellHeight));
    return empty;
}

// Adds one cell to the container. An area without an episode leaves its place empty, and the other
// banners stay where they are because each position comes from the index alone.
void buildBanner(engine::Node* container, int index, float topPadding, int32_t areaID) {
    const EpisodeData* episode = EpisodeList::getInstance().getDataFromAreaID(areaID);
    if (episode == nullptr)
        return;
    engine::Node* banner = createBanner(episode->getEpsodeID());
    banner->setCascadeOpacityEnabled(true);
    banner->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Measured down from the container's top edge in steps of 168 + 20 = 188: index 2 starts 376
    // below the top padding.
    banner->setPosition(
        kBannerX, container->getContentSize().height - topPadding - index * (kCellHeight + kGap));
    banner->setTag(index);
    container->addChild(banner);
    const float markY = banner->getContentSize().height - kMarkInset;

    if (QuestRules::isComingSoon(areaID)) {
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("mui000101_34.png")) {
            mark->setCascadeOpacityEnabled(true);
            mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
            mark->setPosition(0, markY);
            banner->addChild(mark);
        }
        // Dimmed even when the mark's picture is missing. The return below keeps the progress
        // badge off an episode that is not open.
        banner->setColor(kComingSoonTint);
        return;
    }
    UserData& user = UserData::getInstance();
    // The badge is chosen from the area's stage count, the number of stages cleared and the
    // episode's implemented ID.
    const QuestRules::Badge badge =
        QuestRules::episodeBadge(AreaStageData::create(areaID)->getStageCount(),
                                 static_cast<int32_t>(user.mEpisodeMap[areaID].clear_stage.size()),
                                 episode->getImplementedID());
    if (engine::Node* mark = QuestListCell::createBadge(badge)) {
        mark->setPosition(0, markY);
        banner->addChild(mark);
    }
}

}  // namespace

MenuState_Quest_EpisodeSelect* MenuState_Quest_EpisodeSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Quest_EpisodeSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Quest_EpisodeSelect::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(
            scene, vlt::LocalizeString::getInstance()->get("quest/select_episode")))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    mAreaIDs.clear();
    // The list is rebuilt in data order first; sortEpisodes then asks episodePriority for the rank
    // of each area.
    for (const EpisodeData* episode : EpisodeList::getInstance().getDataList())
        mAreaIDs.push_back(episode->getAreaID());
    QuestRules::sortEpisodes(mAreaIDs, episodePriority);

    const std::vector<int32_t> areaIDs = mAreaIDs;
    // The builder keeps its own copy of the IDs and so does not depend on the screen. The quantity
    // has to match the list's length, as each index is used without a range check.
    setScrollView(EpisodeList::getInstance().getDataQuantity(), kCellHeight, kGap,
                  [areaIDs](engine::Node* container, int index, float topPadding) {
                      buildBanner(container, index, topPadding,
                                  areaIDs[static_cast<size_t>(index)]);
                  });
    return true;
}

void MenuState_Quest_EpisodeSelect::onTouchEnded(engine::Touch* touch) {
    if (touchedCellUnder(touch) == nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    // Coming-soon episodes are not held back here; the episode page opens for them with its start
    // button disabled.
    const int32_t areaID = mAreaIDs[static_cast<size_t>(mTouchedIndex)];
    QuestListCell::selectArea(mMenuScene, areaID, MenuState::Quest_EpisodeSelectConfirmation);
}
