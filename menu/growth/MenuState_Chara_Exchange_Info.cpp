/*
 * Shows one offer with its reward and required characters, and carries out the exchange. The
 * selected ID gives the offer's details, these are matched against the player's characters, and
 * the layout shows the result slot by slot. The exchange button opens a confirmation; yes picks
 * the characters to give, closes the window and sends the request. The answer is handled by a free
 * function that removes the given characters and opens the completion window. Callbacks that may
 * outlive the screen either check the shared mAlive flag or capture no pointer to the screen.
 */
#include "menu/growth/MenuState_Chara_Exchange_Info.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/ExchangeMasterTables.h"
#include "data/ExchangeRules.h"
#include "data/ItemType.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuConfirmPanel.h"
#include "menu/MenuNotice.h"
#include "menu/MenuRequestPoll.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaInfoSprite.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/growth/ExchangeCompletionWindow.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyButton.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kApiName = "exchange_character";
constexpr float kIconScale = 0.75f;
const engine::Color3B kGrey(127, 127, 127);
const engine::Rect kPanelInsets(10, 10, 2, 2);

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

const char* flag(bool value) {
    return value ? "true" : "false";
}

// A nine-slice panel; a plain node of the same place when the frame is missing.
engine::Node* addPanel(engine::Node* parent, const std::string& frame, const engine::Rect& insets,
                       const engine::Vec2& anchor, const engine::Size& size,
                       const engine::Vec2& position) {
    engine::Node* node = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (node == nullptr) {
        engine::log("MenuState_Chara_Exchange_Info: no frame %s", frame.c_str());
        node = engine::Node::create();
    }
    node->setAnchorPoint(anchor);
    node->setContentSize(size);
    node->setPosition(position);
    node->setCascadeOpacityEnabled(true);
    parent->addChild(node);
    return node;
}

engine::Label* addLabel(engine::Node* parent, const std::string& shown, float size,
                        const engine::Vec2& anchor, const engine::Vec2& position,
                        const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(shown, kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

// The outer frame's place: midway between the title bar and the bottom of the contents.
engine::Vec2 outerFramePosition(float contentsHeight, float titleHeight) {
    // Y runs downwards from 0 as negative values here. With contents 900 high and a title of 60,
    // the free part reaches from -60 to -900 and its middle is -450 - 30 = -480.
    return engine::Vec2(360, -contentsHeight / 2 - titleHeight / 2);
}

// One round takes 3.5 seconds: half a second shown, half a second fading out, two seconds hidden
// and half a second fading in. Opacity starts at 255 so that the first round looks like the later
// ones.
void blink(engine::Node* notice) {
    notice->setOpacity(255);
    notice->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::FadeTo::create(0.5f, 0),
        engine::DelayTime::create(2.0f), engine::FadeTo::create(0.5f, 255), nullptr)));
}

// The answer of "exchange_character". Everything it needs is passed in: the task lives on the
// scene, not on the screen.
MenuRequestPoll::FollowUp onExchangeResult(MenuScene* scene, const json11::Json& answer,
                                           const std::vector<int32_t>& given, int32_t rewardType) {
    // A refused exchange changes no local data: it only shows the notice.
    if (answer["result_code"].int_value() != 0) {
        MenuNotice::growthError(scene);
        return {};
    }
    // The server's data goes in first, so the indices below are taken from the character list as
    // it stands after the update.
    GameManager::getInstance().updateData(answer);
    UserData& user = UserData::getInstance();
    std::vector<int> indices;
    // The request names characters by unique ID but removeChara takes an index, so the indices are
    // gathered first and nothing is removed during the walk.
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i) {
        const CharaData* chara = user.getChara(i, CharaOwnerType::Player);
        if (chara != nullptr &&
            std::find(given.begin(), given.end(), chara->getUniqueID()) != given.end())
            indices.push_back(i);
    }
    // Sorting through reverse iterators gives descending order. With indices 2 and 5, removing 5
    // first leaves 2 valid; removing 2 first would shift the other one to 4.
    std::sort(indices.rbegin(), indices.rend());
    for (int index : indices)
        user.removeChara(index, CharaOwnerType::Player);
    user.savePlayerCharaList();
    // The record may have gone with a later server block; none is made by looking it up.
    const auto offer = user.mExchangeMap.find(scene->getSelectedExchangeID());
    if (offer != user.mExchangeMap.end()) {
        // Counts this exchange in the stored record, which the offer list and the exhausted check
        // read the next time they are built.
        offer->second.exchange_now_count += 1;
        user.saveExchangeData();
    }
    ExchangeCompletionWindow::open(scene, rewardType);
    return {};
}

}  // namespace

MenuState_Chara_Exchange_Info* MenuState_Chara_Exchange_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Exchange_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Exchange_Info::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    MenuTeamChangeSender::clearChangeFlags();
    mLongPress.stop();
    // Tells the deadline watch that a notice already stands on the frame; buildLayout sets it when
    // the offer is exhausted.
    mIsCountOver = false;
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    // Clears what the previous screen left before the title bar is added, because buildLayout
    // looks the bar up among these children by its tag.
    contents->removeAllChildren();
    if (engine::Node* title = scene->createAndAddTitleWindow("キャラ交換"))
        title->setLocalZOrder(10);
    mOverlay = engine::Node::create();
    mOverlay->setCascadeOpacityEnabled(true);
    // Order 1 keeps the confirmation above the frames, which are added later with the default
    // order 0, while the title bar stays above both at 10.
    contents->addChild(mOverlay, 1);

    // The order matters: the match needs the material list, the icons need the loaded records, and
    // the layout reads the match for its notices and for the button.
    importExchangeData();
    mMatch = EvolutionMatch::match(mMaterialList, UserData::getInstance(), nullptr);
    logMatch();
    loadRecords();
    buildLayout();
    return true;
}

void MenuState_Chara_Exchange_Info::importExchangeData() {
    // The offer is the one the list selected. Its fields are copied into members, so the screen
    // does not read the offer files again.
    const ExchangeMasterTables::OfferDetails details =
        ExchangeMasterTables::loadOfferDetails(mMenuScene->getSelectedExchangeID());
    mType = details.type;
    mItemID = details.itemID;
    mCount = details.count;
    mLevel = details.level;
    mMaterialList = details.materialList;
}

void MenuState_Chara_Exchange_Info::logMatch() const {
    // Answers null past the last slot, so that the tables below can print a fixed kMaxMaterials
    // lines. With three slots, the fourth line and those after it show 0 or false.
    const auto slot = [this](int k) -> const EvolutionMatch::Slot* {
        return k < static_cast<int>(mMatch.slots.size()) ? &mMatch.slots[static_cast<size_t>(k)]
                                                         : nullptr;
    };
    const auto table = [&slot](const char* format,
                               const std::function<int(const EvolutionMatch::Slot&)>& value) {
        for (int k = 0; k < kMaxMaterials; ++k)
            engine::logDebug(format, k, slot(k) != nullptr ? value(*slot(k)) : 0);
        engine::logDebug("%s", "");
    };
    const auto flags = [&slot](const char* format,
                               const std::function<bool(const EvolutionMatch::Slot&)>& value) {
        for (int k = 0; k < kMaxMaterials; ++k)
            engine::logDebug(format, k, flag(slot(k) != nullptr && value(*slot(k))));
        engine::logDebug("%s", "");
    };
    table("uniqueCharaID[%d]:%d",
          [](const auto& s) { return static_cast<int>(s.candidates.size()); });
    table("keepCharaID[%d]:%d",
          [](const auto& s) { return static_cast<int>(s.ownedCopies.size()); });
    engine::logDebug("materialIDSize:%d", static_cast<int>(mMaterialList.size()));
    engine::logDebug("enougthMaterial:%s", flag(mMatch.enough));
    engine::logDebug("%s", "");
    table("needMaterial[%d]:%d", [](const auto& s) { return s.need; });
    flags("bNeedFlag[%d]:%s", [](const auto& s) { return s.ownedEnough; });
    table("lock[%d]:%d", [](const auto& s) { return s.lock; });
    flags("bLockedFlag[%d]:%s", [](const auto& s) { return s.locked; });
    table("selected[%d]:%d", [](const auto& s) { return s.inUse; });
    flags("bSelectedFlag[%d]:%s", [](const auto& s) { return s.used; });
    engine::logDebug("enougthMaterial:%s", flag(mMatch.enough));
}

void MenuState_Chara_Exchange_Info::loadRecords() {
    std::vector<int32_t> ids;
    for (int32_t charaID : mMaterialList) {
        // A material may be required more than once, but it gets one record and is loaded once:
        // the list 5, 5, 8 asks for 5 and 8. The icons of equal materials share that record.
        if (!mMaterialRecords.contains(charaID)) {
            mMaterialRecords.insert(charaID, CharaData::create(charaID));
            ids.push_back(charaID);
        }
    }
    CharaDataLoader::load(ids, [this](int32_t charaID, const MasterTsvRow& row) {
        if (CharaData* record = mMaterialRecords.at(charaID))
            record->load(row);
    });
    // Made for gems and coins as well, so mReward is set up the same way for each type. The map
    // holds the record and mReward is a shortcut to it.
    mRewardRecord.insert(mItemID, CharaData::create(mItemID));
    mReward = mRewardRecord.at(mItemID);
    CharaDataLoader::load({mItemID},
                          [this](int32_t, const MasterTsvRow& row) { mReward->load(row); });
    // The offer's level is applied after the load call, on top of the master row.
    ExchangeMasterTables::setRewardLevel(*mReward, mLevel);
}

void MenuState_Chara_Exchange_Info::buildLayout() {
    engine::Node* contents = mMenuScene->getContentsSprite();
    const float height = contents->getContentSize().height;
    engine::Node* title = contents->getChildByTag(MenuScene::kTitleBarTag);
    // Without a title bar its height counts as 0, and the frame is centred in the whole contents.
    const float titleHeight = title != nullptr ? title->getContentSize().height : 0;

    mOuterFrame = addPanel(contents, "mui000101_35.png", engine::Rect(2, 22, 4, 4),
                           engine::Vec2::ANCHOR_MIDDLE, engine::Size(640, 710),
                           outerFramePosition(height, titleHeight));
    mInnerFrame =
        addPanel(mOuterFrame, "mui000101_36.png", engine::Rect(3, 36, 2, 12),
                 engine::Vec2::ANCHOR_MIDDLE_TOP, engine::Size(640, 626), engine::Vec2(320, 700));
    mRewardPanel =
        addPanel(mInnerFrame, "mui000101_24.png", kPanelInsets, engine::Vec2::ANCHOR_MIDDLE_BOTTOM,
                 engine::Size(618, 236), engine::Vec2(320, 10));
    mRewardPanel->setColor(engine::Color3B(35, 68, 85));
    // Must run before the frame sizes are read below, because for gems and coins it makes both
    // frames 50 lower. The material panel, the arrow and the button are then placed by the final
    // sizes.
    buildRewardDisplay();
    const char* heading = mType == static_cast<int32_t>(ItemType::Gem) ? "獲得できるジェム"
                          : mType == static_cast<int32_t>(ItemType::Coin) ? "獲得できるコイン"
                                                                          : "獲得できるキャラ";
    addLabel(mRewardPanel, heading, 22, engine::Vec2::ANCHOR_TOP_LEFT,
             engine::Vec2(31, mRewardPanel->getContentSize().height - 10), engine::Color3B::WHITE);

    const engine::Size inner = mInnerFrame->getContentSize();
    // Hangs 10 below the inner frame's top: at y 616 for a character and at 566 for gems or coins.
    mMaterialPanel = addPanel(mInnerFrame, "mui020301_01.png", engine::Rect(247, 48, 1, 1),
                              engine::Vec2::ANCHOR_MIDDLE_TOP, engine::Size(618, 326),
                              engine::Vec2(inner.width / 2, inner.height - 10));
    addLabel(mMaterialPanel, "必要なキャラ", 22, engine::Vec2::ANCHOR_TOP_LEFT,
             engine::Vec2(20, 316), engine::Color3B::BLACK);
    addLabel(mMaterialPanel, "※交換に使用した素材は無くなります", 20,
             engine::Vec2::ANCHOR_BOTTOM_RIGHT, engine::Vec2(608, 10), engine::Color3B::BLACK);
    buildMaterialGrid();

    const engine::Size outer = mOuterFrame->getContentSize();
    // A copy of the shared flag goes into the callbacks. It outlives the screen, so they can test
    // it before they touch any member.
    const std::shared_ptr<bool> alive = mAlive;
    if (MenuStandardButton* button = MenuStandardButton::create("交換する", [this, alive] {
            if (*alive)
                onExchangeButton();
        })) {
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        button->setPosition(outer.width / 2, 10);
        // The name is how exchangeButton() finds the button again; no pointer to it is kept.
        button->setName(kExchangeButtonName);
        mOuterFrame->addChild(button);
    }

    if (MyButton* arrow = MyButton::createWithSpriteFrameName("mui020102_01.png", 88)) {
        // 15 below the material panel's lower edge. For a character that is 616 - 326 - 15 = 275,
        // in the gap above the reward panel, whose top is at 246.
        const engine::Vec2 place(inner.width / 2, mMaterialPanel->getPositionY() -
                                                      mMaterialPanel->getContentSize().height - 15);
        arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        arrow->setPosition(place);
        arrow->setScale(1.2f);
        arrow->setRotation(90);
        mInnerFrame->addChild(arrow);
        // The arrow glides down by 10 in two thirds of a second, waits a sixth and jumps back to
        // its place. The repeat count is the largest 32-bit unsigned value; at five sixths of a
        // second a round that lasts over a century.
        arrow->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::EaseCubicActionOut::create(engine::MoveTo::create(
                                         2.0f / 3, place + engine::Vec2(0, -10))),
                                     engine::DelayTime::create(1.0f / 6),
                                     engine::Place::create(place), nullptr),
            4294967295u));
    }

    MenuStandardButton* button = exchangeButton();
    // Too few usable characters and an exhausted offer each disable the button, independently of
    // one another.
    if (button != nullptr && !mMatch.enough)
        button->setEnabled(false);
    const std::map<int32_t, UserData::ExchangeData> offers =
        UserData::getInstance().getExchangeData();
    const auto offer = offers.find(mMenuScene->getSelectedExchangeID());
    if (offer != offers.end() && ExchangeRules::isExhausted(offer->second)) {
        if (button != nullptr)
            button->setEnabled(false);
        // Both notices use the same place on the frame, so this keeps the deadline notice from
        // being written over this one.
        mIsCountOver = true;
        addFrameNotice(kCountOverNotice);
    }
    // The watch runs on the button itself and goes on each frame until watchDeadline stops the
    // button's actions. An offer without a record has no end time, so no watch is started.
    if (button != nullptr && offer != offers.end()) {
        button->runAction(engine::RepeatForever::create(engine::CallFunc::create([this, alive] {
            if (*alive)
                watchDeadline();
        })));
    }
    // The confirmation window sits at y 360 in this node, which makes 420 - height in the
    // contents. With a height of 900 that is -480.
    mOverlay->setPosition(0, 60 - height);
}

// A character fills the reward panel with its info sprite. Gems and coins hide that panel, shrink
// the frames and show an amount instead. For them mRewardInfo is not set here, so there is no
// reward sprite to press.
void MenuState_Chara_Exchange_Info::buildRewardDisplay() {
    if (mType == static_cast<int32_t>(ItemType::Chara)) {
        if (MenuCharaInfoSprite* info = MenuCharaInfoSprite::create(mReward)) {
            info->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            info->setCascadeOpacityEnabled(true);
            info->setPosition(mRewardPanel->getContentSize().width / 2, 10);
            info->setScale(0.97f);
            mRewardPanel->addChild(info);
            mRewardInfo = info;
        }
        return;
    }
    const bool gems = mType == static_cast<int32_t>(ItemType::Gem);
    // Any other type leaves the frames at their first size and the reward panel without a picture.
    if (!gems && mType != static_cast<int32_t>(ItemType::Coin))
        return;
    mRewardPanel->setVisible(false);
    engine::Node* contents = mMenuScene->getContentsSprite();
    engine::Node* title = contents->getChildByTag(MenuScene::kTitleBarTag);
    mOuterFrame->setContentSize(engine::Size(640, 660));
    mOuterFrame->setPosition(outerFramePosition(
        contents->getContentSize().height, title != nullptr ? title->getContentSize().height : 0));
    mInnerFrame->setContentSize(engine::Size(640, 576));
    // The outer frame shrinks from 710 to 660, so the inner one moves from 700 to 650 and still
    // starts 10 below its top.
    mInnerFrame->setPosition(320, 650);

    engine::Node* amount =
        addPanel(mInnerFrame, "mui000101_24.png", kPanelInsets, engine::Vec2::ANCHOR_MIDDLE_BOTTOM,
                 engine::Size(508, 186), engine::Vec2(320, 10));
    amount->setColor(engine::Color3B(250, 246, 222));
    engine::Node* frame =
        addPanel(amount, "mui000101_24.png", kPanelInsets, engine::Vec2::ANCHOR_MIDDLE_LEFT,
                 engine::Size(125, 125), engine::Vec2(25, 93));
    frame->setColor(engine::Color3B(74, 146, 167));
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(
            gems ? "mui010404_03.png" : "mui010404_04.png")) {
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The centre of the 125 by 125 frame.
        icon->setPosition(62.5f, 62.5f);
        icon->setScale(1.2f);
        frame->addChild(icon);
    }
    const std::string shown =
        std::to_string(mCount) + (gems ? "ジェム 獲得できます！" : "コイン 獲得できます！");
    // The text is a child of the icon's frame, so x 145 lies 20 to the right of that frame's edge
    // and y 62.5 is level with the icon.
    addLabel(frame, shown, 24, engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(145, 62.5f),
             engine::Color3B::BLACK);
}

// Fills ten places in two rows of five: first the required characters in list order, then empty
// slots. The notices come from the match made in init, so the grid shows the player's characters
// as they were on entry.
void MenuState_Chara_Exchange_Info::buildMaterialGrid() {
    const float centreX = mMaterialPanel->getContentSize().width / 2;
    const int count = static_cast<int>(mMaterialList.size());
    mMaterialIcons.clear();
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 2; ++row) {
            // The loop goes column by column, but the numbers run along the rows: column 3 of the
            // lower row is 5 * 1 + 3 = 8. With seven materials, that place is an empty slot.
            const int k = 5 * row + column;
            const bool filled = k < count;
            const int32_t charaID = filled ? mMaterialList[static_cast<size_t>(k)] : 0;
            MenuCharaSprite* icon =
                filled ? MenuCharaSprite::create(mMaterialRecords.at(charaID),
                                                 MenuCharaSprite::Type::Normal)
                       : MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptySlot);
            if (icon == nullptr)
                continue;
            // Columns are 120 apart around the middle one. In the panel 618 wide they run from x
            // 69 to 549, with the rows at y 221 and 107.
            const engine::Vec2 position(centreX + static_cast<float>(column - 2) * 120,
                                        221 - 114 * static_cast<float>(row));
            icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            icon->setPosition(position);
            icon->setScale(kIconScale);
            icon->setTag(k);
            mMaterialPanel->addChild(icon);
            // Empty slots are left out of mMaterialIcons, so they carry no notice and no count and
            // do not answer a long press.
            if (!filled)
                continue;
            mMaterialIcons.emplace_back(icon, charaID);
            // Slot k belongs to material k, as the match was made from this same list; the list
            // must not change between the match and this loop.
            const EvolutionMatch::Slot& slot = mMatch.slots[static_cast<size_t>(k)];
            std::string notice;
            float scale = kIconScale;
            // Only one notice fits, so shortage comes before locked and locked before in use.
            // Shortage needs both the whole match and this slot to fall short; a slot that is
            // short of nothing can still show one of the other two.
            if (!mMatch.enough && !slot.ownedEnough) {
                notice = "不足";
                scale = 0.85f;
            } else if (slot.locked) {
                notice = text("menu/evolution/rock");
            } else if (slot.used) {
                notice = text("menu/evolution/using");
            }
            // A slot with no candidates turns grey even when none of the three notices applies.
            if (!notice.empty() || slot.candidates.empty())
                icon->setColor(kGrey);
            if (!notice.empty()) {
                engine::Label* label = engine::Label::createWithTTF(notice, kFont, 30);
                label->enableOutline(engine::Color4B::BLACK, 4);
                label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
                label->setPosition(position);
                label->setScale(scale);
                // Added to the panel after the icon and not to the icon itself, so it is drawn
                // over the picture and the icon's scale does not multiply its own.
                mMaterialPanel->addChild(label);
                blink(label);
            }
            // Counts the owned copies and not the candidates, so the number can be above 0 on a
            // grey icon.
            addLabel(mMaterialPanel,
                     std::to_string(slot.ownedCopies.size()) + text("menu/evolution/stock_chara"),
                     20, engine::Vec2::ANCHOR_MIDDLE, position - engine::Vec2(0, 47),
                     engine::Color3B::WHITE);
        }
    }
}

// Takes the same place as the exchange button, bottom middle and 10 up. It is added later and so
// is drawn over the disabled button.
void MenuState_Chara_Exchange_Info::addFrameNotice(const char* shown) {
    engine::Label* notice = engine::Label::createWithTTF(shown, kFont, 30);
    notice->enableOutline(engine::Color4B::BLACK, 2);
    notice->setColor(engine::Color3B::RED);
    notice->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    notice->setPosition(mOuterFrame->getContentSize().width / 2, 10);
    mOuterFrame->addChild(notice);
}

// Looks the button up on each call. Null means that the frame has not been built or that no such
// button hangs on it, so callers test the result.
MenuStandardButton* MenuState_Chara_Exchange_Info::exchangeButton() const {
    if (mOuterFrame == nullptr)
        return nullptr;
    return dynamic_cast<MenuStandardButton*>(mOuterFrame->getChildByName(kExchangeButtonName));
}

void MenuState_Chara_Exchange_Info::watchDeadline() {
    const std::map<int32_t, UserData::ExchangeData> offers =
        UserData::getInstance().getExchangeData();
    const auto offer = offers.find(mMenuScene->getSelectedExchangeID());
    MenuStandardButton* button = exchangeButton();
    // Without its record the offer has no deadline to watch.
    if (offer == offers.end() || button == nullptr) {
        if (button != nullptr)
            button->stopAllActions();
        return;
    }
    // Until the deadline passes, each run ends here and leaves the screen as it is.
    if (!ExchangeRules::hasDeadlinePassed(offer->second.end_time, engine::Clock::now()))
        return;
    button->setEnabled(false);
    if (!mIsCountOver)
        addFrameNotice(kDeadlineNotice);
    // Ends the repeating watch, so the notice is added once and not on every frame.
    button->stopAllActions();
}

void MenuState_Chara_Exchange_Info::onExchangeButton() {
    // Disabled as soon as it is tapped, so a second tap cannot open another confirmation over the
    // first.
    if (MenuStandardButton* button = exchangeButton())
        button->setEnabled(false);
    const std::shared_ptr<bool> alive = mAlive;
    MenuStandardButton* yes = MenuStandardButton::create(text("yes"), [this, alive] {
        if (*alive)
            onConfirmYes();
    });
    MenuScene* scene = mMenuScene;
    MenuStandardButton* no = MenuStandardButton::create(
        text("no"), [scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); });
    if (yes == nullptr || no == nullptr)
        return;
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    // The lines and the gaps between them go into one centred column in the order they are added,
    // so the order of these calls is the layout.
    const auto line = [column](const char* shown, float size) {
        column->addSprite(engine::Label::createWithTTF(shown, kFont, size), engine::Vec2::ZERO);
    };
    const auto space = [column](float size) {
        column->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
    };
    line("最終確認", 25);
    space(24);
    line("交換に使用した素材キャラは", 22);
    space(10);
    line("なくなってしまいます", 22);
    space(24);
    line("交換してよろしいですか？", 22);
    space(24);
    // Yes and no share one row, which then goes into the column as a single item below the text.
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    row->addSprite(yes, engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    row->addSprite(no, engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);
    MenuAlertWindow* window = MenuAlertWindow::create(column);
    if (window == nullptr) {
        engine::log("MenuState_Chara_Exchange_Info: the confirmation could not be made");
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    window->setPosition(360, 360);
    // The window hangs on the overlay, which is where onConfirmYes looks for it.
    mOverlay->addChild(window);
    MenuConfirmPanel::open(window);
}

void MenuState_Chara_Exchange_Info::onConfirmYes() {
    // The choice is made from the match of init and kept in mDeliteList, so the log, the request
    // and the later removal all use the same unique IDs.
    mDeliteList = EvolutionMatch::chooseMaterials(mMatch);
    UserData& user = UserData::getInstance();
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i) {
        if (const CharaData* chara = user.getChara(i, CharaOwnerType::Player))
            engine::logDebug("charaID:%d uniqueID:%d", chara->getCharaID(), chara->getUniqueID());
    }
    engine::logDebug("%s", "");
    for (int32_t uniqueID : mDeliteList)
        engine::logDebug("deleteUniqueID:%d", uniqueID);
    for (engine::Node* window : mOverlay->getChildren()) {
        if (dynamic_cast<MenuAlertWindow*>(window) != nullptr) {
            window->removeFromParent();
            // Removing the window changes the list of children being walked, so the loop must end
            // here at once.
            break;
        }
    }
    sendDataToAPI();
}

// Sends unique IDs and not character IDs, since the player may own several copies of a character.
// For offer 12 with the copies 101 and 102 the body is {"exchange_id": 12, "exchange_item":
// {"material": [101, 102]}}.
void MenuState_Chara_Exchange_Info::sendDataToAPI() {
    json11::Json::array material;
    for (int32_t uniqueID : mDeliteList)
        material.push_back(uniqueID);
    const json11::Json body =
        json11::Json::object{{"exchange_id", mMenuScene->getSelectedExchangeID()},
                             {"exchange_item", json11::Json::object{{"material", material}}}};
    MenuScene* scene = mMenuScene;
    // A copy, because the answer comes later, when mDeliteList may have gone with the screen.
    const std::vector<int32_t> given = mDeliteList;
    const int32_t rewardType = mType;
    MenuRequestPoll::send(scene, kApiName, body,
                          [scene, given, rewardType](const json11::Json& answer) {
                              return onExchangeResult(scene, answer, given, rewardType);
                          });
}

void MenuState_Chara_Exchange_Info::createExchangedWindow() {
    ExchangeCompletionWindow::open(mMenuScene, mType);
}

bool MenuState_Chara_Exchange_Info::onTouchBegan(engine::Touch* touch) {
    // While a long press is being timed, a further touch is accepted but does not start another
    // one.
    if (mLongPress.isLongPressing())
        return true;
    if (mRewardInfo != nullptr && mRewardPanel->isVisible()) {
        // A bounding box is given in the space of the node's parent, so the touch is converted to
        // the panel's space before the test.
        const engine::Vec2 inPanel = mRewardPanel->convertToNodeSpace(touch->getLocation());
        if (mRewardInfo->getBoundingBox().containsPoint(inPanel)) {
            mLongPress.begin(mMenuScene, [this] { return openRewardDetails(); });
            return true;
        }
    }
    if (mMaterialPanel != nullptr) {
        const engine::Vec2 inPanel = mMaterialPanel->convertToNodeSpace(touch->getLocation());
        // The first icon that contains the point wins, and at most one long press is started for a
        // touch.
        for (const auto& [icon, charaID] : mMaterialIcons) {
            if (!icon->getBoundingBox().containsPoint(inPanel))
                continue;
            // A plain copy, because C++17 does not let a lambda capture a name from a structured
            // binding.
            const int32_t id = charaID;
            mLongPress.begin(mMenuScene, [this, id] { return openMaterialDetails(id); });
            return true;
        }
    }
    return true;
}

bool MenuState_Chara_Exchange_Info::openRewardDetails() {
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->setSelectedCharaID(mItemID);
    // A level below 1 is raised to 1. ID and level are both set before changeState, so the details
    // screen finds them in place.
    mMenuScene->setSelectedCharaLv(std::max(1, mReward->getLv()));
    mMenuScene->changeState(MenuStateHistory::Push,
                            MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel);
    return true;
}

// Shows the character by ID alone and sets no level, unlike the reward, whose level belongs to the
// offer.
bool MenuState_Chara_Exchange_Info::openMaterialDetails(int32_t charaID) {
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->setSelectedCharaID(charaID);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Common_CharaDetailsByCharaID);
    return true;
}

void MenuState_Chara_Exchange_Info::onTouchEnded(engine::Touch*) {
    mLongPress.release();
}

void MenuState_Chara_Exchange_Info::goBack() {
    // If a sort window was open, the back key is used up by closing it and the screen stays.
    if (mMenuScene->closeSortWindow())
        return;
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::None);
    SoundManager::getInstance().playEffect("mn_m01");
    // The completion window was opened through the scene, so it is taken away through the scene as
    // well.
    ExchangeCompletionWindow::remove(mMenuScene);
}

void MenuState_Chara_Exchange_Info::destroy() {
    *mAlive = false;
    // The long press callbacks capture this without checking mAlive, so the timer has to be
    // stopped before the base class takes the screen down.
    mLongPress.stop();
    MenuStateBase::destroy();
}
