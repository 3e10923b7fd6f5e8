#pragma once

#include <cstdint>
#include <string>

#include "json/Json.h"

namespace game_server {

// Which requests of an API are answered, by the session they carry.
enum class SessionAccess {
    // Those with the current session.
    Session,
    // Every one, whatever session it carries: the requests a client sends before it holds one.
    Open,
    // Those with the current session, and those without any, which resume a battle.
    SessionOrResume,
};

// How a request stands with the book.
enum class Admission {
    // It carries the current session.
    Holder,
    // It does not, to an API open to every request.
    Open,
    // It carries no session, to an API that resumes a battle: it asks for a session of its own.
    Resume,
    // It gets the session error.
    Refused,
};

// The one account's sessions and the device that holds it: the session issued last, by a login
// or by a resumed battle, which every later request has to carry; the install ID of the device
// that logged in last (or resumed first while none had); and whether that device's app holds
// this server's copy of the player, which only a request with a session a login gave shows: the
// app took that login's answer, and with it the request to clear what it kept of an earlier
// server's player, while a resumed battle's app keeps its stored copy.
class SessionBook {
public:
    // The install ID a login's or a resume's data names; "" for none.
    static std::string installIDOf(const json11::Json& data);

    // How a request with the session stands for an API of the access; a request with the
    // current session of a login shows that the app holds this server's copy.
    Admission admit(const std::string& sessionID, SessionAccess access);

    // A new session for a login from the device, which then holds the account (a login naming
    // none leaves the device held as it was); the session before it ends. A device that did not
    // hold the account has yet to show that its app holds this server's copy.
    const std::string& logIn(const std::string& installID);
    // A new session for a resumed battle of the device that holds the account, or of any device
    // while none does, which then holds it; false, issuing none, for another device or none.
    bool resume(const std::string& installID);
    // Ends the current session: no request carries one until the next login.
    void end() { mCurrent.clear(); }

    const std::string& current() const { return mCurrent; }
    // The sessions issued in the server's life.
    uint64_t issuedCount() const { return mIssued; }
    bool appHoldsCopy() const { return mAppHoldsCopy; }

private:
    // A session ID no other of the server's life has: random bits and the serial.
    static std::string newSessionID(uint64_t serial);

    std::string mCurrent;
    uint64_t mIssued = 0;
    bool mCurrentFromLogin = false;
    bool mAppHoldsCopy = false;
    std::string mInstallID;
};

}  // namespace game_server
