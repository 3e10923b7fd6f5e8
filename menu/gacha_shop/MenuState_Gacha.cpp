/*
 * Builds the gacha tab's top page as a set of picture buttons in the menu scene's shared contents
 * node. init empties that node, opens the explanation window if it is still due, then hangs the
 * friend, rare and event buttons under one holder, so a single offset moves them together. Each
 * button gets its tap handler and its corner decoration from the local helpers, and a tap pushes
 * the list state of its category. Offers, balance and featured choice are read while the page is
 * built and stay as they were until it is built again.
 */
#include "menu/gacha_shop/MenuState_Gacha.h"

#include "app/SoundManager.h"
#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "data/GachaKakuteiTextList.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/GachaRules.h"
#include "ui/MenuBadge.h"
#include "ui/MyButton2.h"

#include <vector>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
// The rare offer that the explanation leads to and that the top page never features.
constexpr int32_t kTutorialGachaID = 2;
constexpr int kTutorialHelpPicture = 14;

// Collects the offers of one category in the order GachaInfo keeps them. The vector holds plain
// pointers and owns none of the offers; an empty category gives an empty vector.
std::vector<GachaData*> offersOf(GachaData::Category category) {
    const GachaInfo& info = GachaInfo::getInstance();
    std::vector<GachaData*> offers;
    for (int i = 0; i < info.getCount(category); ++i)
        offers.push_back(info.getData(category, i));
    return offers;
}

// The picture button of the top page; a tap pushes target unless a change runs.
MyButton2* pageButtonOf(MenuScene* scene, const std::string& picture, MenuState target) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal(picture);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    button->setCascadeOpacityEnabled(true);
    button->setZoomScale(0);
    // The handler captures scene and target by value, so it does not depend on the locals of this
    // function. The flag check comes before the sound: a second tap during a running change
    // neither plays the effect nor pushes another state.
    button->addClickEventListener([scene, target](engine::Ref*) {
        if (scene->getChangingSceneFlag())
            return;
        SoundManager::getInstance().playEffect("mn_m00");
        scene->changeState(MenuStateHistory::Push, target);
    });
    return button;
}

// The moving arrow and the caption in a button's corner.
engine::Node* decorationOf(const std::string& arrow, const std::string& caption) {
    // The node has no size of its own and serves as a hinge point: the arrow is anchored at its
    // right edge and extends to the left, the caption at its left edge and extends to the right. A
    // missing sprite frame drops just that part, so the result is never null for that reason.
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    node->setCascadeOpacityEnabled(true);
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(arrow)) {
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
        const engine::Vec2 place(0, 15);
        sprite->setPosition(place);
        // One round slides the arrow 20 to the left in 0.67 s, rests 0.17 s and jumps back. MoveTo
        // aims at an absolute point, so without the final Place the second round would start at
        // its own target and the arrow would stand still.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseCubicActionOut::create(
                engine::MoveTo::create(0.6666667f, place + engine::Vec2(-20, 0))),
            engine::DelayTime::create(0.16666667f), engine::Place::create(place), nullptr)));
        node->addChild(sprite);
    }
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(caption)) {
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(0, 10);
        node->addChild(sprite);
    }
    return node;
}

}  // namespace

MenuState_Gacha* MenuState_Gacha::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Gacha::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Full, true);
    engine::Node* contents = scene->getContentsSprite();
    // The contents node is shared between the menu's states, so what the previous one left there
    // has to go before this page adds its own nodes.
    contents->removeAllChildren();
    scene->setMainMenu(MainMenu::Gacha);

    // A missing entry counts as not yet explained. The window also needs the explanation's offer
    // to be in the rare list with both its play limit and its limit count above zero. The page is
    // built behind it in either case.
    if (!UserData::getInstance().getBool("tutorial_gacha", false)) {
        for (GachaData* offer : offersOf(GachaData::Category::Rare)) {
            if (offer->getID() == kTutorialGachaID && offer->getPlayLimit() > 0 &&
                offer->getLimitCnt() > 0) {
                scene->createAndAddMenuTutorialWindow(
                    "tutorial_gacha", kTutorialHelpPicture, "レアガチャへ", [scene] {
                        scene->changeState(MenuStateHistory::Push, MenuState::Gacha_Rare);
                    });
                break;
            }
        }
    }

    engine::Node* holder = engine::Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // The origin lies half the contents height down, then 232 up. With a height of 1000 the holder
    // sits at -268, which puts the friend button at -368 and the featured row at -588.
    holder->setPosition(0, -contents->getContentSize().height / 2 + 232);
    contents->addChild(holder);

    const GachaInfo& info = GachaInfo::getInstance();
    if (info.hasData(GachaData::Category::Friend))
        addFriendButton(holder);
    // Read before the rare button is made because it decides that button's shape: next to an event
    // the rare button is narrow, alone it is wide and centred.
    const bool eventRuns = info.isExist(GachaData::Category::Event);
    if (info.isExist(GachaData::Category::Rare))
        addFeaturedButton(holder, static_cast<int>(GachaData::Category::Rare), eventRuns);
    if (eventRuns)
        addFeaturedButton(holder, static_cast<int>(GachaData::Category::Event), true);
    return true;
}

// Call this only after hasData has confirmed the friend category: the price of its first offer is
// read without a null check.
void MenuState_Gacha::addFriendButton(engine::Node* holder) {
    MyButton2* button = pageButtonOf(mMenuScene, "gbt0001.png", MenuState::Gacha_Friend);
    button->setName("friendGacha");
    button->setPosition(360, -100);
    holder->addChild(button);
    const engine::Size size = button->getContentSize();

    engine::Node* decoration = decorationOf("mui040104_03.png", "mui040104_01.png");
    decoration->setPosition(size.width - 130, 0);
    button->addChild(decoration);

    const int32_t points = UserData::getInstance().getFriendPoint();
    const std::string balance = vlt::LocalizeString::getInstance()->get(
                                    "menu/gacha/current_friend_point") +
                                vlt::StringUtils::format(" : %d", {points});
    if (engine::Label* label = engine::Label::createWithTTF(balance, kFont, 22)) {
        label->setColor(engine::Color3B::WHITE);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        label->setPosition(20, 26);
        button->addChild(label);
    }
    const GachaData* first = GachaInfo::getInstance().getData(GachaData::Category::Friend, 0);
    // The badge shows how many single draws the balance pays for, worked out by GachaRules from
    // the points and the first offer's single price. It is placed at 90% of the button's width and
    // height, so on a 600 × 200 button at (540, 180).
    if (MenuBadge* badge =
            MenuBadge::create(GachaRules::friendDrawsOf(points, first->getOnePrice()), false)) {
        badge->setName("friendDraws");
        badge->setPosition(0.9f * size.width, 0.9f * size.height);
        button->addChild(badge);
    }
}

void MenuState_Gacha::addFeaturedButton(engine::Node* holder, int category, bool narrow) {
    const bool rare = category == static_cast<int>(GachaData::Category::Rare);
    // The rare category passes the explanation's offer ID to GachaRules so that this offer is left
    // out. When no offer qualifies the button is left out as well.
    GachaData* featured =
        GachaRules::featuredOf(offersOf(static_cast<GachaData::Category>(category)),
                               rare ? kTutorialGachaID : 0,
                               static_cast<int32_t>(engine::Clock::now()));
    if (featured == nullptr)
        return;
    // The picture name comes from the offer's ID, padded to four digits: ID 7 gives gbt0007.png
    // when narrow and gbt0007_b.png when wide. A new featured offer therefore needs its pictures
    // under these names.
    const std::string picture = vlt::StringUtils::format(
        narrow ? "gbt%04d.png" : "gbt%04d_b.png", {featured->getID()});
    MyButton2* button = pageButtonOf(mMenuScene, picture,
                                     rare ? MenuState::Gacha_Rare : MenuState::Gacha_Event);
    button->setName(rare ? "rareGacha" : "eventGacha");
    // The narrow pair stands at 216 and 504, evenly around 360, where the wide rare button stands
    // alone.
    button->setPosition(rare ? (narrow ? 216 : 360) : 504, -320);
    holder->addChild(button);

    engine::Node* decoration = decorationOf("mui040104_04.png", "mui040104_02.png");
    decoration->setPosition(button->getContentSize().width - 130, 5);
    button->addChild(decoration);
    // A group text of 0 means the offer has no guaranteed-draw message. The balloon hangs on the
    // decoration, so it keeps its place relative to the caption if the decoration is moved.
    if (featured->getRenBonusGroupText() != 0) {
        if (engine::Node* balloon = createKakuteiBalloon(featured->getRenBonusGroupText())) {
            balloon->setScale(1.2f);
            balloon->setPosition(30, 30);
            decoration->addChild(balloon);
        }
    }
}

void MenuState_Gacha::goBack() {
    mMenuScene->changeState(MenuStateHistory::Reset, MenuState::Home);
}

// Returns null when the balloon's sprite frame is missing, so callers check before placing it. If
// only the label fails, the empty balloon is still returned.
engine::Node* MenuState_Gacha::createKakuteiBalloon(int groupTextID) {
    engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName("mui040301_01.png");
    if (balloon == nullptr)
        return nullptr;
    balloon->setName("kakuteiBalloon");
    // The fade below runs on the balloon alone; cascading carries it over to the label, which
    // would otherwise stay visible in the gaps.
    balloon->setCascadeOpacityEnabled(true);
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    balloon->setOpacity(0);
    const std::string message = vlt::StringUtils::format(
        "%s", {GachaKakuteiTextList::getInstance().getKakuteiText(groupTextID)});
    if (auto* label =
            vlt::MultiLineLabel::create(message, kFont, 20, 25, engine::TextHAlignment::CENTER)) {
        label->enableShadow();
        label->setCascadeOpacityEnabled(true);
        label->setColor(engine::Color3B(255, 0, 0));
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        const engine::Size size = balloon->getContentSize();
        label->setPosition(size.width / 2, size.height / 2 + 7);
        balloon->addChild(label);
    }
    // A round takes 5.33 s: 1 s in, 2 s shown, 1.33 s out and 1 s hidden. The opacity of 0 set
    // above makes the first round start like the later ones.
    balloon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(1, 255), engine::DelayTime::create(2),
        engine::FadeTo::create(4.0f / 3, 0), engine::DelayTime::create(1), nullptr)));
    return balloon;
}
