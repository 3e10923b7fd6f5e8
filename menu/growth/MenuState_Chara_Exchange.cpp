/*
 * Builds the scrolling list of one exchange category and hands the chosen offer to the details
 * screen. On entry the offer tables are read, ended offers are dropped from the user's map, and
 * the rest are numbered from 1. Then one record is loaded for each character given as a reward,
 * and the scroll view asks for its cells by index. A cell turns its index into an exchange ID,
 * reads the offer from the live map again and takes the reward's type and item from the tables. So
 * the tables, numbers and records must be ready before setScrollView is called.
 */
#include "menu/growth/MenuState_Chara_Exchange.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/ExchangeRules.h"
#include "data/ItemType.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/quest/QuestRules.h"
#include "ui/MyButton2.h"

#include <ctime>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kCellWidth = 560;
constexpr float kCellX = 344;
constexpr float kTextX = 145;
constexpr float kLineGap = 8;
const engine::Color3B kGemFrameColour(74, 146, 167);
const engine::Color3B kBarColour(34, 102, 122);
const engine::Rect kPanelInsets(10, 10, 2, 2);

// The offer's live record now; false when it is gone.
bool offerOf(int32_t exchangeID, UserData::ExchangeData& offer) {
    // Looks up with find, so an unknown ID adds no empty record to the map that gets saved. On
    // false the caller's offer is left as it was.
    const auto& offers = UserData::getInstance().mExchangeMap;
    const auto found = offers.find(exchangeID);
    if (found == offers.end())
        return false;
    offer = found->second;
    return true;
}

// The anchor is the top left corner, so a label's y is its upper edge. below() relies on this when
// it stacks the lines of a cell.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// The y of a line kLineGap below label.
float below(const engine::Label* label) {
    // A label 24 high at y 154 puts the next line at 154 - 24 - 8 = 122. Using the measured height
    // keeps the lines apart when a title wraps or its font differs.
    return label->getPositionY() - label->getContentSize().height - kLineGap;
}

// Returns null when the frame picture is missing, and both callers then leave out the panel
// together with its contents. The panel already hangs on parent when it is returned, and the
// caller still sets its anchor and place.
engine::ui::Scale9Sprite* addPanel(engine::Node* parent, const engine::Size& size,
                                   const engine::Color3B& colour) {
    engine::ui::Scale9Sprite* panel =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_24.png", kPanelInsets);
    if (panel == nullptr)
        return nullptr;
    panel->setCascadeOpacityEnabled(true);
    panel->setContentSize(size);
    panel->setColor(colour);
    parent->addChild(panel);
    return panel;
}

// A gem or coin icon in its frame, at the reward's place.
void addAmountIcon(engine::Node* cell, const char* frame, float scale) {
    engine::ui::Scale9Sprite* panel = addPanel(cell, engine::Size(105, 105), kGemFrameColour);
    if (panel == nullptr)
        return;
    panel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    panel->setPosition(15, 159);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame)) {
        icon->setScale(scale);
        // The middle of the 105 by 105 panel, so the icon stays centred whatever its scale.
        icon->setPosition(52.5f, 52.5f);
        panel->addChild(icon);
    }
}

// Every frame the time left; at the end "終了しました" in red on value and caption.
void runCountdown(engine::Label* value, engine::Label* caption, int32_t exchangeID) {
    // The action runs on the value label itself, so stopping that label's actions ends the
    // countdown. The offer is looked up by ID on each run because its record can leave the map
    // while the list is open; the text then stays as it last was.
    value->runAction(engine::RepeatForever::create(engine::CallFunc::create([=] {
        UserData::ExchangeData offer;
        if (!offerOf(exchangeID, offer)) {
            value->stopAllActions();
            return;
        }
        // At the very second of end_time left is 0, which already counts as ended. With 90 seconds
        // to go, 90 is passed on to be put into words.
        const int64_t left = static_cast<int64_t>(offer.end_time) - engine::Clock::now();
        if (left <= 0) {
            value->stopAllActions();
            value->setString("終了しました");
            value->setColor(engine::Color3B::RED);
            caption->setColor(engine::Color3B::RED);
            return;
        }
        value->setString("あと" + MenuState_Chara_Exchange::getTimeString(static_cast<int>(left)));
    })));
}

}  // namespace

MenuState_Chara_Exchange* MenuState_Chara_Exchange::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_Exchange();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_Exchange::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(scene, "キャラ交換"))
        return false;
    // The header is hidden and the footer set only after the base class has accepted the scene, so
    // a failed init leaves both alone.
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    const int32_t category = scene->getSelectedExchangeCategory();
    scene->setSelectedCharaLv(0);

    // The tables come first because numbering the offers and finding the reward levels both read
    // them.
    importExchangeData();
    UserData& user = UserData::getInstance();
    // Ended offers go before the copy below is taken, so they get no number and no cell. The map
    // is written back only when the erase reports a change.
    if (ExchangeMasterTables::eraseEndedOffers(user.mExchangeMap, engine::Clock::now()))
        user.saveExchangeData();
    const std::map<int32_t, UserData::ExchangeData> offers = user.getExchangeData();
    mPositionMap = ExchangeMasterTables::numberOffers(offers, mTables, category);

    // The map holds one level for each character, so two offers that give the same character share
    // one record and one level.
    const std::map<int32_t, int32_t> levels = ExchangeMasterTables::rewardLevels(offers, mTables);
    mCharaIDList.clear();
    for (const auto& [charaID, level] : levels) {
        mCharaDataMap.insert(charaID, CharaData::create(charaID));
        mCharaIDList.push_back(charaID);
    }
    // The IDs asked for are those just put into mCharaDataMap, and each row that arrives fills the
    // record of its own character.
    CharaDataLoader::load(mCharaIDList, [this](int32_t charaID, const MasterTsvRow& row) {
        if (CharaData* record = mCharaDataMap.at(charaID))
            record->load(row);
    });
    // Levels are applied after the load call, to the same set of characters that received records
    // above.
    for (const auto& [charaID, level] : levels)
        ExchangeMasterTables::setRewardLevel(*mCharaDataMap.at(charaID), level);

    // The count comes from the numbered offers of this category, not from the whole map, so cell
    // indices 0 to count - 1 match positions 1 to count.
    mExchangeCount = static_cast<int>(mPositionMap.size());
    setScrollView(mExchangeCount, kCellHeight, kGap,
                  [this](engine::Node* container, int index, float topPadding) {
                      makeExchangeCell(container, index, topPadding);
                  });
    return true;
}

void MenuState_Chara_Exchange::importExchangeData() {
    mTables = ExchangeMasterTables::loadOfferTables();
}

void MenuState_Chara_Exchange::makeExchangeCell(engine::Node* container, int index,
                                                float topPadding) {
    // Positions start at 1 and indices at 0, so the first cell, index 0, shows position 1.
    const auto position = mPositionMap.find(index + 1);
    if (position == mPositionMap.end())
        return;
    const int32_t exchangeID = position->second;
    UserData::ExchangeData offer;
    // Reads the live map and not the copy made in init. If the offer has gone since, the row stays
    // empty and the other rows keep their places.
    if (!offerOf(exchangeID, offer))
        return;

    engine::ui::Scale9Sprite* cell = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_04.png", engine::Rect(17, 17, 22, 22));
    if (cell == nullptr) {
        engine::log("MenuState_Chara_Exchange: the cell of offer %d could not be made", exchangeID);
        return;
    }
    cell->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    cell->setCascadeOpacityEnabled(true);
    cell->setContentSize(engine::Size(kCellWidth, kCellHeight));
    // The anchor is the top middle and y grows upwards, so rows are counted down from the
    // container's top. One step is 174 + 16 = 190, which puts index 2 at 380 below the first row.
    cell->setPosition(kCellX, container->getContentSize().height - topPadding -
                                  static_cast<float>(index) * (kCellHeight + kGap));
    cell->setTag(index);
    container->addChild(cell);

    // Characters show their own icon and gems the gem picture; every other type falls through to
    // the last picture.
    const int32_t type = mTables.typeMap[exchangeID];
    if (type == static_cast<int32_t>(ItemType::Chara)) {
        CharaData* reward = mCharaDataMap.at(mTables.itemIDMap[exchangeID]);
        if (MenuCharaSprite* icon =
                MenuCharaSprite::create(reward, MenuCharaSprite::Type::Normal)) {
            icon->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
            icon->setPosition(20, 159);
            icon->setScale(0.8f);
            cell->addChild(icon);
        }
    } else if (type == static_cast<int32_t>(ItemType::Gem)) {
        addAmountIcon(cell, "mui010404_03.png", 1.2f);
    } else {
        addAmountIcon(cell, "mui010404_04.png", 1.1f);
    }

    engine::Label* title = addLabel(cell, offer.title, 24, engine::Vec2(kTextX, 154));
    title->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);

    // Only the exhausted and unlimited looks set a colour here; any other look keeps the label's
    // default.
    const ExchangeRules::CountLine line = ExchangeRules::countLine(offer);
    engine::Label* count = addLabel(cell, line.text, 20, engine::Vec2(kTextX, below(title)));
    if (line.look == ExchangeRules::CountLook::Exhausted)
        count->setColor(engine::Color3B::RED);
    else if (line.look == ExchangeRules::CountLook::Unlimited)
        count->setColor(engine::Color3B::WHITE);

    engine::Label* caption = addLabel(cell, "交換期限:", 20, engine::Vec2(kTextX, below(count)));
    caption->setName(kDeadlineCaptionName);
    // The value starts where the caption ends, on the same line. A start_time of 0 marks an offer
    // without a deadline; otherwise the end date is shown.
    engine::Label* value =
        addLabel(cell, offer.start_time == 0 ? "無期限" : getExitTimeString(offer.end_time), 20,
                 engine::Vec2(kTextX + caption->getContentSize().width, caption->getPositionY()));
    // Decided once, when the cell is made. The countdown then replaces the date in the same label,
    // and needs the caption too so that both can turn red.
    if (ExchangeRules::showsCountdown(offer.end_time, engine::Clock::now()))
        runCountdown(value, caption, exchangeID);

    // The label is made for every offer and only hidden when the reset type is 0.
    engine::Label* note = addLabel(cell, ExchangeRules::resetNote(offer.reset_type), 16,
                                   engine::Vec2(kTextX, below(caption)));
    note->setVisible(offer.reset_type != 0);

    // The bar is 560 - 30 = 530 wide and starts at x 15, which leaves a margin of 15 on both
    // sides.
    if (engine::ui::Scale9Sprite* bar =
            addPanel(cell, engine::Size(kCellWidth - 30, 30), kBarColour)) {
        bar->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        bar->setPosition(15, 15);
        engine::Label* needed =
            addLabel(bar, "必要キャラ:" + offer.message, 18, engine::Vec2(10, 15));
        // Replaces the top left anchor set by addLabel, so that y 15 centres the text in the bar's
        // height of 30.
        needed->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        needed->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);
    }

    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_02.png", engine::ui::Widget::TextureResType::PLIST);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    button->setCapInsets(engine::Rect(17, 17, 6, 6));
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(130, 64));
    button->setZoomScale(0);
    button->setPosition(engine::Vec2(540, 87));
    engine::Label* confirm = engine::Label::createWithTTF("交換確認", kFont, 22);
    confirm->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Half of the button's 130 by 64, which centres the caption.
    confirm->setPosition(65, 32);
    button->addChild(confirm);
    // The listener captures the scene and the ID by value, so it needs neither this screen nor the
    // offer's record when it runs.
    MenuScene* scene = mMenuScene;
    button->addClickEventListener([scene, exchangeID](engine::Ref*) {
        SoundManager::getInstance().playEffect("mn_m00");
        // The ID must be set before the state changes, because the details screen reads it while
        // it is being initialised.
        scene->setSelectedExchangeID(exchangeID);
        scene->changeState(MenuStateHistory::Push, MenuState::Chara_Exchange_Info);
    });
    cell->addChild(button);
}

void MenuState_Chara_Exchange::onTouchEnded(engine::Touch*) {}

std::string MenuState_Chara_Exchange::getTimeString(int seconds) {
    return QuestRules::getTimeString(seconds);
}

std::string MenuState_Chara_Exchange::getExitTimeString(int unixTime) {
    const std::tm local = engine::Clock::localTime(static_cast<time_t>(unixTime));
    char text[64];
    // With a four-digit year the text takes 17 bytes in UTF-8 and one for the terminator, well
    // within the 64. A result that did not fit would leave the buffer's contents undefined.
    std::strftime(text, sizeof text, "%Y年%m月%d日", &local);
    return text;
}
