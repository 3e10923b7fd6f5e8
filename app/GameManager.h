#pragma once

#include <mutex>
#include <string>

#include "engine/Director.h"
#include "engine/Types.h"
#include "framework/Singleton.h"

// The game's central service, reduced to what the Android bridges and the UI toolkit need of it
// until the manager itself is built: the certificate bundle path that the activity hands over,
// the unique device identifier, the one-button touch lock and the usable screen size.
class GameManager : public vlt::Singleton<GameManager> {
public:
    // The path is written on an Android thread and read on others; both sides lock, and the
    // getter hands out a copy.
    std::string getPemFilePath() const;
    void setPemFilePath(const std::string& path);

    // The device ID followed by the install UUID, built once per process. Both parts persist
    // in the plain key-value store under the MD5 text of "device_id" and "uiid_noenc"; the
    // install UUID also enciphered under "uiid". A missing part is taken from the enciphered
    // copy or, failing that, from the Android side, and stored. Main thread only.
    std::string getUniqueID();

    // The one-button touch lock: true while some button holds it; false when the manager is
    // made. Only the touch-locked buttons read and write it.
    bool getActiveButtonEnabled() const { return mActiveButtonEnabled; }
    void setActiveButtonEnabled(bool enabled) { mActiveButtonEnabled = enabled; }

    // The visible screen size less the status bar, which has no height on Android.
    engine::Size getSize() const { return engine::Director::getInstance()->getVisibleSize(); }

    // Sends the request at the front of the queue again; the queue is unchanged.
    // FIXME: stand-in until the request queue is built; it only logs the call.
    void retryRequest();

private:
    mutable std::mutex mPemFilePathMutex;
    std::string mPemFilePath;
    std::string mUniqueID;
    bool mActiveButtonEnabled = false;
};
