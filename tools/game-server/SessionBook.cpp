#include "tools/game-server/SessionBook.h"

#include <cstdio>
#include <random>

namespace game_server {

std::string SessionBook::installIDOf(const json11::Json& data) {
    return data["system_info"]["device_unique_identifier"].string_value();
}

std::string SessionBook::newSessionID(uint64_t serial) {
    std::random_device device;
    char text[64];
    std::snprintf(text, sizeof text, "%08x%08x%016llx", device(), device(),
                  static_cast<unsigned long long>(serial));
    return text;
}

Admission SessionBook::admit(const std::string& sessionID, SessionAccess access) {
    if (!mCurrent.empty() && sessionID == mCurrent) {
        if (mCurrentFromLogin)
            mAppHoldsCopy = true;
        return Admission::Holder;
    }
    if (access == SessionAccess::Open)
        return Admission::Open;
    // Only a request without any session resumes: one with an ended or unknown session is
    // refused as on every other API, and leaves the current session standing.
    if (access == SessionAccess::SessionOrResume && sessionID.empty())
        return Admission::Resume;
    return Admission::Refused;
}

const std::string& SessionBook::logIn(const std::string& installID) {
    // Another device's app may hold an earlier server's player: it has yet to show this copy.
    if (!installID.empty() && installID != mInstallID) {
        mInstallID = installID;
        mAppHoldsCopy = false;
    }
    mCurrent = newSessionID(++mIssued);
    mCurrentFromLogin = true;
    return mCurrent;
}

bool SessionBook::resume(const std::string& installID) {
    if (installID.empty() || (!mInstallID.empty() && installID != mInstallID))
        return false;
    mInstallID = installID;
    mCurrent = newSessionID(++mIssued);
    mCurrentFromLogin = false;
    return true;
}

}  // namespace game_server
