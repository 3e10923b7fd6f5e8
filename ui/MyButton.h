#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

// A picture from a sprite frame whose touch area is an invisible MyButton2 (its child 0) showing
// the same frame, enlarged so that its smaller side reaches a minimum size; it clicks under the
// one-button touch lock.
class MyButton : public engine::Sprite {
public:
    // Every caller passes a minimum size of 88 points.
    static MyButton* createWithSpriteFrameName(const std::string& name, float minimumSize);

    virtual bool initWithSpriteFrameName(const std::string& name, float minimumSize);

    // Handed to the touch button's MyButton2::addClickEventListener.
    void addClickEventListener(const engine::ui::Widget::ccWidgetClickCallback& callback);

protected:
    MyButton() = default;

private:
    using engine::Sprite::initWithSpriteFrameName;
};
