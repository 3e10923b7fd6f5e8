/*
 * Runs the battle layer from loading to touch input. init stores the quest, saves or restores the
 * team selection, reads the waves and requests textures and sounds; buildScene then follows from
 * the loadTextures callback, creates the nodes and either enters State::Move or restores a saved
 * battle. Touches are interpreted by mState: in Ready a touch on a leader or friend starts a route
 * and switches to Touch, while one released still in Ready can open the stock-skill window.
 * release undoes the loading and marks the resume data as void.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "app/SoundManager.h"
#include "app/TextureManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleWaveRules.h"
#include "battle/Enemy.h"
#include "data/CharaDataLoader.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "platform/EncryptedUserDefault.h"
#include "ui/LayoutPoints.h"

#include <cstdio>

namespace {

// Textures, plists and sound effects are loaded under this one group, so release can drop them by
// the same number.
constexpr int32_t kTextureGroup = 2;
// How long a tap on a chara may last and still open its stock-skill window.
constexpr float kStockSkillTapSeconds = 0.23333334f;
// The chara that fills the empty cells of a resumed battle team.
constexpr int32_t kFillerCharaID = 36;

// Background 7, part 1 gives "bg0701"; the callers append ".png" or ".ssbp".
std::string backgroundName(int32_t backgroundID, int32_t part) {
    char name[32];
    std::snprintf(name, sizeof name, "bg%02d%02d", static_cast<int>(backgroundID),
                  static_cast<int>(part));
    return name;
}

// The 72 sound effects of the battle, in loading order ("bt_m48" does not exist).
std::vector<std::string> battleSoundEffects() {
    // The runs add up to 6 + 24 + 16 + 2 + 23 + 1 = 72. Number 6 has 24 variants, and 23 and 24
    // use the prefix "bt_s", which is why the plain loop is split.
    std::vector<std::string> ids;
    char id[16];
    for (int n = 0; n <= 5; ++n) {
        std::snprintf(id, sizeof id, "bt_m%02d", n);
        ids.emplace_back(id);
    }
    for (int n = 0; n <= 23; ++n) {
        std::snprintf(id, sizeof id, "bt_m06_%02d", n);
        ids.emplace_back(id);
    }
    for (int n = 7; n <= 22; ++n) {
        std::snprintf(id, sizeof id, "bt_m%02d", n);
        ids.emplace_back(id);
    }
    ids.emplace_back("bt_s23");
    ids.emplace_back("bt_s24");
    for (int n = 25; n <= 47; ++n) {
        std::snprintf(id, sizeof id, "bt_m%02d", n);
        ids.emplace_back(id);
    }
    ids.emplace_back("bt_m49");
    return ids;
}

// The callback holds the bare pointer, so chara must stay alive until the loader has delivered the
// row.
void loadMasterRow(CharaData* chara) {
    CharaDataLoader::load({chara->getCharaID()},
                          [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
}

}  // namespace

engine::Scene* BattleScene::createScene(const json11::Json& quest, int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    // When create returns null the caller still gets a scene, just without a battle in it.
    if (BattleScene* battle = BattleScene::create(quest, mode))
        scene->addChild(battle);
    return scene;
}

BattleScene* BattleScene::create(const json11::Json& quest, int32_t mode) {
    auto* battle = new BattleScene();
    return engine::finishCreate(battle, battle->init(quest, mode));
}

BattleScene::BattleScene() = default;
BattleScene::~BattleScene() = default;

bool BattleScene::init(const json11::Json& quest, int32_t mode) {
    // Only the layer: the battle keeps the drawing levels and window queue of the scene before
    // it and listens for touches itself once built.
    if (!engine::Layer::init())
        return false;
    // Checked before anything is stored, so a failed signature leaves existing resume data
    // untouched.
    if (!GameManager::getInstance().verifyDataSignature())
        return false;
    setName("BattleScene");
    mQuest = quest;
    mMode = mode;
    mState = State::None;
    mTotalAttackCount = 0;
    mTotalChainCount = 0;
    mMaxChainCount = 0;
    mTotalStockSkillCount = 0;
    mTotalFinishSkillCount = 0;
    mTotalMagicSquareCount = 0;
    mDamageFlag = false;

    // Both branches depend on their place here: writeResumeStart dumps mQuest, set above, and
    // readResumeSelection restores the stage ID that StageData::create reads below.
    if (mode == StartMode::NewQuest)
        writeResumeStart();
    else if (mode == StartMode::Resume)
        readResumeSelection();

    // The waves come first because the stage data is created for the distinct enemy IDs found in
    // them.
    readEnemyPopData(quest);
    mStageData = StageData::create(GameManager::getInstance().getSelectedStageID(),
                                   BattleWaveRules::distinctEnemyIDs(mEnemyPopDataList));

    const int32_t backgroundID = mStageData->getBackgroundID();
    for (const char* name :
         {"battleparts.png", "gfont.png", "effects1.png", "effects2.png", "effects3.png"})
        addRequiredTexture(name, kTextureGroup);
    addRequiredTexture(backgroundName(backgroundID, 1) + ".png", kTextureGroup);
    for (const char* name : {"battleparts.plist", "gfont.plist", "effects1.plist"})
        addRequiredPlist(name, kTextureGroup);
    for (const std::string& id : battleSoundEffects())
        SoundManager::getInstance().preloadEffect(id, kTextureGroup);

    // Nodes that use the requested frames are created in this callback, not in init, so a true
    // result from init does not yet mean that the panel exists.
    loadTextures([this, mode] { buildScene(mode); });
    return true;
}

void BattleScene::readEnemyPopData(const json11::Json& quest) {
    mEnemyPopDataList = BattleWaveRules::readWaves(quest);
}

// Saves the starting point of a new battle in four strings: the file keys, the quest, the
// selection with its helper, and a resume_type of 0. The version number is set after them, and one
// flush closes the whole group.
void BattleScene::writeResumeStart() {
    GameManager& game = GameManager::getInstance();
    UserData& user = UserData::getInstance();
    json11::Json::array packs;
    for (const std::string& name : game.getFileKeyList())
        packs.emplace_back(name);

    // Without a team or a friend chara, the type stays 0 and the JSON null. The JSON is filled in
    // for friends and guests alone, the two types that readResumeSelection rebuilds.
    int32_t helperOwnerType = 0;
    json11::Json helper;
    if (const TeamData* team = user.getSelectedBattleTeam()) {
        if (CharaData* chara = team->getFriendChara()) {
            helperOwnerType = static_cast<int32_t>(chara->getOwnerType());
            if (chara->getOwnerType() == CharaOwnerType::Friend ||
                chara->getOwnerType() == CharaOwnerType::Guest)
                helper = chara->getJsonData();
        }
    }
    const json11::Json selection =
        json11::Json::object{{"selected_area_id", game.getSelectedAreaID()},
                             {"selected_stage_id", game.getSelectedStageID()},
                             {"selected_battle_team", user.getSelectedBattleTeamIndex()},
                             {"resume_type", 0},
                             {"helper_owner_type", helperOwnerType},
                             {"helper_json_data", helper}};

    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    store.setStringForKey("battle_resume_data1",
                          json11::Json(json11::Json::object{{"file_key_list", packs}}).dump());
    store.setStringForKey("battle_resume_data2", mQuest.dump());
    store.setStringForKey("battle_resume_data3", selection.dump());
    store.setStringForKey("battle_resume_data4",
                          json11::Json(json11::Json::object{{"resume_type", 0}}).dump());
    store.setIntegerForKey("battle_resume_data_version", 10400);
    store.flush();
}

void BattleScene::readResumeSelection() {
    std::string error;
    const json11::Json selection = json11::Json::parse(
        EncryptedUserDefault::getInstance().getStringForKey("battle_resume_data3", ""), error);
    GameManager& game = GameManager::getInstance();
    UserData& user = UserData::getInstance();
    // json11 reads a missing or non-numeric field as 0, so an incomplete selection falls back to
    // area, stage and team index 0.
    game.setSelectedAreaID(selection["selected_area_id"].int_value());
    game.setSelectedStageID(selection["selected_stage_id"].int_value());
    // The index must be set before the team is fetched on the next line, or the team selected
    // earlier would be filled instead.
    user.setSelectedBattleTeamIndex(selection["selected_battle_team"].int_value());
    TeamData* team = user.getSelectedBattleTeam();
    if (team == nullptr) {
        engine::log("BattleScene: the resumed battle team %d does not exist",
                    selection["selected_battle_team"].int_value());
        // Area and stage are already restored at this point; just the filler and helper steps are
        // skipped, and init carries on.
        return;
    }

    // One filler serves however many of the nine cells are empty, so its master row is requested
    // once.
    CharaData* filler = CharaData::create(kFillerCharaID);
    loadMasterRow(filler);
    filler->setExp(0);
    filler->updateLv();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (team->getType(CellPosition(x, y)) == TeamData::Type::Empty)
                team->setChara(CellPosition(x, y), filler);
        }
    }

    // For any other owner type helper stays null, and the team keeps the friend chara it already
    // has.
    const int32_t ownerType = selection["helper_owner_type"].int_value();
    CharaData* helper = nullptr;
    if (ownerType == static_cast<int32_t>(CharaOwnerType::Friend))
        helper = FriendData::create(selection["helper_json_data"]);
    else if (ownerType == static_cast<int32_t>(CharaOwnerType::Guest))
        helper = GuestData::create(selection["helper_json_data"]);
    // Only into a friend cell: without one the team has no friend, and cell (0, 0) is a member.
    if (helper != nullptr && team->getFriendChara() != nullptr) {
        // The saved JSON supplies the chara ID by which the master row is looked up, so the helper
        // has to be created first.
        loadMasterRow(helper);
        team->setChara(team->getFriendPos(), helper);
    }
}

void BattleScene::buildScene(int32_t mode) {
    // Touches that arrive before the battle is ready do no harm to the order of steps: mState is
    // still None, which the handlers ignore.
    addTouchListener();

    mBattleNumber = 0;
    GameManager::getInstance().initBattleParam();
    mTutorialFlag = mode == StartMode::Tutorial;
    if (mTutorialFlag)
        mTutorialStep = 0;

    const int32_t backgroundID = mStageData->getBackgroundID();
    // The packs are registered before a player names them. addData takes the file name, such as
    // "bg0701.ssbp", and setData the same name without its extension.
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    packs->addData("effects2.ssbp");
    packs->addData("effects3.ssbp");
    packs->addData(backgroundName(backgroundID, 1) + ".ssbp");

    ss::Player* background = ss::Player::create();
    background->setData(backgroundName(backgroundID, 1));
    background->setGlobalZOrder(1);
    background->setPosition(PointM(360, 496));
    background->setTag(kBackgroundTag);
    addChild(background);

    engine::Node* enemyLayer = engine::Node::create();
    enemyLayer->setTag(kEnemyLayerTag);
    addChild(enemyLayer);

    mPanel.createAndAddSprite(this);
    createAndAddMenuButton();

    // A resumed battle leaves here, so the stage music and the first Move state below belong to
    // fresh battles; restoreResume runs with panel and menu button in place.
    if (mode == StartMode::Resume) {
        restoreResume();
        return;
    }
    playStageMusic(false);
    setState(State::Move);
}

void BattleScene::playStageMusic(bool boss) {
    char music[16];
    // Music ID 3 gives "bg_s03"; the flag merely selects which of the stage's two IDs is used.
    std::snprintf(music, sizeof music, "bg_s%02d",
                  static_cast<int>(boss ? mStageData->getBossBackgroundMusicID()
                                        : mStageData->getBackgroundMusicID()));
    SoundManager::getInstance().playBackGroundMusic(music, true);
}

void BattleScene::release() {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // Version 0 replaces the number written by writeResumeStart, while the four data strings stay
    // in the store.
    store.setIntegerForKey("battle_resume_data_version", 0);
    store.flush();
    TextureManager::getInstance().release(kTextureGroup);
    SoundManager::getInstance().release(kTextureGroup);
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    packs->removeData("effects2.ssbp");
    packs->removeData("effects3.ssbp");
    // The three names must match those added in buildScene. The last one is derived from
    // mStageData, which therefore has to be alive when release is called.
    packs->removeData(backgroundName(mStageData->getBackgroundID(), 1) + ".ssbp");
}

// Touches.

bool BattleScene::findTouchedCell(const engine::Vec2& point, bool testIcons, CellPosition& cell,
                                  bool& onElementIcon) const {
    // Cells are tried in the order (0, 0), (0, 1), (0, 2), (1, 0) and so on, and the first hit
    // wins where areas overlap. cell is written on a hit only.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            if (chara == nullptr)
                continue;
            // The icon is tested before the body, so a point on both counts as the icon. After a
            // miss the flag is false again, ready for the next chara.
            onElementIcon = testIcons && chara->elementIconContainsPoint(point);
            if (onElementIcon || chara->containsPoint(point)) {
                cell = CellPosition(x, y);
                return true;
            }
        }
    }
    return false;
}

// Used while dragging, where element icons must not count: a point on an icon outside the body
// adds nothing to the route.
bool BattleScene::findTouchedBody(const engine::Vec2& point, CellPosition& cell) const {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            if (chara != nullptr && chara->containsPoint(point)) {
                cell = CellPosition(x, y);
                return true;
            }
        }
    }
    return false;
}

bool BattleScene::canStartRoute(CellPosition cell) const {
    // An empty cell gives null and cannot start a route. A guest's owner type does not qualify by
    // itself; such a chara would have to be the leader.
    const BattleChara* chara = mPanel.getChara(cell);
    return chara != nullptr && (chara->getType() == TeamData::Type::Leader ||
                                chara->getOwnerType() == CharaOwnerType::Friend);
}

void BattleScene::restartTouchTimer() {
    // Removing the old node ends its actions, so the timer of an earlier touch cannot clear the
    // flag that a new touch has just set.
    removeChildByTag(kTouchTimerTag);
    engine::Node* timer = engine::Node::create();
    timer->setTag(kTouchTimerTag);
    addChild(timer);
    timer->runAction(
        engine::Sequence::create(engine::DelayTime::create(kStockSkillTapSeconds),
                                 engine::CallFunc::create([this] { mStockSkillTapFlag = false; }),
                                 engine::RemoveSelf::create(), nullptr));
}

// A true result claims the touch, so that the moved and ended handlers go on to receive it.
// Touches that merely choose a target return false.
bool BattleScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 location = touch->getLocation();
    // While the party attacks, the touch goes straight to target selection without looking at the
    // board.
    if (mState == State::PlayerAttack && mManualTargetEnabled) {
        setManualTarget(location);
        return false;
    }
    if (mState != State::Ready)
        return false;

    CellPosition cell;
    bool onElementIcon = false;
    // A point that hits no chara is taken as a choice of target. During the tutorial the icons are
    // not tested, so a touch there counts only if it also lies on a body.
    if (!findTouchedCell(location, !mTutorialFlag, cell, onElementIcon)) {
        setManualTarget(location);
        return false;
    }
    // This path starts neither a route nor a timer, so holding the icon does not itself use up the
    // tap.
    if (onElementIcon) {
        mStockSkillTapFlag = true;
        mSelectedCell = cell;
        mCellSelected = true;
        return true;
    }
    if (mTutorialFlag) {
        // With the flag down, releasing the touch in Ready opens no window during the tutorial.
        mStockSkillTapFlag = false;
    } else {
        mStockSkillTapFlag = true;
        mSelectedCell = cell;
        mCellSelected = true;
    }
    if (canStartRoute(cell)) {
        // The old route is dropped and the touched cell becomes the first entry. Once the state is
        // Touch, the release goes to touch_end instead of the stock-skill branch.
        mRouteList.clear();
        addRoute(cell, true);
        mMagicSquareFlag = false;
        setState(State::Touch);
    }
    restartTouchTimer();
    return true;
}

void BattleScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (mState != State::Touch)
        return;
    CellPosition cell;
    if (!findTouchedBody(touch->getLocation(), cell))
        return;
    // findTouchedBody reports occupied cells only, so the chara is not null here. Each move event
    // passes through, so addRoute gets the same cell repeatedly while the finger stays on it.
    if (mPanel.getChara(cell)->getTouchable())
        addRoute(cell, true);
}

void BattleScene::onTouchEnded(engine::Touch*, engine::Event*) {
    if (mState == State::Ready) {
        // The flag is still up if the timer has not run out. The timer is removed before the state
        // changes, or it would clear the flag while the window is open.
        if (mStockSkillTapFlag) {
            removeChildByTag(kTouchTimerTag);
            setState(State::StockSkillMenu);
        }
    } else if (mState == State::Touch) {
        touch_end();
    }
}

void BattleScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // An interrupted touch counts as a release, so a route in progress still reaches touch_end and
    // the battle does not stay in Touch.
    onTouchEnded(touch, event);
}

// Enemies.

void BattleScene::addEnemy(Enemy* enemy) {
    mEnemyList.pushBack(enemy);
}

Enemy* BattleScene::getEnemy(int index) const {
    // index must lie between 0 and getEnemyCount() - 1; a negative value would turn into a huge
    // size_t.
    return mEnemyList.at(static_cast<size_t>(index));
}

int BattleScene::getEnemyCount() const {
    return static_cast<int>(mEnemyList.size());
}

bool BattleScene::isEnemyAlive() const {
    // An empty list gives false, the same answer as when the HP of each listed enemy has reached
    // 0.
    for (const Enemy* enemy : mEnemyList) {
        if (enemy->getCurrentHP() > 0)
            return true;
    }
    return false;
}
