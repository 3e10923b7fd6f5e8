#pragma once

#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The arithmetic of the one-character info and details pages, kept apart from the nodes so
// that it can be checked on its own. Points are those of the 720-point-wide menu design, y up.
class MenuCharaDetailsLayout {
public:
    // The details window's height above the bottom of the button row on the info page.
    static constexpr float kInfoWindowY = 68;
    // Where the picture stands on the picture-book page, above the footer.
    static constexpr float kPictureBookPictureBase = 310;

    // The y of the info page's body node that centres its block (the button row at the body's
    // origin, the window of height windowHeight from kInfoWindowY up) between the bottom of the
    // contents area (-contentsHeight) and the bottom edge titleBottom of the title bar.
    static float infoBodyY(float contentsHeight, float titleBottom, float windowHeight);

    // The base line y0 of a details page's picture: 50 under the top of the details window.
    // The frame stands 50 under it.
    static float pictureBase(float detailsWindowY, float detailsWindowHeight);
    static float frameY(float pictureBase) { return pictureBase - 50; }

    // The cut overlay (a 66 × 30 picture) scaled to cover the picture's rectangle 1.
    static engine::Vec2 overlayScale(const engine::Rect& r1);
    // The overlay's bottom-left corner on the bottom-left corner of rectangle 1, the cut's
    // rectangles being read downward from the top-left of rectangle 0, which is centred on the
    // picture (pictureHeight high, its bottom at pictureBase, its centre at x 360).
    static engine::Vec2 overlayPosition(float pictureBase, const engine::Rect& r0,
                                        const engine::Rect& r1, float pictureHeight);

    // The area of a page in which a touch flips its windows: from the left edge of box (the
    // window's bounding box in the body node) and offset above the box's bottom plus the
    // header height, as wide as the box's right edge x and as high as the visible height less
    // the footer's. Touch points are compared in the body node's space as view locations
    // (y down), which is why a box-based rectangle selects a band measured from the top.
    static engine::Rect hitRect(const engine::Rect& box, float headerHeight, float offset,
                                float visibleHeight, float footerHeight);

    // The action-button row: one button per label, pressing button i calls onButton(i). One
    // label stands centred at x 360 on the row's bottom; two stand with their outer bottom
    // corners at leftX and rightX; any other number keeps the buttons where they were made.
    static void addActionButtons(engine::Node* row, const std::vector<std::string>& labels,
                                 const std::function<void(int)>& onButton, float leftX,
                                 float rightX);
};
