/*
 * Converts design coordinates to positions on the visible area. Each conversion asks GameManager
 * for the size afresh, so a stored point does not follow a later size change.
 */
#include "ui/LayoutPoints.h"

#include "app/GameManager.h"

namespace {

constexpr float kDesignWidth = 720;

engine::Size visibleSize() {
    return GameManager::getInstance().getSize();
}

// Half of what the visible area lacks of the design width.
float centringShift() {
    // A visible width of 640 gives 40, and 800 gives -40.
    return (kDesignWidth - visibleSize().width) / 2;
}

}  // namespace

engine::Vec2 screenCentre() {
    const engine::Size size = visibleSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

PointF::PointF(float x, float y) : engine::Vec2(x, visibleSize().height - y) {}

// On a 640 × 960 area, (360, 100) becomes (320, 860).
PointFM::PointFM(float x, float y) : engine::Vec2(x - centringShift(), visibleSize().height - y) {}

PointM::PointM(float x, float y) : engine::Vec2(x - centringShift(), y) {}

// With a width of 640, x 360 becomes 400.
PointN::PointN(float x, float y) : engine::Vec2(x + centringShift(), y) {}
