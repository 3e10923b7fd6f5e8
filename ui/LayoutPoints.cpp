#include "ui/LayoutPoints.h"

#include "engine/Director.h"

namespace {

constexpr float kDesignWidth = 720;

// FIXME: this is GameManager::getSize() (the visible size less the status bar, none on
// Android); call it once the game manager offers it.
engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Half of what the visible area lacks of the design width.
float centringShift() {
    return (kDesignWidth - visibleSize().width) / 2;
}

}  // namespace

PointF::PointF(float x, float y) : engine::Vec2(x, visibleSize().height - y) {}

PointFM::PointFM(float x, float y) : engine::Vec2(x - centringShift(), visibleSize().height - y) {}

PointM::PointM(float x, float y) : engine::Vec2(x - centringShift(), y) {}

PointN::PointN(float x, float y) : engine::Vec2(x + centringShift(), y) {}
