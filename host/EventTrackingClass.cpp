/*
 * Counts and logs calls of one Java method; the counter is atomic, so reading it takes no lock.
 */
#include "host/EventTrackingClass.h"

#include "engine/Log.h"
#include "host/JavaRuntime.h"

namespace host {

void EventTrackingClass::registerMethods(JavaRuntime& runtime) {
    runtime.registerVoidMethod(kClassPath, "tutorial", "()V", [this](const JavaCall&) {
        ++mTutorialEvents;
        engine::log("EventTracking: tutorial finished");
    });
}

}  // namespace host
