/*
 * Builds the panel of one gacha offer from its GachaData: bonus panel or banner, period or
 * countdown, picture area, prices and draw buttons. init stores the offer and scene first, because
 * the add methods read them, and then hands the one-time bonus windows to tasks placed on the
 * scene rather than on this window. Those tasks and the windows they open share the offer's two
 * bonus flags: closing a window clears its flag, and the next-bonus task waits for the
 * received-bonus flag to clear. GachaRules makes the decisions, while the helpers here turn them
 * into nodes.
 */
#include "menu/gacha_shop/GachaWindow.h"

#include "app/GameManager.h"
#include "app/WebPageSettings.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/GachaBonusTextList.h"
#include "data/GachaData.h"
#include "data/MasterTsvReader.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/gacha_shop/GachaButton.h"
#include "menu/gacha_shop/GachaRules.h"
#include "ui/BrowserWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/TimeHelper.h"
#include "ui/WindowQueue.h"

#include <memory>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kW = GachaWindow::kWidth;
const engine::Color3B kGrey(127, 127, 127);
// Used both as the spacing of the strip's pictures and as the length of one slide, so that a slide
// ends exactly on the next picture.
constexpr float kStripStep = 700;
constexpr int kBonusWindowZ = 9;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

int32_t now() {
    return static_cast<int32_t>(engine::Clock::now());
}

// Opacity cascades so that a fade of the surrounding panel reaches the text. The result can be
// null, which addAt accepts.
engine::Label* labelOf(const std::string& content, float size) {
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    if (label != nullptr)
        label->setCascadeOpacityEnabled(true);
    return label;
}

// A label rewritten every frame with the remaining-time text of seconds().
engine::Label* countdownOf(const std::function<int32_t()>& seconds, float size) {
    engine::Label* label = labelOf(TimeHelper::getTimeLeftString(seconds()), size);
    if (label == nullptr)
        return nullptr;
    // The task is a child of the label it rewrites, which ties its life to the label and lets the
    // lambda hold a plain pointer. Whatever seconds reads must be kept alive by seconds itself,
    // which is why callers capture a retained offer.
    if (vlt::Task* task = vlt::Task::create([label, seconds](vlt::Task*, float) {
            label->setString(TimeHelper::getTimeLeftString(seconds()));
        }))
        label->addChild(task);
    return label;
}

// The full-look icon of a chara ID with its master row.
MenuCharaSprite* charaIconOf(int32_t charaID) {
    CharaData* chara = CharaData::create(charaID);
    // A missing master row is only logged; the icon is still made from the chara object as
    // created. Only a failed create gives no icon here.
    if (chara == nullptr || !CharaDataLoader::loadInto(charaID, chara))
        engine::log("GachaWindow: no master row of chara %d", charaID);
    return chara != nullptr ? MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal)
                            : nullptr;
}

// The bonus picture of a bonus type: the item picture (1) or the icon of a character (2).
engine::Node* bonusPictureOf(int32_t type, int32_t value) {
    // Type 1 shows a fixed item picture and ignores value; for type 2 value is the chara ID. Other
    // types have no picture, and callers must expect null.
    if (type == 1)
        return engine::Sprite::createWithSpriteFrameName("mui040302_01.png");
    if (type == 2)
        return charaIconOf(value);
    return nullptr;
}

std::string priceTextOf(int count, int32_t price) {
    // Only the count goes through the format; the price and the localized gem unit are appended in
    // that fixed order.
    return vlt::StringUtils::format(text("menu/gacha/times"), {count}) + std::to_string(price) +
           text("gem");
}

void addAt(engine::Node* parent, engine::Node* child, float x, float y,
           const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE) {
    // Ignoring null lets callers pass the result of a create call straight in: a piece that could
    // not be made is left out and the rest of the window still appears.
    if (child == nullptr)
        return;
    child->setAnchorPoint(anchor);
    child->setPosition(x, y);
    parent->addChild(child);
}

// One of the one-time bonus windows: a dimmed blocker and a panel around column, with a close
// button that clears the window's flag through onClose.
void showBonusWindow(MenuScene* scene, vlt::GroupSprite* column, const std::string& name,
                     const std::function<void()>& onClose) {
    engine::Node* blocker = scene->createAndAddTouchDisabler();
    // The close button is part of the column from which the panel is made, so its handler exists
    // before the panel does. Both share this slot, which stays null until the panel is stored in
    // it.
    auto window = std::make_shared<engine::Node*>(nullptr);
    MenuStandardButton* close =
        MenuStandardButton::create(text("close"), [blocker, window, onClose] {
            if (blocker != nullptr)
                blocker->removeFromParent();
            onClose();
            if (engine::Node* shown = *window) {
                // The panel shrinks to a tenth of its size in 0.1 s and then removes itself from
                // the scene, which also frees its name for the lookups in init.
                shown->runAction(engine::Sequence::create(
                    engine::EaseBounceOut::create(engine::ScaleTo::create(0.1f, 0.1f)),
                    engine::RemoveSelf::create(), nullptr));
            }
        });
    if (close != nullptr)
        column->addSprite(close, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
    MenuAlertWindow* panel = MenuAlertWindow::create(column);
    // Without a panel there is no close button to tap, so the blocker is removed here, or the
    // scene would stay locked. Calling onClose clears the flag as if the window had been shown and
    // closed.
    if (panel == nullptr) {
        engine::log("GachaWindow: the bonus window cannot be made");
        if (blocker != nullptr)
            blocker->removeFromParent();
        onClose();
        return;
    }
    *window = panel;
    // The tasks started in init look the panel up by this name to avoid opening a second one, so
    // callers must pass the same constant that the task checks.
    panel->setName(name);
    panel->setCascadeOpacityEnabled(true);
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const engine::Size size = GameManager::getInstance().getSize();
    panel->setPosition(size.width / 2, size.height / 2);
    // Starts transparent and with no height, then fades in within 0.1 s while it grows to full
    // size in 0.15 s; the ease overshoots slightly before it settles.
    panel->setScale(0.8f, 0);
    panel->setOpacity(0);
    scene->addChild(panel, kBonusWindowZ);
    panel->runAction(engine::Spawn::create(
        engine::FadeTo::create(0.1f, 255),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.15f, 1.0f)), nullptr));
}

// Stacks the title, message and picture that both bonus windows have in common. It ends with a
// spacer because more follows: the next-bonus window appends its countdown, and showBonusWindow
// adds the close button last. A picture that is not available simply leaves its row out.
vlt::GroupSprite* bonusColumnOf(const GachaData& gacha, const std::string& message,
                                int32_t bonusType, int32_t bonusValue) {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
    if (engine::Label* title = labelOf(
            vlt::StringUtils::format(text("menu/gacha/bonus_title"), {gacha.getRenChara()}), 30))
        column->addSprite(title, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
    if (auto* body = vlt::MultiLineLabel::create(message, kFont, 26, 32,
                                                 engine::TextHAlignment::CENTER))
        column->addSprite(body, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    if (engine::Node* picture = bonusPictureOf(bonusType, bonusValue))
        column->addSprite(picture, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
    return column;
}

void showReceivedBonusWindow(MenuScene* scene, GachaData* gacha) {
    const std::string message = vlt::StringUtils::format(
        text("menu/gacha/bonus_text_get"),
        {GachaBonusTextList::getInstance().getBonusText(gacha->getReceveedBonusTextID())});
    vlt::GroupSprite* column = bonusColumnOf(*gacha, message, gacha->getReceveedBonusType(),
                                             gacha->getReceveedBonusValue());
    // The close handler runs whenever the player taps, possibly after the GachaWindow is gone, so
    // it holds a retained offer of its own.
    AutoreleaseObject<GachaData*> held;
    held = gacha;
    // The flag falls on closing, not on showing. Until then it holds back the next-bonus task, so
    // the two windows do not overlap.
    showBonusWindow(scene, column, GachaWindow::kReceivedBonusWindowName,
                    [held] { held->setHasRecevedBonus(false); });
}

// remaining only feeds the minutes in the message and is fixed when the window is made, whereas
// the countdown below works out its seconds anew each time. With 150 s left the message says 2
// minutes while the label goes on counting down.
void showNextBonusWindow(MenuScene* scene, GachaData* gacha, int32_t remaining) {
    const std::string message = vlt::StringUtils::format(
        text("menu/gacha/bonus_text_long"),
        {GachaRules::bonusMinutesOf(remaining), gacha->getRenChara(),
         GachaBonusTextList::getInstance().getBonusText(gacha->getBonusTextID())});
    vlt::GroupSprite* column =
        bonusColumnOf(*gacha, message, gacha->getBonusType(), gacha->getBonusValue());
    AutoreleaseObject<GachaData*> held;
    held = gacha;
    if (engine::Label* countdown =
            countdownOf([held] { return GachaRules::bonusRemaining(*held.get(), now()); }, 30)) {
        countdown->setColor(engine::Color3B::YELLOW);
        countdown->enableOutline(engine::Color4B::BLACK, 1);
        column->addSprite(countdown, engine::Vec2::ZERO);
    }
    column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
    showBonusWindow(scene, column, GachaWindow::kNextBonusWindowName,
                    [held] { held->setHasNextBonus(false); });
}

}  // namespace

GachaWindow* GachaWindow::create(GachaData* gacha, MenuScene* scene) {
    auto* window = new GachaWindow();
    return engine::finishCreate(window, window->init(gacha, scene));
}

bool GachaWindow::init(GachaData* gacha, MenuScene* scene) {
    // The category picks the frame picture, padded to two digits: category 3 gives
    // mui040103_01.png. If that frame cannot be loaded, init fails before any member is set.
    const std::string frame =
        vlt::StringUtils::format("mui0401%02d_01.png", {static_cast<int>(gacha->getCategory())});
    if (!initWithSpriteFrameName(frame, engine::Rect(4, 4, 8, 8)))
        return false;
    // Both members must be set before the add methods run, since these take the offer and the
    // scene from them rather than as arguments.
    mGacha = gacha;
    mScene = scene;
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    setContentSize(engine::Size(kWidth, kHeight));

    addTopArea();
    addPeriodLine();
    addMiddleArea();
    // The button is a child of this window, so its handler can use this directly, unlike the scene
    // tasks below.
    if (MenuStandardButton* detail = MenuStandardButton::create(
            text("menu/gacha/detail"), engine::Size(130, 60), [this] { onDetailButtonClicked(); }))
        addAt(this, detail, kW - 84, 540);
    addPriceLine();
    addDrawButtons();

    // The tasks below belong to the scene and can outlive this window. They therefore capture the
    // scene and a retained offer, never this.
    AutoreleaseObject<GachaData*> held = mGacha;
    if (gacha->getHasRecevedBonus()) {
        if (vlt::Task* task = vlt::Task::create([scene, held](vlt::Task* self, float) {
                // Returning without removing the task makes it try again on its next run, so the
                // window waits until the scene change is over.
                if (scene->getChangingSceneFlag())
                    return;
                // The flag is read again because it may have been cleared since init, and the name
                // lookup prevents a second window. Either way the task then ends, so it opens at
                // most one window.
                if (held->getHasRecevedBonus() &&
                    scene->getChildByName(kReceivedBonusWindowName) == nullptr)
                    showReceivedBonusWindow(scene, held.get());
                self->removeFromParent();
            }))
            scene->addChild(task);
    }
    // This task is started whether or not a next bonus is announced, and ends itself on its first
    // run if there is none.
    if (vlt::Task* task = vlt::Task::create([scene, held](vlt::Task* self, float) {
            if (!held->getHasNextBonus()) {
                self->removeFromParent();
                return;
            }
            // Keeps the task waiting until the received-bonus window is closed and its handler
            // clears this flag; only then may the next bonus be announced.
            if (held->getHasRecevedBonus())
                return;
            // Worked out only now, since the wait above may have used up the bonus time. If
            // nothing is left, the task ends without a window.
            const int32_t remaining = GachaRules::bonusRemaining(*held.get(), now());
            if (remaining > 0 && scene->getChildByName(kNextBonusWindowName) == nullptr)
                showNextBonusWindow(scene, held.get(), remaining);
            self->removeFromParent();
        }))
        scene->addChild(task);
    return true;
}

void GachaWindow::addTopArea() {
    GachaData* gacha = mGacha.get();
    AutoreleaseObject<GachaData*> held = mGacha;
    // A bonus with at least one second left takes the place of the banner. The choice is made
    // once, when the window is built.
    if (gacha->getBonusType() >= 1 && GachaRules::bonusRemaining(*gacha, now()) >= 1) {
        auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_11.png", engine::Rect(16, 16, 8, 8));
        if (panel == nullptr)
            return;
        panel->setName("bonusPanel");
        panel->setCascadeOpacityEnabled(true);
        panel->setContentSize(engine::Size(528, 120));
        addAt(this, panel, kW / 2, 640);
        if (gacha->getBonusType() == 1) {
            if (engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("mui040302_01.png")) {
                item->setCascadeOpacityEnabled(true);
                item->setScale(0.5f);
                addAt(panel, item, 0, 60, engine::Vec2::ANCHOR_MIDDLE_LEFT);
            }
        } else if (gacha->getBonusType() == 2) {
            if (MenuCharaSprite* icon = charaIconOf(gacha->getBonusValue())) {
                icon->setCascadeOpacityEnabled(true);
                icon->setScale(0.7f);
                addAt(panel, icon, 20, 60, engine::Vec2::ANCHOR_MIDDLE_LEFT);
            }
        }
        // The text is centred 60 to the right of the panel's middle, at 528 / 2 + 60 = 324, to
        // leave room for the picture on the left edge.
        vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
        const std::string message = vlt::StringUtils::format(
            text("menu/gacha/bonus_text_short"),
            {gacha->getRenChara(),
             GachaBonusTextList::getInstance().getBonusText(gacha->getBonusTextID())});
        if (auto* body = vlt::MultiLineLabel::create(message, kFont, 20, 30,
                                                     engine::TextHAlignment::CENTER))
            column->addSprite(body, engine::Vec2::ZERO);
        column->addSprite(vlt::SpaceSprite::create(12), engine::Vec2::ZERO);
        if (engine::Label* countdown = countdownOf(
                [held] { return GachaRules::bonusRemaining(*held.get(), now()); }, 25)) {
            countdown->setColor(engine::Color3B::YELLOW);
            column->addSprite(countdown, engine::Vec2::ZERO);
        }
        addAt(panel, column, panel->getContentSize().width / 2 + 60, 60);
        return;
    }
    // The ID is padded to four digits, so offer 12 looks for gbn0012.png. If there is no such
    // picture, the area stays empty.
    const std::string banner = vlt::StringUtils::format("gbn%04d.png", {gacha->getID()});
    if (engine::Sprite* picture = engine::Sprite::create(banner)) {
        picture->setName("banner");
        addAt(this, picture, kW / 2, 640);
    }
}

void GachaWindow::addPeriodLine() {
    GachaData* gacha = mGacha.get();
    // A negative play limit marks an offer without a play time of its own, which shows its end
    // date as text. Zero or more leads to the countdown instead.
    if (gacha->getPlayLimit() < 0) {
        addAt(this, labelOf(text("menu/gacha/holding_term"), 20), 20, 550,
              engine::Vec2::ANCHOR_MIDDLE_LEFT);
        addAt(this, labelOf(gacha->getEndDateTime() + text("menu/gacha/until"), 23), 20, 520,
              engine::Vec2::ANCHOR_MIDDLE_LEFT);
        return;
    }
    AutoreleaseObject<GachaData*> held = mGacha;
    if (engine::Label* countdown =
            countdownOf([held] { return GachaRules::playRemaining(*held.get(), now()); }, 25)) {
        countdown->setName("playTime");
        addAt(this, countdown, 20, 520, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    }
}

void GachaWindow::addMiddleArea() {
    GachaData* gacha = mGacha.get();
    // Uses the same sign test as addPeriodLine, so an offer with a countdown gets the fixed
    // picture and one with an end date gets the sliding strip. Both tests have to change together.
    if (gacha->getPlayLimit() >= 0) {
        engine::Node* holder = engine::Node::create();
        holder->setCascadeOpacityEnabled(true);
        addChild(holder);
        if (engine::Sprite* picture = engine::Sprite::create("gbn0002_b.png")) {
            picture->setCascadeOpacityEnabled(true);
            addAt(holder, picture, kW / 2, 310);
        }
        return;
    }
    engine::Sprite* stencil = engine::Sprite::create();
    // The stencil is a plain 528 by 380 rectangle that limits how much of the strip can be seen.
    // Being narrower than the 700 step, it has room for one place at a time.
    stencil->setTextureRect(engine::Rect(0, 0, 528, 380));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0.01f);
    clip->setCascadeOpacityEnabled(true);
    clip->setName("pickupStrip");
    // The clip has no size of its own: its origin is the centre of the area.
    clip->setPosition(kW / 2, 310);
    addChild(clip);

    engine::Node* strip = engine::Node::create();
    strip->setCascadeOpacityEnabled(true);
    clip->addChild(strip);
    // Each place is 700 apart; a picture that cannot be made leaves its place empty.
    std::vector<std::string> pictures;
    for (const int32_t charaID : gacha->getPickUpIDList()) {
        // The callback fills a local vector by reference, so it has to run before this method
        // returns. Loading one ID at a time keeps the pictures in the order of the pick-up list,
        // and an ID for which no row is delivered adds none.
        CharaDataLoader::load({charaID}, [&pictures](int32_t id, const MasterTsvRow& row) {
            CharaData* chara = CharaData::create(id);
            chara->load(row);
            pictures.push_back(vlt::StringUtils::format("gch%d.png", {chara->getImageID()}));
        });
    }
    // Leaves the clip empty when there is nothing to show; front() below needs at least one
    // picture.
    if (pictures.empty())
        return;
    // The copy of the first picture after the last makes the jump back unseen.
    pictures.push_back(pictures.front());
    for (size_t k = 0; k < pictures.size(); ++k) {
        if (engine::Sprite* picture = engine::Sprite::create(pictures[k]))
            addAt(strip, picture, kStripStep * static_cast<float>(k), 0);
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    // One pause and one slide for each picture except the copy. Three pictures make four places at
    // 0, 700, 1400 and 2100; after three slides the strip stands at -2100 with the copy in view. A
    // round takes 3 * (4 + 8/30) = 12.8 s.
    for (size_t k = 0; k + 1 < pictures.size(); ++k) {
        steps.pushBack(engine::DelayTime::create(4));
        steps.pushBack(engine::EaseSineOut::create(
            engine::MoveBy::create(8.0f / 30, engine::Vec2(-kStripStep, 0))));
    }
    // The slides are relative moves, so without this return to the start each repetition would
    // carry the strip further left until nothing was in view.
    steps.pushBack(engine::Place::create(engine::Vec2::ZERO));
    strip->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void GachaWindow::addPriceLine() {
    GachaData* gacha = mGacha.get();
    // An offer with a draw limit shows a single price and the draws left beside it; an offer
    // without one, where the maximum is 0, shows both prices.
    if (gacha->getLimitMaxCnt() != 0) {
        // Type 1 shows the single price, any other type the multi-draw price. addDrawButtons picks
        // its buttons by the same type, so the price matches a lone button as long as limited
        // offers have a type of at least 1.
        const bool single = gacha->getLimitCntType() == 1;
        addAt(this,
              labelOf(single ? priceTextOf(1, gacha->getOnePrice())
                             : priceTextOf(gacha->getRenChara(), gacha->getRenPrice()),
                      25),
              kW / 2 - 160, 106);
        std::string limit;
        switch (GachaRules::limitTextOf(gacha->getLimitMaxCnt(), gacha->getLimitCnt())) {
            case GachaRules::LimitText::Max:
                limit = vlt::StringUtils::format(text("menu/gacha/draw_limit_max"),
                                                 {gacha->getLimitMaxCnt()});
                break;
            case GachaRules::LimitText::SoldOut:
                limit = text("menu/gacha/sold_out");
                break;
            case GachaRules::LimitText::Left:
                limit = vlt::StringUtils::format(text("menu/gacha/draw_limit_left"),
                                                 {gacha->getLimitCnt()});
                break;
        }
        if (engine::Label* label = labelOf(limit, 25)) {
            label->setName("limit");
            label->setColor(engine::Color3B(0, 255, 255));
            addAt(this, label, kW / 2 + 110, 106);
        }
        return;
    }
    addAt(this, labelOf(priceTextOf(1, gacha->getOnePrice()), 25), kW / 2 - 130, 106);
    addAt(this, labelOf(priceTextOf(gacha->getRenChara(), gacha->getRenPrice()), 25),
          kW / 2 + 130, 106);
}

void GachaWindow::addDrawButtons() {
    GachaData* gacha = mGacha.get();
    // Gives the button back so that a lone one can be greyed afterwards. The result may be null,
    // which addAt has already skipped.
    auto add = [this, gacha](int count, float x) -> GachaButton* {
        GachaButton* button = GachaButton::create(mScene, gacha, count);
        addAt(this, button, x, 56);
        return button;
    };
    GachaButton* only = nullptr;
    switch (GachaRules::buttonsOf(gacha->getLimitCntType())) {
        case GachaRules::Buttons::Both:
            add(1, kW / 2 - 130);
            add(gacha->getRenChara(), kW / 2 + 140);
            // Offers with two buttons leave here, so the greying below concerns single-button
            // offers only.
            return;
        case GachaRules::Buttons::SingleOnly:
            only = add(1, kW / 2);
            break;
        case GachaRules::Buttons::MultiOnly:
            only = add(gacha->getRenChara(), kW / 2);
            break;
    }
    // Judged once, when the window is built. With 2 draws left, a play limit of 600 and 0 seconds
    // remaining, the button is greyed; with a play limit of 0 the time would not count.
    if (only == nullptr ||
        !GachaRules::isButtonGreyed(gacha->getLimitCnt(), gacha->getPlayLimit(),
                                    GachaRules::playRemaining(*gacha, now())))
        return;
    only->setEnabled(false);
    only->setColor(kGrey);
    // The number is a child node of the button and is tinted separately from it; the lookup
    // depends on the name "number".
    if (engine::Node* number = only->getChildByName("number"))
        number->setColor(kGrey);
}

void GachaWindow::onDetailButtonClicked() {
    if (mScene->getChangingSceneFlag())
        return;
    // The localized text is a path pattern into which the offer's ID is put; WebPageSettings then
    // turns the path into the full page address.
    const std::string path =
        vlt::StringUtils::format(text("menu/gacha/detail/url"), {mGacha->getID()});
    const std::string url = WebPageSettings::getInstance().staticContentPage(path);
    // The level is taken before the window exists because create needs it. If create fails,
    // popBack must give it back, or the order manager would keep a level that no window uses.
    const float level = GZOrderManager::getInstance().pushBack();
    BrowserWindow* window =
        BrowserWindow::create(text("menu/gacha/notice"), url, {text("close")}, level,
                              [](WindowBase*, int) { WindowQueue::getInstance().closeCurrentWindow({}); });
    if (window == nullptr) {
        engine::log("GachaWindow: the detail page window cannot be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->enableGlayOut(level);
    const engine::Size size = GameManager::getInstance().getSize();
    // The window is handed to the queue instead of being added to the scene here, which is why its
    // close handler goes through closeCurrentWindow and needs no capture.
    WindowQueue::getInstance().add(window, mScene, engine::Vec2(size.width / 2, size.height / 2));
}
