#pragma once

#include "engine/extension/ScrollView.h"

#include <functional>

namespace engine {
class Event;
class Touch;
}  // namespace engine

// The scroll view of the menu lists: a vertical list that opens at the top of its container, or
// a horizontal strip; an optional slider bar that follows the scroll position; a callback after
// every scroll movement; a drag sound while a slider is attached. It is its own delegate.
class MyScrollView : public engine::extension::ScrollView,
                     public engine::extension::ScrollViewDelegate {
public:
    enum Type : int { VERTICAL = 0, HORIZONTAL = 1 };

    static MyScrollView* create(const engine::Size& viewSize, engine::Node* container, Type type);
    ~MyScrollView() override;

    virtual bool init(const engine::Size& viewSize, engine::Node* container, Type type);
    // Places the slider, then runs the did-scroll callback.
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    // The drag count, which drives the drag sound.
    virtual int getCount() const { return mCount; }
    virtual void setCount(int count) { mCount = count; }

    // Stops a running fling at once.
    void stopScroll();
    // Attaches the slider (not retained: it belongs to its own parent) with its x and the ends
    // of its track in its parent's space. It moves with the next scroll movement, not now.
    void setSlider(engine::Node* slider, float x, float top, float bottom);
    // (top - bottom) · view height / container height, cut towards zero.
    int getSliderHeight() const;
    bool scrollBarIsRequired() const;
    void setDidScrollCallback(const std::function<void(MyScrollView*)>& callback) {
        mDidScrollCallback = callback;
    }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    MyScrollView() = default;

private:
    using engine::extension::ScrollView::init;

    engine::Node* mSlider = nullptr;
    float mSliderX = 0;
    float mSliderTop = 0;
    float mSliderBottom = 0;
    std::function<void(MyScrollView*)> mDidScrollCallback;
    int mCount = 0;
};
