/*
 * Draws a character icon as child nodes placed around its centre. prepare gives the icon its size
 * and lets colour and opacity cascade; addFullLook then reads the record and adds the portrait,
 * the element pieces, the chain mark, the status pieces and the look's own mark. addFrame logs a
 * missing picture and returns null, and the icon goes on without that piece. Numbers split into
 * several values are chained, one node being the parent of the next. The tag on the portrait's
 * clipping node lets spreadGlobalZOrder tell it from the other pieces.
 */
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

#include "data/ChainSkillData.h"
#include "data/CharaData.h"
#include "engine/ClippingNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/NumberSprite.h"
#include "framework/StringUtils.h"

namespace {

using engine::Vec2;

constexpr const char* kBackgroundFrame = "ui010501_01.png";
constexpr const char* kSilhouetteFrame = "mui020103_05.png";
constexpr const char* kSmallDigitFormat = "ui010401_%02d.png";
constexpr float kPortraitAlphaThreshold = 0.01f;

Vec2 fromCentre(float dx, float dy) {
    return Vec2(MenuCharaSpriteBuilder::kCentreX + dx, MenuCharaSpriteBuilder::kCentreY + dy);
}

// A fade or tint on the icon travels down one level at a time, so the nodes in between need this
// as well.
void enableCascading(engine::Node* node) {
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
}

// A digit row of the value with as many digits as it has, anchored and placed in parent.
vlt::NumberSprite* addNumber(engine::Node* parent, int value, const std::string& digitFormat,
                             const Vec2& anchor, const Vec2& position) {
    vlt::NumberSprite* number = vlt::NumberSprite::create(value, digitFormat, 0);
    if (number == nullptr)
        return nullptr;
    number->setAnchorPoint(anchor);
    number->setPosition(position);
    parent->addChild(number);
    return number;
}

}  // namespace

// Tens first, in the order addNumberRow sets them from left to right: 7 gives {7} and 45 gives {4,
// 5}. From 100 on the first value has more than one digit, as 120 gives {12, 0}.
std::vector<int> MenuCharaSpriteBuilder::splitLevel(int level) {
    if (level / 10 == 0)
        return {level % 10};
    return {level / 10, level % 10};
}

// Units first, because addChainMark places the units and hangs the rest on their left: 12 gives
// {2, 1}, and 5 gives {5}.
std::vector<int> MenuCharaSpriteBuilder::splitChainCount(int count) {
    if (count / 10 == 0)
        return {count % 10};
    return {count % 10, count / 10};
}

// The size of the book sets the number of digits, so leading zeros are kept: 7 gives {0, 0, 7}
// below 1000 entries and {0, 0, 0, 7} from there on. An ID of 1000 or more in the three-digit form
// leaves a first value above 9: 1234 gives {12, 3, 4}.
std::vector<int> MenuCharaSpriteBuilder::splitCatalogueNumber(int charaID, size_t pictureBookSize) {
    if (pictureBookSize < 1000)
        return {charaID / 100, charaID % 100 / 10, charaID % 10};
    return {charaID / 1000, charaID % 1000 / 100, charaID % 100 / 10, charaID % 10};
}

float MenuCharaSpriteBuilder::cataloguePlateX(size_t pictureBookSize) {
    return pictureBookSize < 1000 ? 28.5f : 20.0f;
}

// Offsets from the icon's centre that start at the top and bend down the right side. For a star 20
// wide, index 0 is at (0, 64), index 1 at (18, 61) and index 5 at (57, 1). There are six places;
// any other index falls to the default and shares the first.
Vec2 MenuCharaSpriteBuilder::starOffset(int index, float starWidth) {
    const float w = starWidth;
    switch (index) {
        case 1:
            return Vec2(w - 2, 61);
        case 2:
            return Vec2(2 * w - 7, 52);
        case 3:
            return Vec2(2 * w + 7, 39);
        case 4:
            return Vec2(2 * w + 16, 22);
        case 5:
            return Vec2(2 * w + 17, 1);
        default:
            return Vec2(0, 64);
    }
}

void MenuCharaSpriteBuilder::prepare(engine::Node* icon) {
    enableCascading(icon);
    icon->setContentSize(engine::Size(kWidth, kHeight));
}

engine::Sprite* MenuCharaSpriteBuilder::addFrame(engine::Node* parent, const std::string& frameName,
                                                 const Vec2& anchor, const Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) {
        engine::log("Character view: no sprite frame \"%s\"", frameName.c_str());
        return nullptr;
    }
    enableCascading(sprite);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Sprite* MenuCharaSpriteBuilder::addBackground(engine::Node* icon) {
    return addFrame(icon, kBackgroundFrame, Vec2::ANCHOR_MIDDLE, fromCentre(0, 0));
}

engine::ClippingNode* MenuCharaSpriteBuilder::addPortrait(engine::Node* icon, int imageID) {
    const std::string file = vlt::StringUtils::format("cp%07d.png", {imageID});
    engine::Sprite* portrait = engine::Sprite::create(file);
    // Without a portrait file the silhouette stands in for it; if that is missing too, the icon
    // gets no clipping node at all.
    if (portrait == nullptr) {
        engine::log("MenuCharaSprite: no portrait \"%s\"", file.c_str());
        portrait = engine::Sprite::createWithSpriteFrameName(kSilhouetteFrame);
    }
    if (portrait == nullptr) {
        engine::log("MenuCharaSprite: no sprite frame \"%s\"", kSilhouetteFrame);
        return nullptr;
    }
    // Portrait and stencil are both centred on the clipping node's origin, so they stay aligned
    // and moving the node moves the two together.
    portrait->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    portrait->setPosition(Vec2::ZERO);

    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    if (stencil != nullptr) {
        stencil->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        stencil->setPosition(Vec2::ZERO);
    } else {
        engine::log("MenuCharaSprite: no stencil \"%s\"", kBackgroundFrame);
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (clip == nullptr)
        return nullptr;
    // With a threshold this low, the portrait shows wherever the stencil picture is more than
    // barely opaque, so it takes the shape of that picture and not its rectangle.
    clip->setAlphaThreshold(kPortraitAlphaThreshold);
    clip->addChild(portrait, 0, kPortraitTag);
    enableCascading(clip);
    clip->setPosition(fromCentre(2, 0));
    icon->addChild(clip, 0, kPortraitClipTag);
    return clip;
}

engine::Sprite* MenuCharaSpriteBuilder::addElementFrame(engine::Node* icon, Element element) {
    return addFrame(icon,
                    vlt::StringUtils::format("ui010502_%02d.png", {static_cast<int>(element)}),
                    Vec2::ANCHOR_MIDDLE, fromCentre(0, 0));
}

engine::Sprite* MenuCharaSpriteBuilder::addElementMark(engine::Node* icon, Element element) {
    return addFrame(icon,
                    vlt::StringUtils::format("ui010201_%02d.png", {static_cast<int>(element)}),
                    Vec2::ANCHOR_MIDDLE, fromCentre(-58, 49));
}

void MenuCharaSpriteBuilder::addFullLook(engine::Node* icon, const CharaData* chara,
                                         const Look& look) {
    addPortrait(icon, chara->getImageID());
    addElementFrame(icon, chara->getElement());
    if (look.elementMark)
        addElementMark(icon, chara->getElement());
    // A chain skill ID of 0 or less leaves out the mark and the count together.
    if (look.chainMark && chara->getChainSkillID() > 0)
        addChainMark(icon, chara);
    if (look.status) {
        // Without a positive level there is no level plate, but the cursor count and stars are
        // still drawn.
        if (chara->getLv() > 0) {
            // The maximum picture replaces the digits only when the two levels are equal: 50 of 50
            // shows it, 49 of 50 shows 49. A look with levelAlwaysDigits keeps the digits in both
            // cases.
            const bool atMaximum = chara->getLv() == chara->getMaxLv();
            addLevel(icon, chara->getLv(), atMaximum && !look.levelAlwaysDigits);
        }
        addCursorCount(icon, chara->getCursorCount());
        addStars(icon, chara->getRarity());
    }
    if (!look.mark.empty())
        addFrame(icon, look.mark, Vec2::ANCHOR_MIDDLE, fromCentre(0, 20));
}

void MenuCharaSpriteBuilder::addChainMark(engine::Node* icon, const CharaData* chara) {
    const Vec2 markPosition = fromCentre(50, -46);
    // The record may be null although the ID is positive; the frame name is then empty and the
    // count stands alone.
    const ChainSkillData* skill = chara->getChainSkillData();
    const std::string markFrame = skill != nullptr ? skill->getIconName(chara->getElement()) : "";
    // A function type without a picture leaves the mark out; the count still shows.
    if (!markFrame.empty())
        addFrame(icon, markFrame, Vec2::ANCHOR_MIDDLE, markPosition);

    // The count hangs on an empty node at the mark's position and not on the mark itself, so it
    // does not depend on that sprite existing.
    engine::Node* count = engine::Node::create();
    enableCascading(count);
    count->setPosition(markPosition);
    icon->addChild(count);
    const std::vector<int> numbers = splitChainCount(chara->getChainCount());
    vlt::NumberSprite* units =
        addNumber(count, numbers[0], kSmallDigitFormat, Vec2::ANCHOR_MIDDLE, Vec2(13, -13));
    // The tens are a child of the units, with their bottom right corner on the units' bottom left.
    // For 12 the 2 keeps its place and the 1 stands to its left.
    if (units != nullptr && numbers.size() > 1)
        addNumber(units, numbers[1], kSmallDigitFormat, Vec2::ANCHOR_BOTTOM_RIGHT, Vec2::ZERO);
}

void MenuCharaSpriteBuilder::addLevel(engine::Node* icon, int level, bool showMaxPicture) {
    engine::Sprite* plate =
        addFrame(icon, "ui011601_01.png", Vec2::ANCHOR_MIDDLE_LEFT, fromCentre(-69, -49));
    if (plate == nullptr)
        return;
    // Children are placed from the plate's bottom left corner, so this point is where the plate
    // ends and the picture or first digit begins.
    const Vec2 afterPlate(plate->getContentSize().width, 0);
    if (showMaxPicture) {
        addFrame(plate, "ui011602_11.png", Vec2::ANCHOR_BOTTOM_LEFT, afterPlate);
        return;
    }
    addNumberRow(plate, splitLevel(level), kLevelDigitFormat, afterPlate);
}

void MenuCharaSpriteBuilder::addNumberRow(engine::Node* parent, const std::vector<int>& values,
                                          const std::string& digitFormat, const Vec2& start) {
    Vec2 position = start;
    for (int value : values) {
        vlt::NumberSprite* number = vlt::NumberSprite::create(value, digitFormat, 0);
        if (number == nullptr)
            return;
        number->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        number->setPosition(position);
        parent->addChild(number);
        // The next number is added to this one, so its position counts from this number's corner
        // and one width moves it clear. A number that cannot be created ends the row and leaves
        // the earlier ones standing.
        parent = number;
        position = Vec2(number->getContentSize().width, 0);
    }
}

void MenuCharaSpriteBuilder::addCursorCount(engine::Node* icon, int cursorCount) {
    engine::Sprite* plate =
        addFrame(icon, "ui010506_02.png", Vec2::ANCHOR_MIDDLE, fromCentre(-67, 19));
    if (plate == nullptr)
        return;
    const engine::Size& plateSize = plate->getContentSize();
    // The number is centred 8 points past the plate's right edge, so extra digits widen it to both
    // sides.
    addNumber(plate, cursorCount, kSmallDigitFormat, Vec2::ANCHOR_MIDDLE,
              Vec2(plateSize.width + 8, plateSize.height / 2));
}

void MenuCharaSpriteBuilder::addStars(engine::Node* icon, int rarity) {
    for (int index = 0; index < rarity; ++index) {
        // The offset depends on the star's width, which is known once the sprite exists, so the
        // star is added at zero and then moved. A rarity of 0 or less adds none, and a missing
        // picture ends the loop after one log entry.
        engine::Sprite* star = addFrame(icon, "ui010506_01.png", Vec2::ANCHOR_MIDDLE, Vec2::ZERO);
        if (star == nullptr)
            return;
        const Vec2 offset = starOffset(index, star->getContentSize().width);
        star->setPosition(fromCentre(offset.x, offset.y));
    }
}

void MenuCharaSpriteBuilder::spreadGlobalZOrder(engine::Node* icon, float z) {
    for (engine::Node* child : icon->getChildren()) {
        auto* clip = dynamic_cast<engine::ClippingNode*>(child);
        // Both the tag and the cast must fit before the node is treated as the portrait. With z =
        // 5, the stencil, the portrait and the clipping node get 5 and the icon's other children
        // get 4.
        if (child->getTag() == kPortraitClipTag && clip != nullptr) {
            // The stencil is held apart from the clipping node's children, so the loop below would
            // not reach it.
            if (engine::Node* stencil = clip->getStencil())
                stencil->setGlobalZOrder(z);
            for (engine::Node* clipped : clip->getChildren())
                clipped->setGlobalZOrder(z);
            clip->setGlobalZOrder(z);
        } else {
            child->setGlobalZOrder(z - 1);
        }
    }
}
