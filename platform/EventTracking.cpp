/*
 * Reports the finished tutorial to Android, ignoring whether the call succeeded.
 */
#include "platform/EventTracking.h"

#include "platform/JniBridge.h"

void EventTracking::tutorial() {
    JniBridge::callStaticVoidMethod("jp/co/velta/hollowick/EventTracking", "tutorial", "()V");
}
