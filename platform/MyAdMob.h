#pragma once

#include "framework/Singleton.h"

// The ad banner of the app's Android class jp/co/velta/hollowick/GooglePlayAdMob. When the class
// or a method is missing, show and hide do nothing and the banner measures 0 × 0. Main thread
// only.
class MyAdMob : public vlt::Singleton<MyAdMob> {
public:
    // A banner size in the engine's points.
    struct BannerSize {
        float width = 0;
        float height = 0;
    };

    void show();
    void hide();

    // The banner's size in points on a view whose visible size is visibleWidth × visibleHeight
    // points: the banner's share of the screen's pixels in each direction. A screen size of 0
    // (or a missing member) gives 0 in that direction.
    BannerSize getBannerSize(float visibleWidth, float visibleHeight);
};
