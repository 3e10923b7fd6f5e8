#pragma once

// Events for the app's tracking service (Android class jp/co/velta/hollowick/EventTracking).
// A missing class or method drops the event. Main thread only.
class EventTracking {
public:
    // The player finished the tutorial.
    static void tutorial();
};
