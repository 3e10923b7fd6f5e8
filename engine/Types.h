/*
 * Defines the small value types that carry geometry and colour: points, sizes, rectangles, colours
 * and affine transforms. They are plain data with public fields, copied freely and owning nothing.
 * Simple arithmetic is inline here, while the longer calculations and the static constants are
 * defined in Types.cpp. Rect is built from a Vec2 and a Size, and AffineTransform maps both points
 * and rectangles.
 */
#pragma once

#include <cstdint>

namespace engine {

// A point or a vector in points; y grows upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    // The constexpr constructors let constants of this type be set up at compile time, with no
    // startup code to order.
    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: with IEEE floats, zero gives infinities or NaN rather than an
    // error.
    Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(const Vec2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    // Exact comparison, so values reached by different arithmetic may differ in the last bit;
    // fuzzyEquals allows a tolerance.
    bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vec2& other) const { return !(*this == other); }

    float length() const;
    float distance(const Vec2& other) const;
    // The variance is the largest difference allowed on each axis, itself included; a negative one
    // matches nothing.
    bool fuzzyEquals(const Vec2& other, float variance) const;

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

using Point = Vec2;

// Width and height are not checked, so a negative value is kept as given.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}

    Size operator*(float factor) const { return {width * factor, height * factor}; }
    Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
    bool operator!=(const Size& other) const { return !(*this == other); }

    static const Size ZERO;
};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    // The far edges are computed from origin and size, so moving origin moves the whole rectangle.
    // The tests expect sizes of zero or more: a negative width puts getMaxX() left of getMinX(),
    // and containsPoint then finds no point.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue)
        : origin(originValue), size(sizeValue) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges included.
    bool containsPoint(const Vec2& point) const;
    // Sharing just an edge or a corner counts as intersecting.
    bool intersectsRect(const Rect& other) const;
    // Compares the stored floats exactly, with no tolerance.
    bool equals(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator==(const Rect& other) const { return equals(other); }

    static const Rect ZERO;
};

// An opaque colour with 8 bits per channel; a default one is white, not black.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};

// A colour with its own alpha, where 255 is opaque; a default one is opaque white.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Adds an alpha to a plain colour; the channels are copied as they are, not multiplied by it.
    constexpr Color4B(const Color3B& color, uint8_t alpha)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}
    bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so a fresh transform leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    Vec2 apply(const Vec2& point) const;
    // The axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& rect) const;
    // This transform applied after inner: (this ∘ inner)(p) = this(inner(p)).
    AffineTransform concat(const AffineTransform& inner) const;
    // The transform that undoes this one, or the identity when the determinant is exactly zero.
    AffineTransform inverse() const;

    static const AffineTransform IDENTITY;
};

}  // namespace engine
