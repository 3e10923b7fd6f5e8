/*
 * Builds the menu's status header as a tree of named nodes, slides it between its states and
 * refreshes its figures. createAndAddHeader has to run first: setHeaderState and updateScene find
 * the nodes by name afterwards, so a renamed node silently stops updating. Art that fails to load
 * drops its piece and whatever would sit inside it, and the lookups pass over the gap. updateScene
 * rewrites stamina, coins, gems and the footer's badges, while name, rank and experience are read
 * when the header is built. mHeaderState records the current state, and getHeaderHeight answers
 * from it.
 */
#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "data/RankExperience.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/NumberSprite.h"
#include "menu/MenuTabBadge.h"
#include "ui/ColorButton.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuBadge.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kFullHeaderHeight = 176;
constexpr int kCompactHeaderHeight = 94;
// How far the header rises when it is hidden or compact.
constexpr float kHiddenRise = 176;
// The heights and rises belong together: a rise of 176 lifts the full header right out, and 176 -
// 94 = 82 leaves 94 of it showing. Change one and the others must follow.
constexpr float kCompactRise = 82;
constexpr float kMoveSeconds = 0.4f;
// Marks the slide among the header's actions, so that setHeaderState can stop it without touching
// actions under other tags.
constexpr int kMoveActionTag = 0x4d48;
constexpr int kHeaderLocalZ = 2;
constexpr const char* kFont = "scmarugo.ttf";
constexpr float kFontSize = 20;
const engine::Rect kFrameInsets(17, 17, 6, 6);
const engine::Rect kGaugeFrameInsets(8, 0, 8, 16);
const engine::Rect kGaugeInsets(2, 2, 4, 4);

using engine::Vec2;

// Serves patterns with one or two ints: for "%d" the second argument is passed and ignored. A
// result longer than 63 bytes is cut instead of running past the buffer.
std::string formatted(const char* pattern, int first, int second = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// A nine-slice of the given frame and size, anchored as given, added to parent (when the frame
// is there: the header is built without the pieces whose art is missing).
engine::ui::Scale9Sprite* addNineSlice(engine::Node* parent, const std::string& frame,
                                       const engine::Rect& insets, const Vec2& anchor,
                                       const Vec2& position, const engine::Size& size,
                                       const std::string& name = "") {
    engine::ui::Scale9Sprite* slice =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    // Callers must test the result before they put children in it, since a missing frame is logged
    // and answered with null.
    if (slice == nullptr) {
        engine::log("MenuScene: no header frame \"%s\"", frame.c_str());
        return nullptr;
    }
    slice->setContentSize(size);
    slice->setAnchorPoint(anchor);
    slice->setPosition(position);
    slice->setName(name);
    // From here the parent holds the slice; the returned pointer serves further set-up and carries
    // no ownership.
    parent->addChild(slice);
    return slice;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& frame, const Vec2& anchor,
                          const Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        engine::log("MenuScene: no header picture \"%s\"", frame.c_str());
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const Vec2& anchor,
                        const Vec2& position, const std::string& name = "") {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setName(name);
    parent->addChild(label);
    return label;
}

// Accepts a null parent so that lookups can be nested: if "gauge_back" was not built, asking it
// for "gauge" gives null as well.
engine::Node* childOf(const engine::Node* parent, const char* name) {
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

// Does nothing for a null node or for one that is not a Label, because dynamic_cast gives null in
// both cases.
void setLabelText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node))
        label->setString(text);
}

// The experience still needed for the next rank and the gauge's fill; the fill has no lower
// bound and is at most 1.
struct ExperienceLeft {
    long long left;
    float progress;
};

// Takes getCumExp as the total from which the current step counts. With 1000 there, a step of 200
// and 1050 owned, left is 1000 + 200 - 1050 = 150 and progress is 1 - 150 / 200 = 0.25.
ExperienceLeft experienceLeft() {
    const UserData& user = UserData::getInstance();
    // 64-bit, so that no rank or experience the server sends can overflow.
    const long long need = RankExperience::stepToNextRank(user.getUserRank());
    const long long left = static_cast<long long>(user.getCumExp()) + need - user.getUserExp();
    float progress = 1.0f - static_cast<float>(left) / static_cast<float>(need);
    // Owning more than the step asks for makes left negative: 1250 owned in the same example gives
    // -50 and 1.25, which would stretch the gauge beyond its back.
    if (progress > 1)
        progress = 1;
    return {left, progress};
}

void addNameFrame(engine::Node* header) {
    engine::Node* frame = addNineSlice(header, "mui000101_03.png", kFrameInsets,
                                       Vec2::ANCHOR_TOP_LEFT, Vec2(48, 168),
                                       engine::Size(212, 66), "user_name_window");
    if (frame == nullptr)
        return;
    engine::Label* name = engine::Label::createWithSystemFont(
        UserData::getInstance().getUserName(), "Helvetica", kFontSize);
    name->setColor(engine::Color3B::BLACK);
    // Half of the frame's 212 by 66, which centres the name as long as the label keeps its default
    // middle anchor.
    name->setPosition(106, 33);
    name->setName("user_name");
    frame->addChild(name);
}

// The two frames are built independently, so a missing coin frame does not hold back the gems.
// Their values are anchored on the right, so longer numbers grow leftwards and keep clear of the
// shop picture.
void addCoinAndGemFrames(engine::Node* header, MenuScene* scene) {
    const UserData& user = UserData::getInstance();
    if (engine::Node* coins =
            addNineSlice(header, "mui020101_03.png", kFrameInsets, Vec2::ANCHOR_TOP_LEFT,
                         Vec2(266, 168), engine::Size(200, 66), "coin_window")) {
        addSprite(coins, "mui000201_02.png", Vec2::ANCHOR_MIDDLE_LEFT, Vec2(16, 33));
        addLabel(coins, formatted("%d", user.getCoin()), Vec2::ANCHOR_MIDDLE_RIGHT,
                 Vec2(176, 33), "coin_value");
    }
    engine::Node* gems =
        addNineSlice(header, "mui020101_03.png", kFrameInsets, Vec2::ANCHOR_TOP_LEFT,
                     Vec2(472, 168), engine::Size(200, 66), "gem_window");
    if (gems == nullptr)
        return;
    addSprite(gems, "mui000201_03.png", Vec2::ANCHOR_MIDDLE_LEFT, Vec2(16, 33));
    addLabel(gems, formatted("%d", user.getGem()), Vec2::ANCHOR_MIDDLE_RIGHT, Vec2(128, 33),
             "gem_value");
    engine::Sprite* shop = addSprite(gems, "mui000201_04.png", Vec2::ANCHOR_MIDDLE, Vec2(160, 33));
    // The button is a child of the shop picture, so without that picture the gem count still shows
    // but there is nothing to tap.
    if (shop == nullptr)
        return;
    vlt::ColorButton* button =
        vlt::ColorButton::create(engine::Size(70, 70), engine::Color3B::WHITE, 0);
    button->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    button->setPosition(Vec2::ZERO);
    button->setName("gem_shop_button");
    // The scene is captured as a plain pointer. The button hangs below a header that the scene
    // itself holds, so a counted reference here would form a cycle.
    button->setClickCallback([scene](engine::Ref*) { scene->onHeaderGemTapped(); });
    shop->addChild(button);
}

void addStaminaFrame(engine::Node* header) {
    engine::Node* stamina =
        addNineSlice(header, "mui020101_03.png", kFrameInsets, Vec2::ANCHOR_TOP_LEFT,
                     Vec2(48, 96), engine::Size(256, 88), "stamina_window");
    if (stamina == nullptr)
        return;
    addSprite(stamina, "mui000201_05.png", Vec2::ANCHOR_BOTTOM_LEFT, Vec2(24, 47));
    // updateScene looks this label up by name and writes the user's own stamina into it, as soon
    // as the scene has a footer too.
    addLabel(stamina, formatted("%d/%d", 100, 100), Vec2::ANCHOR_BOTTOM_RIGHT, Vec2(232, 47),
             "stamina_value");
    if (engine::Node* gaugeBack =
            addNineSlice(stamina, "mui000201_08.png", kGaugeFrameInsets,
                         Vec2::ANCHOR_BOTTOM_LEFT, Vec2(24, 20), engine::Size(208, 16),
                         "gauge_back")) {
        // The fill keeps 5 free at either end (5 + 198 + 5 = 208) and 4 above and below. Its
        // bottom-left anchor matters: updateScene scales the width, and the fill must shrink
        // towards the left.
        if (engine::Node* gauge =
                addNineSlice(gaugeBack, "mui000101_19.png", kGaugeInsets,
                             Vec2::ANCHOR_BOTTOM_LEFT, Vec2(5, 4), engine::Size(198, 8), "gauge"))
            gauge->setColor(engine::Color3B(0, 230, 14));
    }
    engine::Label* time = addLabel(stamina, formatted("あと %d:%02d", 9, 59),
                                   Vec2::ANCHOR_MIDDLE_BOTTOM, Vec2(128, 10), "stamina_time");
    time->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
}

void addRankFrame(engine::Node* header) {
    engine::Node* rank = addNineSlice(header, "mui020101_03.png", kFrameInsets,
                                      Vec2::ANCHOR_TOP_LEFT, Vec2(312, 96), engine::Size(360, 88));
    if (rank == nullptr)
        return;
    addSprite(rank, "mui000201_07.png", Vec2::ANCHOR_MIDDLE_BOTTOM, Vec2(50, 50));
    if (vlt::NumberSprite* digits = vlt::NumberSprite::create(
            UserData::getInstance().getUserRank(), "mui000401_%02d.png", 0)) {
        digits->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        digits->setPosition(50, 14);
        digits->setName("rank_value");
        rank->addChild(digits);
    }
    addSprite(rank, "mui000201_06.png", Vec2::ANCHOR_BOTTOM_LEFT, Vec2(104, 47));
    const ExperienceLeft experience = experienceLeft();
    char text[64];
    // Printed here rather than through formatted(), which takes ints, while left is 64-bit.
    std::snprintf(text, sizeof text, "あと %lld", experience.left);
    addLabel(rank, text, Vec2::ANCHOR_BOTTOM_RIGHT, Vec2(336, 47), "exp_value");
    if (engine::Node* gaugeBack =
            addNineSlice(rank, "mui000201_08.png", kGaugeFrameInsets, Vec2::ANCHOR_BOTTOM_LEFT,
                         Vec2(104, 20), engine::Size(232, 16))) {
        if (engine::Node* gauge =
                addNineSlice(gaugeBack, "mui000101_19.png", kGaugeInsets,
                             Vec2::ANCHOR_BOTTOM_LEFT, Vec2(5, 4), engine::Size(222, 8),
                             "exp_gauge")) {
            gauge->setColor(engine::Color3B(86, 225, 254));
            // Scales the width alone: a progress of 0.25 leaves 222 * 0.25 = 55.5 of the fill.
            gauge->setScale(experience.progress, 1);
        }
    }
}

}  // namespace

// To be called once per scene: a second call would add another header under the same name, and the
// lookups by name work on a single one.
void MenuScene::createAndAddHeader() {
    engine::Node* header = engine::Node::create();
    header->setName(kHeaderName);
    header->setContentSize(engine::Size(720, kFullHeaderHeight));
    header->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    header->setPosition(PointFM(0, 0));
    header->setLocalZOrder(kHeaderLocalZ);
    addChild(header);

    // Added before the frames so that they draw over it, as siblings of equal z order. The left
    // anchor makes the sideways stretch run to the right.
    if (engine::Sprite* background =
            addSprite(header, "mui000201_01.png", Vec2::ANCHOR_BOTTOM_LEFT, Vec2(0, 1.35f)))
        background->setScale(90, 1);
    addNameFrame(header);
    addCoinAndGemFrames(header, this);
    addStaminaFrame(header);
    addRankFrame(header);
}

void MenuScene::setHeaderState(HeaderState state, bool animate) {
    engine::Node* header = getChildByName(kHeaderName);
    // A value outside these four moves nothing and is not recorded, yet the contents are still
    // laid out below.
    const bool known = state == HeaderState::Hidden || state == HeaderState::Sub ||
                       state == HeaderState::Full || state == HeaderState::Compact;
    if (known && state != mHeaderState) {
        // The target is measured from the resting place, not from where the header is now, so a
        // slide cut short half-way leaves no offset in the next one. Adding to y moves the header
        // up.
        Vec2 target = PointFM(0, 0);
        if (state == HeaderState::Hidden || state == HeaderState::Sub)
            target.y += kHiddenRise;
        else if (state == HeaderState::Compact)
            target.y += kCompactRise;
        if (header != nullptr) {
            // A move still running would carry the header on to the state before.
            header->stopActionByTag(kMoveActionTag);
            if (animate) {
                engine::Action* move =
                    engine::EaseExponentialOut::create(engine::MoveTo::create(kMoveSeconds, target));
                move->setTag(kMoveActionTag);
                header->runAction(move);
            } else {
                header->setPosition(target);
            }
        }
        // Recorded even when there is no header node, and before layOutContents runs.
        // getHeaderHeight therefore gives the new state's height at once, while the slide may
        // still be under way.
        mHeaderState = state;
    }
    layOutContents();
}

int MenuScene::getHeaderHeight() const {
    switch (mHeaderState) {
        case HeaderState::Full:
            return kFullHeaderHeight;
        case HeaderState::Compact:
            return kCompactHeaderHeight;
        // Hidden and Sub both lift the header by its full height, so it takes no room.
        default:
            return 0;
    }
}

void MenuScene::updateScene(float) {
    engine::Node* header = getChildByName(kHeaderName);
    engine::Node* footer = getChildByName(kFooterName);
    // Both are needed: without a footer the header's figures are not refreshed either.
    if (header == nullptr || footer == nullptr)
        return;
    const UserData& user = UserData::getInstance();

    engine::Node* stamina = header->getChildByName("stamina_window");
    const int current = user.getCurrentStamina();
    const int maximum = user.getMaxStamina();
    setLabelText(childOf(stamina, "stamina_value"), formatted("%d/%d", current, maximum));
    if (engine::Node* time = childOf(stamina, "stamina_time")) {
        // The countdown shows only below the maximum. 125 seconds gives 125 / 60 = 2 and 125 % 60
        // = 5, which the pattern pads to 2:05.
        if (current < maximum) {
            const int seconds = user.getStaminaRemainingRecoveryTime();
            time->setVisible(true);
            setLabelText(time, formatted("あと %d:%02d", seconds / 60, seconds % 60));
        } else {
            time->setVisible(false);
        }
    }
    if (engine::Node* gauge = childOf(childOf(stamina, "gauge_back"), "gauge")) {
        // A maximum of 0 fills the gauge rather than dividing by it.
        const float fill =
            maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 1.0f;
        // 30 of 120 gives 0.25; without the casts above, the integer division would give 0.
        gauge->setScale(fill, 1);
    }
    setLabelText(childOf(header->getChildByName("coin_window"), "coin_value"),
                 formatted("%d", user.getCoin()));
    setLabelText(childOf(header->getChildByName("gem_window"), "gem_value"),
                 formatted("%d", user.getGem()));

    // The index is both the number in the tab's name, menu_0 to menu_4, and its MainMenu value, so
    // the two numberings must agree. A tab without a MenuBadge is passed over.
    for (int index = 0; index < 5; ++index) {
        engine::Node* tab = footer->getChildByName("menu_" + std::to_string(index));
        if (auto* badge = dynamic_cast<MenuBadge*>(childOf(tab, "badge")))
            badge->setValue(MenuTabBadge::value(static_cast<MainMenu>(index)));
    }
}
