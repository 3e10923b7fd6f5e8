#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>
#include <utility>

// The base of the character lists' sort windows: a framed nine-slice that hands out the callback
// closing it. The windows open over each other in one holder (tag 5 of the contents node), the
// top one last; the menu scene's back key calls the last one's close callback.
class MenuCharaSortWindowBase : public engine::ui::Scale9Sprite {
public:
    static constexpr float kSize = 560;

    virtual std::function<void()> getCloseCallback() const { return mCloseCallback; }
    virtual void setCloseCallback(std::function<void()> callback) {
        mCloseCallback = std::move(callback);
    }

protected:
    MenuCharaSortWindowBase() = default;

    // The frame every sort window shares: 560 × 560 from "mui000101_17.png", opacity cascading
    // to the children; false when the picture cannot be set.
    bool initFrame();
    // The window's title, white, centred at (280, 515).
    void addTitle(const std::string& text);
    // Adds a white one-line label of the font size at position with that anchor.
    engine::Node* addLabel(const std::string& text, float fontSize, const engine::Vec2& anchor,
                           const engine::Vec2& position);
    // Covers this window with window, which is added to this window's parent (the holder), and
    // hides this one; nothing when window is null.
    void openOver(MenuCharaSortWindowBase* window);

    // The "ok" button at the bottom left and the "reset" button at the bottom right of the
    // custom sort and filter windows.
    void addOkAndResetButtons(const std::function<void()>& onOk,
                              const std::function<void()>& onReset);
    // What "ok" ends with: this window's close callback, then that of the sort window below,
    // which removes the holder; this window stays alive until both have run.
    void closeWithSortWindow(MenuCharaSortWindowBase* sortWindow);

    std::function<void()> mCloseCallback;
};
