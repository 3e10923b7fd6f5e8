#pragma once

#include <atomic>

namespace host {

class JavaRuntime;

// jp/co/velta/hollowick/EventTracking: the tracking service's events, counted.
class EventTrackingClass {
public:
    static constexpr const char* kClassPath = "jp/co/velta/hollowick/EventTracking";

    // "tutorial" ()V: the tutorial-finished event.
    void registerMethods(JavaRuntime& runtime);

    int tutorialEventCount() const { return mTutorialEvents.load(); }

private:
    std::atomic<int> mTutorialEvents{0};
};

}  // namespace host
