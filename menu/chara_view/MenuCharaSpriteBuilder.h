#pragma once

#include "data/Element.h"
#include "engine/Types.h"

#include <string>
#include <vector>

class CharaData;

namespace engine {
class ClippingNode;
class Node;
class Sprite;
}  // namespace engine

// The pieces of the 150 × 144 character icon shared by its three classes (MenuCharaSprite,
// MenuCharaSpriteByCharaID, MenuCharaSpriteForPictureBook), and the arithmetic behind them. Every
// piece is added at local order 0, so later pieces draw above earlier ones. A piece whose sprite
// frame or picture is missing is left out (and logged); nothing else changes because of it.
class MenuCharaSpriteBuilder {
public:
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 144;
    static constexpr float kCentreX = 75;
    static constexpr float kCentreY = 72;
    // The clipping node of the portrait among the icon's children, and the portrait inside it.
    static constexpr int kPortraitClipTag = 10;
    static constexpr int kPortraitTag = 1010;
    // The digits of the level and of the catalogue number.
    static constexpr const char* kLevelDigitFormat = "ui011602_%02d.png";

    // What the full look draws beyond background, portrait and element frame.
    struct Look {
        bool elementMark = true;
        bool chainMark = true;
        // Level, cursor count and stars.
        bool status = true;
        // Level digits even at the maximum level, never the MAX picture.
        bool levelAlwaysDigits = false;
        // The leader or helper mark; empty for none.
        std::string mark;
    };

    // The numbers of the level plate, left to right: the level's last digit alone below 10,
    // else the level / 10 followed by its last digit (100 gives 10, 0).
    static std::vector<int> splitLevel(int level);
    // The numbers of the chain count: its last digit, then the count / 10 when that is not 0.
    static std::vector<int> splitChainCount(int count);
    // The catalogue digits of the picture book, left to right with leading zeros: three while
    // the picture-book map holds fewer than 1000 entries, four from then on.
    static std::vector<int> splitCatalogueNumber(int charaID, size_t pictureBookSize);
    // Where the catalogue plate stands: x 28.5 for three digits, 20 for four.
    static float cataloguePlateX(size_t pictureBookSize);
    // The offset of star index (from 0) from the icon's centre for a star picture starWidth wide;
    // the seventh and later stars lie on the first.
    static engine::Vec2 starOffset(int index, float starWidth);

    // Size, cascading and nothing else: the start of every icon.
    static void prepare(engine::Node* icon);
    // A sprite of the frame, anchored and placed, added to parent; null (nothing added) when the
    // frame is missing.
    static engine::Sprite* addFrame(engine::Node* parent, const std::string& frameName,
                                    const engine::Vec2& anchor, const engine::Vec2& position);
    // The background "ui010501_01.png" at the centre.
    static engine::Sprite* addBackground(engine::Node* icon);
    // The portrait "cp%07d.png" of the image ID (the silhouette "mui020103_05.png" when the file
    // does not load), clipped by the icon's shape at (77, 72) under kPortraitClipTag. Null when
    // neither picture exists.
    static engine::ClippingNode* addPortrait(engine::Node* icon, int imageID);
    static engine::Sprite* addElementFrame(engine::Node* icon, Element element);
    static engine::Sprite* addElementMark(engine::Node* icon, Element element);
    // Everything after the background for a record in the full look.
    static void addFullLook(engine::Node* icon, const CharaData* chara, const Look& look);
    static void addStars(engine::Node* icon, int rarity);
    // One number per value, anchored at its bottom left: the first at start in parent, each next
    // one the child of the one before it, right beside it.
    static void addNumberRow(engine::Node* parent, const std::vector<int>& values,
                             const std::string& digitFormat, const engine::Vec2& start);

    // The icons' global-order rule: the portrait's clipping node, its stencil and its children
    // take z; every other direct child takes z - 1; grandchildren stay as they are. The caller
    // has set the icon's own order.
    static void spreadGlobalZOrder(engine::Node* icon, float z);

private:
    static void addChainMark(engine::Node* icon, const CharaData* chara);
    static void addLevel(engine::Node* icon, int level, bool showMaxPicture);
    static void addCursorCount(engine::Node* icon, int cursorCount);
};
