/*
 * Writes a character's number, name and stars onto a title bar. layoutFor only calculates text and
 * positions from plain values, without touching a node; addTo feeds it the character and the bar's
 * size, then creates the labels and sprites at those places. The positions are in the bar's own
 * space, since the parts become its children.
 */
#include "menu/team/MenuCharaTitleDecoration.h"

#include "data/CharaData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace MenuCharaTitleDecoration {

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kFontSize = 20;
constexpr float kTextX = 170;
// The number sits this far above the bar's middle line, the name this far below it.
constexpr float kTextGap = 2;
constexpr float kFirstStarFromRight = 120;
constexpr float kStarPitch = 18;
constexpr float kStarTopInset = 12;

engine::Label* addLabel(engine::Node* titleBar, const std::string& text, const char* name,
                        const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setName(name);
    titleBar->addChild(label);
    return label;
}

}  // namespace

// On a 600 by 80 bar with rarity 3, the number's bottom-left is (170, 42), the name's top-left
// (170, 38), and the stars stand at x 480, 498 and 516, y 68.
Layout layoutFor(int charaID, int rarity, const engine::Size& titleBar) {
    Layout layout;
    layout.number = "NO." + std::to_string(charaID);
    layout.numberPosition = engine::Vec2(kTextX, titleBar.height / 2 + kTextGap);
    layout.namePosition = engine::Vec2(kTextX, titleBar.height / 2 - kTextGap);
    // A rarity of 0 or less yields no stars, which is how addTo leaves them out. Seven fit by
    // their middles: the seventh is 12 short of the right edge, an eighth would be 6 past it.
    for (int i = 0; i < rarity; ++i)
        layout.stars.emplace_back(titleBar.width - kFirstStarFromRight + kStarPitch * i,
                                  titleBar.height - kStarTopInset);
    return layout;
}

engine::Label* addTo(engine::Node* titleBar, const CharaData& chara, bool withStars) {
    const Layout layout =
        layoutFor(chara.getCharaID(), withStars ? chara.getRarity() : 0, titleBar->getContentSize());
    addLabel(titleBar, layout.number, kNumberName, engine::Vec2::ANCHOR_BOTTOM_LEFT,
             layout.numberPosition);
    engine::Label* name = addLabel(titleBar, chara.getName(), kNameName,
                                   engine::Vec2::ANCHOR_TOP_LEFT, layout.namePosition);
    for (const engine::Vec2& position : layout.stars) {
        // A star whose frame can't be found is skipped; the labels and the other stars are
        // unaffected.
        if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kStarFrame)) {
            star->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
            star->setPosition(position);
            titleBar->addChild(star);
        }
    }
    return name;
}

}  // namespace MenuCharaTitleDecoration
