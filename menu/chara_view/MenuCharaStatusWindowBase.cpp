/*
 * Lays out the strip the status windows share and works out the figures of its exp bar. A derived
 * window calls initFrame first, then adds its labels, either through addStatus or one by one.
 * Captions and values are chained: each value starts where the measured width of its caption ends.
 * addStatus hands the bar's fill back unscaled in x, so the derived window has to set its width
 * from expFigures.
 */
#include "menu/chara_view/MenuCharaStatusWindowBase.h"

#include "data/CharaData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"

namespace {

using engine::Vec2;

constexpr float kWidth = 453;
constexpr float kHeight = 79;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

MenuCharaStatusWindowBase::ExpFigures MenuCharaStatusWindowBase::expFigures(
    const CharaData& chara) {
    ExpFigures figures;
    // At the cap the function returns before asking for the exp of a level beyond it. The other
    // figures keep their 0, so the next-level label reads 0 while the bar is full.
    if (chara.getLv() >= chara.getMaxLv()) {
        figures.atCap = true;
        figures.ratio = 1;
        return figures;
    }
    figures.low = chara.getRequireExp(chara.getLv());
    figures.high = chara.getRequireExp(chara.getLv() + 1);
    figures.exp = chara.getExp();
    figures.toNextLevel = figures.high - figures.exp;
    // A curve without steps (strength rank 0) has no span to divide by; the bar stays empty.
    const int32_t span = figures.high - figures.low;
    // With low 100, high 300 and exp 150, 150 are still wanted and the ratio is 50 / 200 = 0.25.
    // The casts keep the division from being cut to a whole number. The ratio lies within 0 to 1
    // only while exp lies between low and high.
    figures.ratio =
        span != 0 ? static_cast<float>(figures.exp - figures.low) / static_cast<float>(span) : 0.0f;
    return figures;
}

// Holds only for a bottom-left anchor, where the position is the label's left edge: a label at (8,
// 44) that is 30 wide gives (38, 44).
Vec2 MenuCharaStatusWindowBase::rightOf(const engine::Label* label) {
    return label->getPosition() + Vec2(label->getContentSize().width, 0);
}

// Null both when no child has the tag and when the child is not a label.
engine::Label* MenuCharaStatusWindowBase::labelByTag(int tag) const {
    return dynamic_cast<engine::Label*>(getChildByTag(tag));
}

engine::Label* MenuCharaStatusWindowBase::getLvLabel() const {
    return labelByTag(kLvLabelTag);
}

engine::Label* MenuCharaStatusWindowBase::getHPLabel() const {
    return labelByTag(kHPLabelTag);
}

engine::Label* MenuCharaStatusWindowBase::getSTLabel() const {
    return labelByTag(kSTLabelTag);
}

bool MenuCharaStatusWindowBase::initFrame() {
    if (!initWithSpriteFrameName("mui020501_01.png", engine::Rect(7, 7, 10, 10)))
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(kWidth, kHeight));
    return true;
}

engine::Label* MenuCharaStatusWindowBase::addLabel(const std::string& labelText, float fontSize,
                                                   const Vec2& anchor, const Vec2& position,
                                                   int tag) {
    engine::Label* label =
        engine::Label::createWithTTF(labelText, "scmarugo.ttf", fontSize, engine::Size::ZERO,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, 0, tag);
    return label;
}

engine::ui::Scale9Sprite* MenuCharaStatusWindowBase::addStatus(const CharaData& chara,
                                                               const engine::Rect& fillInsets) {
    const ExpFigures figures = expFigures(chara);

    engine::Label* lvCaption = addLabel("Lv.", 22, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(8, 44));
    engine::Label* lv = addLabel(std::to_string(chara.getLv()), 22, Vec2::ANCHOR_BOTTOM_LEFT,
                                 rightOf(lvCaption), kLvLabelTag);
    // Starts after the level's digits, so it moves right as the level gains a digit; only the x is
    // taken over, the y is the line's own.
    addLabel(vlt::StringUtils::format(text("menu/sprite/max_level"), {chara.getMaxLv()}), 20,
             Vec2::ANCHOR_BOTTOM_LEFT, Vec2(rightOf(lv).x, 44));
    addLabel(vlt::StringUtils::format(text("menu/sprite/next_level"), {figures.toNextLevel}), 18,
             Vec2::ANCHOR_TOP_RIGHT, Vec2(kWidth - 6, kHeight - 6));

    engine::ui::Scale9Sprite* fill = nullptr;
    auto* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000201_08.png",
                                                                    engine::Rect(8, 0, 8, 0));
    if (bar != nullptr) {
        bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        bar->setContentSize(engine::Size(234, 16));
        bar->setPosition(213, 36);
        addChild(bar);
        // The fill is a child of the bar, so its place counts from the bar's corner: 224 × 8 at
        // (5, 4) leaves a rim of 5 at the sides and 4 above and below in the 234 × 16 bar.
        fill = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_19.png", fillInsets);
        if (fill != nullptr) {
            fill->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            fill->setContentSize(engine::Size(224, 8));
            fill->setPosition(5, 4);
            fill->setColor(engine::Color3B(241, 117, 91));
            fill->setScale(0, 1);
            bar->addChild(fill);
        }
    }
    // Reached when either picture is missing. The labels below are added all the same, and the
    // caller gets null.
    if (fill == nullptr)
        engine::log("MenuCharaStatusWindow: the exp bar's pictures are missing");

    engine::Label* hpCaption =
        addLabel(text("menu/sprite/hp_text"), 20, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(8, 10));
    addLabel(std::to_string(chara.getHP()), 20, Vec2::ANCHOR_BOTTOM_LEFT, rightOf(hpCaption),
             kHPLabelTag);
    engine::Label* stCaption =
        addLabel(text("menu/sprite/st_text"), 20, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(128, 10));
    addLabel(std::to_string(chara.getST()), 20, Vec2::ANCHOR_BOTTOM_LEFT, rightOf(stCaption),
             kSTLabelTag);
    addLabel(vlt::StringUtils::format(text("menu/sprite/cursor_text"), {chara.getCursorCount()}),
             20, Vec2::ANCHOR_BOTTOM_LEFT, Vec2(248, 10));
    return fill;
}
