/*
 * Plays the power-up animation and then shows the base's new values. init does all the data work
 * at once, behind the animation: it applies the answer's exp to the base, builds icons of the
 * spent materials and only then removes those from the box. Nodes of the finished result are
 * created hidden and gathered in mRevealed. A timed sequence on the root later calls revealResult,
 * hideBaseIcon and playStatusUpAnimation and then allows the tap that leaves. Tags let these later
 * steps find nodes, and a missing tag means that the node was never made.
 */
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/ImageCut.h"
#include "menu/MenuScene.h"
#include "menu/PowerUpTypes.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindowBase.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"
#include "menu/growth/GrowthNodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kEffectsPack = "m_effects.ssbp";
constexpr const char* kEffectsData = "m_effects";
constexpr const char* kPowerUpEffect = "mef0102";
// The value of pi the circle is laid out with.
constexpr double kPi = 3.141592;
constexpr float kStartRadius = 270;
constexpr float kPauseRadius = 240;
// The largest 32-bit unsigned value. At 0.8 s a round, blink would need over a hundred years to
// finish.
constexpr unsigned int kEndlessTimes = 4294967295u;

std::string formatted(const char* format, int value) {
    // The format must take exactly one int. snprintf cuts a longer text at 63 characters and still
    // ends it with a zero.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// In practice this never ends, so it has to be the last action of a sequence; one placed after it
// would not be reached.
engine::FiniteTimeAction* blink() {
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeTo::create(0.4f, 0), engine::FadeTo::create(0.4f, 255),
                                 nullptr),
        kEndlessTimes);
}

// Can return null after logging the name, so callers test the result and go on without that
// picture.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        engine::log("MenuState_Chara_PowerUp_Result: no frame %s", frame.c_str());
    return sprite;
}

}  // namespace

MenuState_Chara_PowerUp_Result::CirclePlace MenuState_Chara_PowerUp_Result::circlePlace(
    int i, int count, const engine::Vec2& centre) {
    const auto step = static_cast<float>(360.0 / count);
    // Sine gives x and cosine gives y, so icon 0 sits straight above the centre and the others
    // follow clockwise. Icon 1 of 4 is at 90 degrees: it starts 270 to the right, pauses at 240
    // and merges in 0.45 s. The count must be above 0.
    const double radians = static_cast<double>(i * step) * kPi / 180;
    const engine::Vec2 direction(static_cast<float>(std::sin(radians)),
                                 static_cast<float>(std::cos(radians)));
    return CirclePlace{centre + direction * kStartRadius, centre + direction * kPauseRadius,
                       0.4f + 0.05f * static_cast<float>(i)};
}

std::vector<int32_t> MenuState_Chara_PowerUp_Result::removalOrder(std::vector<int32_t>& selection,
                                                                  int32_t boxCount) {
    // Sorts the caller's list in place, so the order of picking is lost afterwards. Equal indices
    // become neighbours, which is why comparing with the last entry is enough to drop duplicates.
    // With a box of 10, {3, 7, 3, 12} is sorted to {12, 7, 3, 3} and gives {7, 3}.
    std::sort(selection.begin(), selection.end(), std::greater<int32_t>());
    std::vector<int32_t> order;
    for (int32_t index : selection) {
        if (index >= 0 && index < boxCount && (order.empty() || order.back() != index))
            order.push_back(index);
    }
    return order;
}

MenuState_Chara_PowerUp_Result* MenuState_Chara_PowerUp_Result::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_PowerUp_Result();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PowerUp_Result::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    const engine::Size size = GameManager::getInstance().getSize();
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    const engine::Vec2 centre(360, visibleHeight / 2);
    const std::shared_ptr<bool> alive = mAlive;
    // Wraps a member function as an action that does nothing once destroy has cleared the flag.
    const auto guarded = [this, alive](void (MenuState_Chara_PowerUp_Result::*step)()) {
        return engine::CallFunc::create([this, alive, step] {
            if (*alive)
                (this->*step)();
        });
    };

    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    if (engine::Node* title = scene->createAndAddTitleWindow("強化結果")) {
        title->setVisible(false);
        mRevealed.push_back(title);
    }
    mRoot = engine::Node::create();
    mRoot->setCascadeOpacityEnabled(true);
    contents->addChild(mRoot);

    engine::Sprite* backdrop = engine::Sprite::create();
    backdrop->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    backdrop->setColor(engine::Color3B::BLACK);
    backdrop->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    backdrop->setVisible(false);
    mRoot->addChild(backdrop);
    mRevealed.push_back(backdrop);

    engine::Sprite* panel = frameSprite("mui100101_02.png");
    if (panel != nullptr) {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        panel->setScale(1.0f, 1.3f);
        panel->setOpacity(255);
        panel->setTag(kPanelTag);
        panel->setVisible(false);
        mRoot->addChild(panel);
        mRevealed.push_back(panel);
    }

    // The engine has no layout widget here: a white colour layer of the window serves.
    mFlash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width,
                                        size.height);
    mFlash->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mFlash->setPosition(centre);
    mFlash->setVisible(false);
    // The local order 200 puts the flash above the root's other children, whose local orders go up
    // to 2.
    mRoot->addChild(mFlash, 200);

    SoundManager::getInstance().playEffect("mn_m06");

    // The door animation removes the pack after use; a player of a removed pack never ends.
    ss::ResourceManager* packs = ss::ResourceManager::getInstance();
    if (!packs->isDataKeyExists(kEffectsData))
        packs->addData(kEffectsPack);
    ss::Player* effect = ss::Player::create();
    if (effect != nullptr && effect->setData(kEffectsData)) {
        effect->play(kPowerUpEffect, 1, 0);
        effect->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        effect->setPosition(centre);
        effect->setScale(1.5f);
        effect->setTag(kEffectTag);
        effect->setPlayEndCallback([this, alive](ss::Player*) {
            if (*alive)
                onEffectEnd();
        });
        // Only an effect whose data was loaded joins the root. If none is found under kEffectTag,
        // revealResult knows that no end callback will come and calls onEffectEnd itself.
        mRoot->addChild(effect);
    } else {
        engine::log("MenuState_Chara_PowerUp_Result: the effect cannot play");
    }

    const std::vector<int32_t> previous = scene->getPrevCharaData();
    // A value below Normal is raised to Normal, so the rest of the screen need not handle one.
    mSuccess = std::max(scene->getSuccess(), static_cast<int32_t>(PowerUpSuccess::Normal));

    // The base is the character the confirmation showed; the answer's exp is its own only when
    // the unique IDs agree (an empty answer leaves an earlier power-up's ID behind).
    UserData& user = UserData::getInstance();
    CharaData* base = user.getChara(scene->getSelectedCharaIndex(), CharaOwnerType::Player);
    // Kept as a member, because addPicture and addUpLabels run after the materials have been
    // removed, when positions in the box may have moved.
    mBase = base;
    const bool answered = base != nullptr && base->getUniqueID() == scene->getBaseUniqueID();
    if (answered) {
        // The level is updated after the exp is set, so that it follows the new value. Both must
        // happen before the details window and the rise labels are built, as those show the new
        // state.
        base->setExp(scene->getUpedExp());
        base->updateLv();
    } else {
        engine::log("MenuState_Chara_PowerUp_Result: the base is not the answer's %d",
                    scene->getBaseUniqueID());
    }

    if (base != nullptr) {
        if (MenuCharaSprite* icon =
                MenuCharaSprite::create(base, MenuCharaSprite::Type::PortraitOnlyBase)) {
            icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            icon->setPosition(centre);
            icon->setTag(kBaseIconTag);
            icon->setGlobalZOrder(2.0f);
            icon->setScale(1.3f);
            mRoot->addChild(icon);
        }
    }
    if (engine::Sprite* glow = frameSprite("mui020203_01.png")) {
        glow->setGlobalZOrder(3.0f);
        glow->setPosition(centre);
        glow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        glow->setScale(4.0f);
        glow->setOpacity(0);
        mRoot->addChild(glow, 0, kGlowTag);
        // The glow waits 0.8 s and then brightens while growing from scale 4 to 29, reaching full
        // size 2.6 s after the start.
        glow->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.8f),
            engine::Spawn::create(engine::FadeTo::create(1.8f, 255),
                                  engine::ScaleTo::create(1.8f, 29.0f), nullptr),
            nullptr));
    }
    // Has to run before the removal below, for two reasons: it still looks the materials up by box
    // index, and removalOrder will sort the list it takes its order from.
    addMaterialCircle(centre);

    // Highest index first, so that the smaller ones stay valid.
    for (int32_t index :
         removalOrder(scene->getCharaMultipleSelectData(), user.getCharaCount(CharaOwnerType::Player)))
        user.removeChara(index, CharaOwnerType::Player);
    // Saved once after the loop, so that the stored list has all the materials gone together.
    user.savePlayerCharaList();

    if (mSuccess >= static_cast<int32_t>(PowerUpSuccess::Great))
        addBanner();

    MenuCharaDetailsWindow* details =
        base != nullptr ? MenuCharaDetailsWindow::create(base, 1) : nullptr;
    if (details != nullptr) {
        details->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        details->setPosition(360, 136);
        details->setVisible(false);
        mRoot->addChild(details, 1);
        mDetails = details;
        // Comes after setPosition, because the picture's height on the screen is worked out from
        // the window's position and size.
        addPicture(details);
    }
    backdrop->setPosition(360, 0);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, alive](engine::Touch* touch, engine::Event*) {
        return *alive && onResultTouchBegan(touch);
    };
    // Tied to the details window when there is one, so the listener's turn follows that node's
    // place in the drawing order; otherwise the root stands in.
    mRoot->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, mDetails != nullptr ? mDetails : mRoot);

    // The labels read the previous values at positions 0 to 3, hence at least four. Without a
    // matching answer the base's values are not those of this power-up, and a difference would
    // mean nothing.
    if (answered && previous.size() >= 4 && details != nullptr)
        addUpLabels(details);
    // Contents count y downwards from 0, so this places the root's origin at the bottom of the
    // window, and positions given inside the root count upwards from there.
    mRoot->setPosition(0, -size.height);

    // The constants are moments counted from the start, and each delay is the difference to the
    // one before: were they 4, 5 and 6, the delays would be 4, 1 and 1. They must therefore not
    // decrease. Taps are allowed as soon as the last step has started its labels, without waiting
    // for these to finish.
    mRoot->runAction(engine::Sequence::create(
        engine::DelayTime::create(kRevealSeconds), guarded(&MenuState_Chara_PowerUp_Result::revealResult),
        engine::DelayTime::create(kHideBaseIconSeconds - kRevealSeconds),
        guarded(&MenuState_Chara_PowerUp_Result::hideBaseIcon),
        engine::DelayTime::create(kStatusUpSeconds - kHideBaseIconSeconds),
        guarded(&MenuState_Chara_PowerUp_Result::playStatusUpAnimation),
        engine::CallFunc::create([this, alive] {
            if (*alive)
                mTapEnabled = true;
        }),
        nullptr));
    return true;
}

void MenuState_Chara_PowerUp_Result::addMaterialCircle(const engine::Vec2& centre) {
    UserData& user = UserData::getInstance();
    std::vector<CharaData*> materials;
    std::vector<int32_t> seen;
    // Drops repeats but keeps the order of picking. The circle is divided by the number of
    // characters found, so gaps stay even: {4, 9, 4} gives two icons, one above and one below the
    // centre.
    for (int32_t index : mMenuScene->getCharaMultipleSelectData()) {
        if (std::find(seen.begin(), seen.end(), index) != seen.end())
            continue;
        seen.push_back(index);
        if (CharaData* material = user.getChara(index, CharaOwnerType::Player))
            materials.push_back(material);
    }
    const int count = static_cast<int>(materials.size());
    for (int i = 0; i < count; ++i) {
        MenuCharaSprite* icon = MenuCharaSprite::create(materials[static_cast<size_t>(i)],
                                                        MenuCharaSprite::Type::PortraitOnly);
        if (icon == nullptr)
            continue;
        const CirclePlace place = circlePlace(i, count, centre);
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setCascadeOpacityEnabled(true);
        icon->setGlobalZOrder(2.0f);
        icon->setOpacity(0);
        icon->setPosition(place.start);
        mRoot->addChild(icon);
        // All icons fade in from 0.6 to 1.3 s and reach the inner circle at 2.1 s. Only the merge
        // differs: the first arrives at 2.5 s and each later one 0.05 s after the one before, so a
        // tenth would arrive at 2.95 s.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.6f), engine::FadeIn::create(0.7f),
            engine::MoveTo::create(0.8f, place.pause),
            engine::Spawn::create(engine::MoveTo::create(place.mergeSeconds, centre),
                                  engine::FadeOut::create(place.mergeSeconds),
                                  engine::ScaleTo::create(place.mergeSeconds, 0), nullptr),
            nullptr));
    }
}

void MenuState_Chara_PowerUp_Result::addBanner() {
    // The picture is chosen by the success value itself, so 2 asks for mui020202_02.png. The sound
    // is started before the null test and is heard even without a picture.
    engine::Sprite* banner = frameSprite(formatted("mui020202_%02d.png", mSuccess));
    if (mSuccess == static_cast<int32_t>(PowerUpSuccess::Great))
        SoundManager::getInstance().playEffect("mn_m07");
    else if (mSuccess == static_cast<int32_t>(PowerUpSuccess::Super))
        SoundManager::getInstance().playEffect("mn_m08");
    if (banner == nullptr)
        return;
    const float height = GameManager::getInstance().getSize().height;
    const engine::Vec2 position(360, height / 2 + 150);
    banner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    banner->setPosition(position);
    banner->setScale(0.5f);
    banner->setVisible(false);
    mRoot->addChild(banner, 2);
    // Shown at 4.6 s, at full size at 4.8 s and hidden again at 7.8 s. The jump ends at the
    // banner's own position, so it bounces twice on the spot.
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(4.6f), engine::Show::create(), engine::ScaleTo::create(0.2f, 1.0f),
        engine::JumpTo::create(0.5f, position, 40, 2), engine::DelayTime::create(2.5f),
        engine::Hide::create(), nullptr));
}

void MenuState_Chara_PowerUp_Result::addPicture(engine::Node* details) {
    // Used without a null test: init comes here only with a details window, which it creates only
    // from an existing base.
    const CharaData* base = mBase.get();
    const int32_t imageID = base->getImageID();
    vlt::ImageCut* cut = vlt::ImageCut::createFromCache(formatted("ch%07d.imgcut", imageID));
    engine::Sprite* picture = engine::Sprite::create(formatted("ch%07d.png", imageID));
    // Puts the picture's foot 136 below the window's top edge. The panel behind it is placed
    // first, so that it sits correctly even when the picture is missing.
    const float y = details->getPositionY() + details->getContentSize().height - 136;
    if (engine::Node* panel = mRoot->getChildByTag(kPanelTag))
        panel->setPosition(360, y - 50);
    if (picture == nullptr) {
        engine::log("MenuState_Chara_PowerUp_Result: no picture of image %d", imageID);
        return;
    }
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    picture->setPosition(360, y);
    picture->setVisible(false);
    mRoot->addChild(picture);
    mRevealed.push_back(picture);
    // Without cut data the picture stays and only the frame around it is left out.
    if (cut == nullptr)
        return;
    // The whole cut is centred on the picture, and the framed part is placed inside it by its
    // lower left corner. For a whole of height 400 and a framed part at y 100 with height 60, that
    // corner is 400 - 160 = 240 above the whole's lower edge; in a picture also 400 high this
    // gives y + 240.
    const engine::Rect whole = cut->getData(0);
    const engine::Rect framed = cut->getData(1);
    engine::Sprite* frame = frameSprite("ui011101_01.png");
    if (frame == nullptr)
        return;
    frame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // The scale is the framed size divided by 66 and 30, so a part of 132 by 60 doubles the frame
    // in both directions.
    frame->setScale(framed.size.width / 66, framed.size.height / 30);
    // Cut rectangles count y from the top of the picture.
    frame->setPosition(framed.origin.x + 360 - whole.size.width / 2,
                       y + picture->getContentSize().height / 2 +
                           (whole.size.height - (framed.origin.y + framed.size.height)) -
                           whole.size.height / 2);
    frame->setVisible(false);
    mRoot->addChild(frame);
    mRevealed.push_back(frame);
}

void MenuState_Chara_PowerUp_Result::addUpLabels(engine::Node* details) {
    // The cast is unchecked, so the argument must be the details window made in init.
    auto* window = static_cast<MenuCharaDetailsWindow*>(details);
    const std::vector<int32_t> previous = mMenuScene->getPrevCharaData();
    const CharaData* base = mBase.get();
    // Labels are created hidden and tagged, and playStatusUpAnimation finds them by tag. Callers
    // add one only for a real rise, so the plus sign is right: HP going from 1200 to 1260 reads
    // +60.
    const auto add = [](engine::Node* parent, int rise, int tag, const engine::Vec2& position) {
        engine::Label* label =
            engine::Label::createWithTTF(formatted("+%d", rise), kFont, 30);
        label->enableOutline(engine::Color4B(255, 255, 255, 255), 5);
        label->setTextColor(engine::Color4B(255, 0, 0, 255));
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        label->setPosition(position);
        label->setTag(tag);
        label->setVisible(false);
        parent->addChild(label);
    };
    // Moves from the label's position by half its width and three quarters of its height: a label
    // at (100, 50) sized 40 by 20 gives (120, 65).
    const auto above = [](const engine::Label* label) {
        const engine::Size size = label->getContentSize();
        return label->getPosition() + engine::Vec2(size.width / 2, size.height * 0.75f);
    };
    if (MenuCharaStatusWindowBase* status = window->getStatusWindow()) {
        // The flags record the rise itself, even when the window has no label to hang the number
        // on; the animation copes with a missing one.
        mLevelUp = base->getLv() > previous[0];
        mHPUp = base->getHP() > previous[1];
        mSTUp = base->getST() > previous[2];
        if (mLevelUp && status->getLvLabel() != nullptr)
            add(status, base->getLv() - previous[0], kLevelUpTag, above(status->getLvLabel()));
        if (mHPUp && status->getHPLabel() != nullptr)
            add(status, base->getHP() - previous[1], kHPUpTag,
                above(status->getHPLabel()) + engine::Vec2(35, -15));
        if (mSTUp && status->getSTLabel() != nullptr)
            add(status, base->getST() - previous[2], kSTUpTag,
                above(status->getSTLabel()) + engine::Vec2(35, -15));
    }
    if (MenuCharaStockSkillWindow* skill = window->getStockSkillWindow()) {
        mSkillUp = base->getStockSkillLv() > previous[3];
        const engine::Label* option = skill->getSkillOptionText();
        if (mSkillUp && option != nullptr)
            add(skill, base->getStockSkillLv() - previous[3], kSkillUpTag,
                option->getPosition() + engine::Vec2(-100, 10));
    }
}

void MenuState_Chara_PowerUp_Result::onEffectEnd() {
    // These nodes are hidden and not removed. The effect may be inside its own end callback here,
    // and its tag must stay findable, or revealResult would take it for missing and run this a
    // second time.
    for (int tag : {kEffectTag, kBaseIconTag, kGlowTag}) {
        if (engine::Node* node = mRoot->getChildByTag(tag))
            node->setVisible(false);
    }
    mFlash->setVisible(true);
}

void MenuState_Chara_PowerUp_Result::revealResult() {
    // Without the effect nothing ended it: its end comes now.
    if (mRoot->getChildByTag(kEffectTag) == nullptr)
        onEffectEnd();
    if (mDetails != nullptr) {
        mDetails->setVisible(true);
        // Opacity goes to 0 in the same step as the node becomes visible, so the window does not
        // appear at full strength before its fade.
        mDetails->setOpacity(0);
        mDetails->runAction(engine::FadeIn::create(0.4f));
    }
    // The flash fades for 1.4 s and then removes itself, so mFlash must not be used after that.
    // Everything in mRevealed appears at once beneath it.
    mFlash->runAction(
        engine::Sequence::create(engine::FadeOut::create(1.4f), engine::RemoveSelf::create(), nullptr));
    for (engine::Node* node : mRevealed)
        node->setVisible(true);
    mMenuScene->setHeaderState(MenuScene::HeaderState::Sub, false);
    mMenuScene->setFooterState(MenuScene::FooterState::Sub, false);
}

void MenuState_Chara_PowerUp_Result::hideBaseIcon() {
    // onEffectEnd hides the icon as well; once that has run, this step changes nothing.
    if (engine::Node* icon = mRoot->getChildByTag(kBaseIconTag))
        icon->setVisible(false);
}

void MenuState_Chara_PowerUp_Result::playStatusUpAnimation() {
    auto* window = static_cast<MenuCharaDetailsWindow*>(mDetails);
    if (window == nullptr)
        return;
    struct Rise {
        bool rose;
        engine::Node* parent;
        int tag;
        float start;
    };
    engine::Node* status = window->getStatusWindow();
    engine::Node* skill = window->getStockSkillWindow();
    // The last number is the delay in seconds, so level, HP, ST and skill appear one after
    // another, 0.3 s apart. A value that did not rise leaves its turn empty and the others keep
    // their times.
    const Rise rises[] = {{mLevelUp, status, kLevelUpTag, 0},
                          {mHPUp, status, kHPUpTag, 0.3f},
                          {mSTUp, status, kSTUpTag, 0.6f},
                          {mSkillUp, skill, kSkillUpTag, 0.9f}};
    // Every raised label starts blinking 1.8 s after this step.
    constexpr float kBlinkStart = 1.8f;
    constexpr float kJumpSeconds = 0.3f;
    for (const Rise& rise : rises) {
        engine::Node* label =
            rise.rose && rise.parent != nullptr ? rise.parent->getChildByTag(rise.tag) : nullptr;
        if (label == nullptr)
            continue;
        // The first label is shown directly instead of waiting for the sequence to reach its Show
        // action.
        if (rise.start == 0)
            label->setVisible(true);
        // The second delay evens out the different starts so that all labels blink together. For
        // HP it is 1.8 - 0.3 - 0.3 = 1.2 s and for the skill 1.8 - 0.9 - 0.3 = 0.6 s. A start
        // later than 1.5 would make it negative.
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(rise.start), engine::Show::create(),
            engine::JumpBy::create(kJumpSeconds, engine::Vec2::ZERO, 20, 1),
            engine::DelayTime::create(kBlinkStart - rise.start - kJumpSeconds), blink(), nullptr));
    }
}

bool MenuState_Chara_PowerUp_Result::onResultTouchBegan(engine::Touch* touch) {
    if (mDetails == nullptr)
        return true;
    const engine::Rect hit = GrowthNodes::detailsTapArea(*mMenuScene, *mDetails);
    const engine::Vec2 point = mRoot->convertToNodeSpace(touch->getLocationInView());
    // A touch outside the area, or one before mTapEnabled is set, is still claimed but does not
    // leave the screen.
    if (hit.containsPoint(point) && mTapEnabled)
        goBack();
    return true;
}

void MenuState_Chara_PowerUp_Result::goBack() {
    SoundManager::getInstance().playEffect("mn_m01");
    // Back names its target here, because the screen before this one is the confirmation, whose
    // materials have just been used up.
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::Chara_PowerUp);
}

// The flag goes first: the effect, the timed sequence and the touch listener hold copies of it and
// do nothing from then on, even if they are called later.
void MenuState_Chara_PowerUp_Result::destroy() {
    *mAlive = false;
    mBase = nullptr;
    MenuStateBase::destroy();
}
