/*
 * Matches an evolution recipe against the player's box, draws the outcome and carries the
 * evolution out through the server. init resolves the selected base and its recipe, loads master
 * records for the evolved character and the materials, and stores the match that the layout, the
 * slot notices and the evolve button share. The button turns that match into a list of unique IDs;
 * sendDataToAPI posts it and, once the answer is in, edits the local box and hands the new
 * character's values to the result screen through the scene. Touches only feed the long-press
 * watcher.
 */
#include "menu/growth/MenuState_Chara_Evolution_Info.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CalcData.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/CharaEvolutionList.h"
#include "data/SkillNameData.h"
#include "data/StockSkillData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuNotice.h"
#include "menu/MenuRequestPoll.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaInfoSprite.h"
#include "menu/chara_view/MenuCharaInfoSpriteAtEvolution.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/GrowthNodes.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyButton.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr const char* kApiName = "evolve_character";
constexpr const char* kProtectApiName = "send_protect_character";
constexpr int kSlots = 5;
constexpr float kSlotScale = 0.75f;
// Twice the x of 360 on which the layout is centred, so a press anywhere across a band counts.
constexpr float kBandWidth = 720;
// Button (64), gap (4), after panel (199), gap (4), before panel (383).
constexpr float kBlockHeight = 64 + 4 + 199 + 4 + 383;
const engine::Color3B kGrey(127, 127, 127);

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// A size-30 label with a black outline of 4.
engine::Label* addOutlined(engine::Node* parent, const std::string& shown,
                           const engine::Vec2& position, const engine::Color3B& colour) {
    engine::Label* label =
        GrowthNodes::addLabel(parent, shown, 30, engine::Vec2::ANCHOR_MIDDLE, position, colour);
    label->enableOutline(engine::Color4B::BLACK, 4);
    return label;
}

// A stock skill without name data gives an empty name, so two such characters compare as equal in
// buildLayout.
std::string stockSkillName(const CharaData& chara) {
    const StockSkillNameData* name = chara.getStockSkillData()->getData();
    return name != nullptr ? name->getName() : "";
}

// The own character at a box index; null outside the box.
CharaData* ownChara(int32_t index) {
    // The range is tested before the lookup, so -1 or an index left over from a larger box gives
    // null. With 30 characters, 29 is the last index accepted.
    UserData& user = UserData::getInstance();
    return index >= 0 && index < user.getCharaCount(CharaOwnerType::Player)
               ? user.getChara(index, CharaOwnerType::Player)
               : nullptr;
}

// A failed lock request leaves the user data as it is and shows no error; the evolution itself has
// been applied by then.
void onProtectResult(const json11::Json& answer) {
    if (answer["result_code"].int_value() == 0)
        GameManager::getInstance().updateData(answer);
}

}  // namespace

MenuState_Chara_Evolution_Info* MenuState_Chara_Evolution_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Evolution_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Evolution_Info::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    // With the flags cleared on entry, isAfterLoadRequired reports only team changes made after
    // this point.
    MenuTeamChangeSender::clearChangeFlags();
    mLongPress.stop();
    // The icon list and the box pointer refer to nodes of an earlier layout, which
    // removeAllChildren takes out of the contents. They are reset so that onTouchBegan does not
    // test touches against them, even when init stops at the title.
    mMaterialIcons.clear();
    mMaterialBox = nullptr;
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* title = scene->createAndAddTitleWindow(text("menu/evolution/title"));

    UserData& user = UserData::getInstance();
    CharaData* base = ownChara(scene->getSelectedCharaIndex());
    const CharaEvolutionData* recipe =
        base != nullptr ? CharaEvolutionList::getInstance().getData(base->getCharaID()) : nullptr;
    if (recipe == nullptr) {
        // Nothing to evolve: the title alone.
        engine::log("MenuState_Chara_Evolution_Info: no base with a recipe at %d",
                    scene->getSelectedCharaIndex());
        return true;
    }

    // A non-zero value also tells onTouchBegan that a recipe was found and that the two touch
    // bands are in use.
    mEvolvedCharaID = recipe->getEvolutionCharaID();
    // The evolved character comes first and repeats are skipped, so one record is made per ID,
    // while materialIDs keeps repeats because two slots asking for the same character need two
    // copies. With evolved 50 and materials 7, 7, 9, ids becomes 50, 7, 9 and materialIDs stays 7,
    // 7, 9.
    std::vector<int32_t> ids{mEvolvedCharaID};
    std::vector<int32_t> materialIDs;
    for (int i = 0; i < recipe->getMaterialCharaCount(); ++i) {
        materialIDs.push_back(recipe->getMaterialCharaID(i));
        if (std::find(ids.begin(), ids.end(), materialIDs.back()) == ids.end())
            ids.push_back(materialIDs.back());
    }
    mRecords.clear();
    // The records go in before the load, because its callback finds them by ID through recordOf
    // and fills them in; a row without a record is skipped.
    for (int32_t id : ids)
        mRecords.pushBack(CharaData::create(id));
    CharaDataLoader::load(ids, [this](int32_t charaID, const MasterTsvRow& row) {
        if (CharaData* record = recordOf(charaID))
            record->load(row);
    });
    CharaData* evolved = recordOf(mEvolvedCharaID);
    // The preview shows the evolved character with no experience. updateLv has to follow so that
    // the level agrees with it, and both rely on the load above having filled the record.
    evolved->setExp(0);
    evolved->updateLv();

    // Kept in a member so that the drawn slots and the materials sent later come from one and the
    // same match.
    mMatch = EvolutionMatch::match(materialIDs, user, base);
    EvolutionMatch::log(mMatch);

    engine::Node* parent = engine::Node::create();
    parent->setName(kParentName);
    parent->setCascadeOpacityEnabled(true);
    contents->addChild(parent);
    buildLayout(parent, *base, *recipe);
    const float titleBottom = title != nullptr ? title->getBoundingBox().getMinY() : 0;
    const float height = contents->getContentSize().height;
    // Centres the 654-high block between the title's lower edge and the bottom of the contents,
    // where y is 0 at the top and negative below. With height 1000 and titleBottom -80 the parent
    // goes to -(1000 + 80 + 654) / 2 = -867, so the block spans -867 to -213. Its middle, -540, is
    // also the middle of -1000 to -80.
    parent->setPosition(0, -(height - titleBottom + kBlockHeight) / 2);
    engine::logDebug("parentのPosY:%d", static_cast<int>(parent->getPositionY()));
    return true;
}

CharaData* MenuState_Chara_Evolution_Info::recordOf(int32_t charaID) const {
    // init enters an ID only once, so the first hit is the only one; an ID outside the recipe
    // gives null.
    for (CharaData* record : mRecords) {
        if (record->getCharaID() == charaID)
            return record;
    }
    return nullptr;
}

void MenuState_Chara_Evolution_Info::buildLayout(engine::Node* parent, CharaData& base,
                                                 const CharaEvolutionData& recipe) {
    UserData& user = UserData::getInstance();
    CharaData* evolved = recordOf(mEvolvedCharaID);
    const int32_t materialCount = recipe.getMaterialCharaCount();
    // The price follows the base's maximum level, not its current one, and the number of slots,
    // repeats included.
    const int32_t required = CalcData::getEvolutionRequireCoin(base.getMaxLv(), materialCount);

    // The conditions are gathered into one input so that the button state and the notice come from
    // a single decision.
    EvolutionMatch::GateInput input;
    input.enough = mMatch.enough;
    input.materialCount = materialCount;
    input.level = base.getLv();
    input.maxLevel = base.getMaxLv();
    // The team cost check takes the evolved character's cost, not the one the base has now.
    input.overCost = EvolutionMatch::isOverCost(user, base, evolved->getCost());
    input.coins = user.getCoin();
    input.requiredCoins = required;
    const EvolutionMatch::Gate gate = EvolutionMatch::gate(input);

    // The lambda keeps its own share of the flag, so the bool stays readable even after the screen
    // that owned mAlive is gone.
    const std::shared_ptr<bool> alive = mAlive;
    if (MenuStandardButton* button =
            MenuStandardButton::create(text("menu/evolution/do_evolution"), [this, alive] {
                if (*alive)
                    onEvolveButton();
            })) {
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        button->setCascadeOpacityEnabled(true);
        button->setPosition(360, 0);
        button->setName(kEvolveButtonName);
        // Grey, and answering with the refusal sound.
        button->setEnabled(gate.enabled);
        parent->addChild(button);
    }
    // At most one of these notices is shown. A shortage of materials or coins is told in the
    // material box instead, by the slot labels and the red amount.
    if (gate.notice == EvolutionMatch::Notice::LevelNotMax)
        addOutlined(parent, "キャラのレベルがMAXではありません", {360, 0}, engine::Color3B::RED);
    else if (gate.notice == EvolutionMatch::Notice::OverCost)
        addOutlined(parent, "進化後、チームコストオーバー", {360, 0}, engine::Color3B::RED);

    // The panels stack upwards from the button: 64 + 4 puts this one at y 68, and 68 + 199 + 4
    // puts the before panel at 271. A changed size here has to be carried over to kBlockHeight and
    // to the touch bands.
    engine::Node* afterPanel =
        GrowthNodes::addFrame(parent, "mui000101_10.png", engine::Rect(4, 4, 8, 8),
                              engine::Size(632, 199), engine::Vec2(360, 68));
    // While the stock skill name stays the same, the sprite that takes both characters is used; a
    // different name gets the plain sprite of the evolved character alone.
    engine::Node* afterInfo =
        stockSkillName(base) == stockSkillName(*evolved)
            ? static_cast<engine::Node*>(MenuCharaInfoSpriteAtEvolution::create(&base, evolved))
            : static_cast<engine::Node*>(MenuCharaInfoSprite::create(evolved));
    if (afterInfo != nullptr) {
        afterInfo->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        afterInfo->setPosition(316, 199.0f / 2);
        afterPanel->addChild(afterInfo);
    }

    engine::Node* beforePanel =
        GrowthNodes::addFrame(parent, "mui000101_10.png", engine::Rect(4, 4, 8, 8),
                              engine::Size(632, 383), engine::Vec2(360, 271));
    if (MenuCharaInfoSprite* beforeInfo = MenuCharaInfoSprite::create(&base)) {
        beforeInfo->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        // Hangs 6 below the panel's upper edge (383 - 377); the material box takes the lower part,
        // from y 6 to 206.
        beforeInfo->setPosition(316, 377);
        beforePanel->addChild(beforeInfo);
    }
    buildMaterialBox(beforePanel, recipe, required);

    if (MyButton* arrow = MyButton::createWithSpriteFrameName("mui020102_01.png", 88)) {
        const engine::Vec2 position(360, 270);
        arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        arrow->setPosition(position);
        arrow->setScale(1.2f);
        arrow->setRotation(90);
        // The arrow slides 10 down in two thirds of a second, rests for a sixth, and the
        // zero-length move puts it back at once, so the loop only ever glides downwards.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseCubicActionOut::create(
                engine::MoveTo::create(2.0f / 3, position + engine::Vec2(0, -10))),
            engine::DelayTime::create(1.0f / 6), engine::MoveTo::create(0, position), nullptr)));
        parent->addChild(arrow);
    }
}

void MenuState_Chara_Evolution_Info::buildMaterialBox(engine::Node* beforePanel,
                                                      const CharaEvolutionData& recipe,
                                                      int32_t requiredCoins) {
    const engine::Size size(618, 200);
    // Kept in a member because onTouchBegan needs this box to convert touches into the space its
    // icons are placed in.
    mMaterialBox = GrowthNodes::addFrame(beforePanel, "mui020301_01.png",
                                         engine::Rect(247, 48, 1, 1), size, engine::Vec2(316, 6));
    const engine::Color3B black = engine::Color3B::BLACK;
    GrowthNodes::addLabel(mMaterialBox, "進化に必要なキャラ", 22, engine::Vec2::ANCHOR_TOP_LEFT,
                          {10, 195}, black);

    // Five slots are drawn whatever the recipe's length, 120 apart around x 309, half the box
    // width: 69, 189, 309, 429 and 549. Slots past the recipe's count show the empty picture and
    // get no notice, count or touch entry.
    for (int i = 0; i < kSlots; ++i) {
        const engine::Vec2 position(309 + (i - 2) * 120, 100);
        const bool inRecipe = i < recipe.getMaterialCharaCount();
        const int32_t charaID = inRecipe ? recipe.getMaterialCharaID(i) : 0;
        MenuCharaSprite* icon =
            inRecipe ? MenuCharaSprite::create(recordOf(charaID), MenuCharaSprite::Type::Normal)
                     : MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptySlot);
        // A slot whose icon cannot be created stays bare, but i still advances, so the later icons
        // keep matching their entries in mMatch.slots.
        if (icon == nullptr)
            continue;
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setScale(kSlotScale);
        icon->setPosition(position);
        mMaterialBox->addChild(icon);
        if (!inRecipe)
            continue;
        mMaterialIcons.emplace_back(icon, charaID);

        // One reason is shown per slot, shortage before lock before use. Shortage needs both
        // conditions, so while the match as a whole succeeds no slot is marked short.
        const EvolutionMatch::Slot& slot = mMatch.slots[static_cast<size_t>(i)];
        std::string notice;
        if (!mMatch.enough && !slot.ownedEnough)
            notice = "不足";
        else if (slot.locked)
            notice = text("menu/evolution/rock");
        else if (slot.used)
            notice = text("menu/evolution/using");
        if (!notice.empty()) {
            engine::Label* label =
                addOutlined(mMaterialBox, notice, position, engine::Color3B::WHITE);
            label->setScale(kSlotScale);
            label->setOpacity(255);
            // The label holds for 0.5 s, fades out in 0.5 s, stays hidden for 2 s and fades back
            // in 0.5 s. The 3.5 s cycle leaves the icon beneath it uncovered for most of the time.
            label->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(0.5f), engine::FadeTo::create(0.5f, 0),
                engine::DelayTime::create(2.0f), engine::FadeTo::create(0.5f, 255), nullptr)));
        }
        // A slot without candidates turns grey even when none of the notices applies.
        if (!notice.empty() || slot.candidates.empty())
            icon->setColor(kGrey);
        // The number counts owned copies, not candidates, so a grey slot can still show more than
        // zero.
        GrowthNodes::addLabel(
            mMaterialBox,
            std::to_string(slot.ownedCopies.size()) + text("menu/evolution/stock_chara"), 20,
            engine::Vec2::ANCHOR_MIDDLE, position - engine::Vec2(0, 47), engine::Color3B::WHITE);
    }

    const int32_t owned = UserData::getInstance().getCoin();
    GrowthNodes::addLabel(mMaterialBox, text("menu/evolution/keep_coin"), 22,
                          engine::Vec2::ANCHOR_BOTTOM_LEFT, {22, 10}, black);
    GrowthNodes::addLabel(mMaterialBox, std::to_string(owned), 22,
                          engine::Vec2::ANCHOR_BOTTOM_RIGHT, {268, 10}, black);
    GrowthNodes::addLabel(mMaterialBox, text("menu/evolution/need_coin"), 22,
                          engine::Vec2::ANCHOR_BOTTOM_LEFT, {305, 10}, black);
    // An exact amount is enough: 5000 owned against 5000 needed stays black, 4999 turns red.
    GrowthNodes::addLabel(mMaterialBox, std::to_string(requiredCoins), 22,
                          engine::Vec2::ANCHOR_BOTTOM_RIGHT, {size.width - 16, 10},
                          owned >= requiredCoins ? black : engine::Color3B::RED);
}

void MenuState_Chara_Evolution_Info::onEvolveButton() {
    // The base is looked up again at the press instead of being kept from init; if the index no
    // longer leads to a character, nothing is sent.
    CharaData* base = ownChara(mMenuScene->getSelectedCharaIndex());
    if (base == nullptr)
        return;
    // Holds unique IDs of single box entries, not chara IDs, so that of several equal characters
    // exactly the chosen ones are given up.
    mDeliteList = EvolutionMatch::chooseMaterials(mMatch);
    setBaseChara(base);
    mSent.charaID = base->getCharaID();
    mSent.uniqueID = base->getUniqueID();
    mSent.locked = base->getLockFlag();
    sendDataToAPI();
}

void MenuState_Chara_Evolution_Info::sendDataToAPI() {
    json11::Json::array materials(mDeliteList.begin(), mDeliteList.end());
    const json11::Json body =
        json11::Json::object{{"base_chara", mSent.uniqueID}, {"material", materials}};
    // The callbacks capture the scene and these copies instead of this, so the answer can be
    // handled without reading the screen's members. The outer lambda is mutable because the base's
    // ID is added to its own copy of the list.
    MenuScene* scene = mMenuScene;
    const BaseValues sent = mSent;
    std::vector<int32_t> given = mDeliteList;
    MenuRequestPoll::send(
        scene, kApiName, body, [scene, sent, given](const json11::Json& answer) mutable {
            // On a refusal the box stays untouched, and the empty follow-up means that the result
            // screen is not opened.
            if (answer["result_code"].int_value() != 0) {
                MenuNotice::growthError(scene);
                return MenuRequestPoll::FollowUp();
            }
            GameManager::getInstance().updateData(answer);
            // The result screen finds the recipe and the old picture by this chara ID, since the
            // base is about to leave the box.
            scene->setEvoCharaID(sent.charaID);
            // The base is given up along with the materials; the search keeps its ID from being
            // listed twice.
            if (std::find(given.begin(), given.end(), sent.uniqueID) == given.end())
                given.push_back(sent.uniqueID);
            UserData& user = UserData::getInstance();
            std::vector<int> removed;
            for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i) {
                const int32_t uniqueID = user.getChara(i, CharaOwnerType::Player)->getUniqueID();
                if (std::find(given.begin(), given.end(), uniqueID) != given.end())
                    removed.push_back(i);
            }
            // Removal runs from the highest index down, because taking an entry out shifts those
            // behind it. For 2, 5 and 7 the order is 7, 5, 2; starting with 2 would move the entry
            // at 5 to 4, and the next removal would hit its neighbour.
            std::sort(removed.begin(), removed.end(), std::greater<int>());
            for (int index : removed)
                user.removeChara(index, CharaOwnerType::Player);
            // Saving comes after the removals, so the stored list lacks the given characters too.
            user.savePlayerCharaList();
            // Later entries overwrite earlier ones, so the scene ends up with the last one. If the
            // path is absent, json11 yields an empty array and the scene's values stay as they
            // were.
            for (const json11::Json& chara : answer["result"]["chara_info"]["data"].array_items()) {
                scene->setUpedExp(chara["exp"].int_value());
                scene->setUpedLv(chara["chara_lv"].int_value());
                scene->setEvoUniqueID(chara["id"].int_value());
            }
            // The follow-up runs after the answer has been handled, so getEvoUniqueID already
            // returns the ID stored by the loop above.
            return MenuRequestPoll::FollowUp([scene, sent] {
                if (sent.locked) {
                    const json11::Json protect = json11::Json::object{
                        {"chara_info", json11::Json::array{json11::Json::object{
                                           {"id", scene->getEvoUniqueID()}, {"protect", true}}}}};
                    MenuRequestPoll::send(
                        scene, kProtectApiName, protect,
                        [](const json11::Json& reply) {
                            onProtectResult(reply);
                            return MenuRequestPoll::FollowUp();
                        },
                        false);
                }
                // The result screen opens without waiting for the reply to the lock request.
                scene->changeState(MenuStateHistory::Push, MenuState::Chara_Evolution_Result);
            });
        });
}

// The flag is cleared first, so a button callback arriving during the teardown already does
// nothing. The long press is stopped because its action captures this.
void MenuState_Chara_Evolution_Info::destroy() {
    *mAlive = false;
    mLongPress.stop();
    MenuStateBase::destroy();
}

bool MenuState_Chara_Evolution_Info::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

// A charaID of 0 leaves the scene's chara ID alone, which is how the base's band calls it.
// levelOne is for the evolved character, who has no level of its own yet.
bool MenuState_Chara_Evolution_Info::openDetails(MenuState number, int32_t charaID, bool levelOne) {
    if (charaID != 0)
        mMenuScene->setSelectedCharaID(charaID);
    if (levelOne)
        mMenuScene->setSelectedCharaLv(1);
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Push, number);
    return true;
}

bool MenuState_Chara_Evolution_Info::onTouchBegan(engine::Touch* touch) {
    // Refuses touches while a screen change plays or a press is already held, so a second finger
    // cannot replace the action being watched.
    if (mMenuScene->IsPlayingStateChangeAnimation() || mLongPress.isLongPressing())
        return false;
    // A material's icon first: it lies above the bands.
    if (mMaterialBox != nullptr) {
        // The icons are children of the box and their bounding boxes are in its space, so the
        // touch is converted before the comparison.
        const engine::Vec2 inBox = mMaterialBox->convertToNodeSpace(touch->getLocation());
        for (const auto& [icon, charaID] : mMaterialIcons) {
            if (!icon->getBoundingBox().containsPoint(inBox))
                continue;
            // A plain copy, since a C++17 lambda cannot capture a structured binding; it also
            // stays valid when the icon list is cleared.
            const int32_t id = charaID;
            mLongPress.begin(mMenuScene, [this, id] {
                return openDetails(MenuState::Chara_Common_CharaDetailsByCharaID, id, false);
            });
            return true;
        }
    }
    // Without a recipe there is nothing to open; the touch is accepted but starts no press.
    if (mEvolvedCharaID == 0)
        return true;
    // The bands cover y 198 to 397 for the base and 596 to 795 for the evolved character. A touch
    // between them starts a press only on a material icon, which was tested above.
    const engine::Vec2 inView = touch->getLocationInView();
    if (engine::Rect(0, kBaseBandTop, kBandWidth, kBandHeight).containsPoint(inView)) {
        mLongPress.begin(mMenuScene, [this] {
            return openDetails(MenuState::Chara_Common_CharaDetails, 0, false);
        });
    } else if (engine::Rect(0, kEvolvedBandTop, kBandWidth, kBandHeight).containsPoint(inView)) {
        engine::logDebug("touchPoint2 x:%d y:%d", static_cast<int>(inView.x),
                    static_cast<int>(inView.y));
        mLongPress.begin(mMenuScene, [this] {
            return openDetails(MenuState::Chara_Common_CharaDetailsByCharaID, mEvolvedCharaID,
                               true);
        });
    }
    return true;
}

void MenuState_Chara_Evolution_Info::onTouchEnded(engine::Touch*) {
    // Lifting the finger only ends the watch; which details a press opens was settled in
    // onTouchBegan.
    mLongPress.release();
}
