#pragma once

#include "framework/Singleton.h"

#include <cstdint>

// Hands out global drawing levels from 1001 up, one per modal window or overlay, so that each
// draws above everything created before it. Every level taken with pushBack() is given back
// once with popBack(); neither end is bounded. 1000 is the scene's sub-screen change curtain.
class GZOrderManager : public vlt::Singleton<GZOrderManager> {
public:
    GZOrderManager() { init(); }

    void init() { mCounter = 1001; }
    // The next free level; the following call answers one more.
    float pushBack() { return static_cast<float>(mCounter++); }
    void popBack() { --mCounter; }

private:
    int32_t mCounter = 1001;
};
