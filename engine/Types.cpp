/*
 * Holds the shared constants of the value types and the longer geometry: lengths, rectangle tests
 * and affine transforms. The constants are initialized from constant expressions, so they have
 * their values before dynamic initializers in other source files run. The transform code builds on
 * the point form of apply, whose coefficient layout concat and inverse must match.
 */
#include "engine/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0, 1);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1, 0);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::distance(const Vec2& other) const { return (*this - other).length(); }

// Each axis is checked by itself: with variance 1, (0, 0) and (1, 1) match although they lie about
// 1.41 apart.
bool Vec2::fuzzyEquals(const Vec2& other, float variance) const {
    return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
}

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    // Apart only when a gap separates them on some axis, so touching edges intersect: x ranges 0
    // to 10 and 10 to 20 meet.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

Vec2 AffineTransform::apply(const Vec2& point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
    // Rotation can make any corner the extreme one, so all four are mapped. A quarter turn (a=0,
    // b=1, c=-1, d=0) takes Rect(0, 0, 2, 1) to Rect(-1, 0, 1, 2).
    const Vec2 corners[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())),
                             apply(Vec2(rect.getMaxX(), rect.getMinY())),
                             apply(Vec2(rect.getMinX(), rect.getMaxY())),
                             apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& inner) const {
    AffineTransform result;
    result.a = a * inner.a + c * inner.b;
    result.b = b * inner.a + d * inner.b;
    result.c = a * inner.c + c * inner.d;
    result.d = b * inner.c + d * inner.d;
    // The inner offset passes through this transform's linear part before this offset is added:
    // doubling after a shift of 3 shifts by 6.
    result.tx = a * inner.tx + c * inner.ty + tx;
    result.ty = b * inner.tx + d * inner.ty + ty;
    return result;
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // A zero determinant flattens the plane and cannot be undone; callers get the identity, with
    // no sign of failure.
    if (determinant == 0) return IDENTITY;
    const float scale = 1.0f / determinant;
    AffineTransform result;
    result.a = d * scale;
    result.b = -b * scale;
    result.c = -c * scale;
    result.d = a * scale;
    // The offset is undone in the inverse's own scale: doubling plus 6 inverts to halving minus 3,
    // so 10 goes back to 2.
    result.tx = (c * ty - d * tx) * scale;
    result.ty = (b * tx - a * ty) * scale;
    return result;
}

}  // namespace engine
