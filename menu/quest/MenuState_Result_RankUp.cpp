/*
 * Builds one centred column of two groups, the rank text above and the gains below, which the base
 * class receives as first and second part. The gains come from comparing the ranks before and
 * after the battle in the rank table, which is read while the screen is built. The column lays the
 * groups out first, and init then shifts them aside from the places they got.
 */
#include "menu/quest/MenuState_Result_RankUp.h"

#include "app/GameManager.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/quest/ResultPanel.h"
#include "menu/quest/ResultRules.h"

namespace {

constexpr float kColumnFromTop = 370;
constexpr float kGroupGap = 40;
constexpr float kLineGap = 20;

// Copies the whole table into plain rows in file order, leaving the search for the two ranks to
// findRanks.
std::vector<ResultRules::RankRow> readRankTable() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kRank);
    std::vector<ResultRules::RankRow> rows;
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells))
        rows.push_back(ResultRules::RankRow{row.getInt("rank"), row.getInt("cost"),
                                            row.getInt("stamina"), row.getInt("friend")});
    return rows;
}

// Used for the outer column and both groups, so opacity passes down through each level to the
// texts.
vlt::GroupSprite* createColumn() {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    return column;
}

}  // namespace

MenuState_Result_RankUp* MenuState_Result_RankUp::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_RankUp();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_RankUp::init(MenuScene* scene) {
    if (!MenuStateBase_ResultAnnouncement::init(scene, "mui010901_02.png"))
        return false;
    const GameManager& manager = GameManager::getInstance();
    vlt::GroupSprite* rankGroup = createColumn();
    rankGroup->addSprite(
        createText(vlt::StringUtils::format(
            vlt::LocalizeString::getInstance()->get("battle/result/rank_up/rank_up"),
            {manager.getBattleResultBeforeRank(), manager.getBattleResultAfterRank()})),
        engine::Vec2::ZERO);
    rankGroup->setTag(kRankGroupTag);
    rankGroup->setVisible(false);
    engine::Node* gainsGroup = createGains();
    gainsGroup->setTag(kGainsGroupTag);
    gainsGroup->setVisible(false);

    vlt::GroupSprite* column = createColumn();
    column->addSprite(rankGroup, engine::Vec2::ZERO);
    // The space is an item of the column itself, keeping the groups 40 apart however tall they
    // are.
    column->addSprite(vlt::SpaceSprite::create(kGroupGap), engine::Vec2::ZERO);
    column->addSprite(gainsGroup, engine::Vec2::ZERO);
    // Must follow the addSprite calls, since it adds to the position the column has given each
    // group. With a slide distance of, say, 500, a group at (0, -60) goes to (500, -60) and keeps
    // its height. The cast gives both list elements one type, which the loop's list needs.
    for (engine::Node* group : {static_cast<engine::Node*>(rankGroup), gainsGroup})
        group->setPosition(group->getPosition() + engine::Vec2(ResultPanel::kSlideDistance, 0));
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    const engine::Size size = mFrame->getContentSize();
    column->setPosition(size.width / 2, size.height - kColumnFromTop);
    column->setTag(kColumnTag);
    mFrame->addChild(column);
    return true;
}

// Each gain line brings its own gap after it, so the closing stamina text needs none: two gains
// give line, gap, line, gap, stamina text. With no gain lines the stamina text stands alone, so
// the group isn't empty.
engine::Node* MenuState_Result_RankUp::createGains() {
    const GameManager& manager = GameManager::getInstance();
    const ResultRules::RankChange change = ResultRules::findRanks(
        readRankTable(), manager.getBattleResultBeforeRank(), manager.getBattleResultAfterRank());
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    vlt::GroupSprite* gains = createColumn();
    for (const ResultRules::GainLine& line : ResultRules::gainLines(change)) {
        gains->addSprite(createText(vlt::StringUtils::format(texts->get(line.key), {line.gain})),
                         engine::Vec2::ZERO);
        gains->addSprite(vlt::SpaceSprite::create(kLineGap), engine::Vec2::ZERO);
    }
    gains->addSprite(createText(texts->get("battle/result/rank_up/cure_stamina")),
                     engine::Vec2::ZERO);
    return gains;
}

// getChildByTag searches direct children only, and the groups hang in the column, so the lookup
// takes two steps. It relies on init having tagged and added both levels.
engine::Node* MenuState_Result_RankUp::firstPart() const {
    return mFrame->getChildByTag(kColumnTag)->getChildByTag(kRankGroupTag);
}

engine::Node* MenuState_Result_RankUp::secondPart() const {
    return mFrame->getChildByTag(kColumnTag)->getChildByTag(kGainsGroupTag);
}
