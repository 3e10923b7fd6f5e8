#pragma once

#include "engine/Types.h"

// Positions on the visible area from coordinates of the 720-point-wide design, taken at the
// moment of construction. W and H are the visible width and height; (720 - W) / 2 is negative
// when the visible area is wider than the design.

// (W / 2, H / 2): the centre of the visible area, where modal windows stand.
engine::Vec2 screenCentre();

// (x, H - y): y measured down from the top.
class PointF : public engine::Vec2 {
public:
    PointF(float x, float y);
};

// (x - (720 - W) / 2, H - y): from the top, the design centred.
class PointFM : public engine::Vec2 {
public:
    PointFM(float x, float y);
};

// (x - (720 - W) / 2, y): the design centred, y from the bottom.
class PointM : public engine::Vec2 {
public:
    PointM(float x, float y);
};

// (x + (720 - W) / 2, y): shifted the other way, y from the bottom.
class PointN : public engine::Vec2 {
public:
    PointN(float x, float y);
};
