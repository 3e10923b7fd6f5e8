#pragma once

#include <map>
#include <string>

#include "json/Json.h"

namespace game_server {

// The last request of each API whose resend the server knows again (a power-up, an evolution, a
// sale, an exchange, a friend accept, a gacha draw), with its result. Resent by the app after its
// answer was lost, the same request (API and data) on the same session is refused, since what it
// used up is gone: it gets the result it lost instead, so that the app's box stays the server's.
// Which refused repeats are resends is the game state's to tell.
class ReplayBook {
public:
    // Whether the book keeps the requests of the API.
    static bool keepsRequestsOf(const std::string& apiName);
    // Whether the request names what it uses up (the materials, the characters sold, the friend
    // request accepted), so that a repeat of it once applied can only be a resend. An exchange
    // without materials names nothing, and a draw names none of what it pays with.
    static bool namesWhatItUsesUp(const std::string& apiName, const json11::Json& data);
    // Keeps the request as the last of its API on the session, with its result (null when it
    // was refused).
    void remember(const std::string& sessionID, const std::string& apiName,
                  const json11::Json& data, const json11::Json& result);
    // The result of the last request of the API on the session if it was the same and applied;
    // null otherwise.
    json11::Json lostResult(const std::string& sessionID, const std::string& apiName,
                            const json11::Json& data) const;

private:
    struct Request {
        std::string sessionID;
        json11::Json data;
        json11::Json result;
    };
    // By API name.
    std::map<std::string, Request> mLastRequests;
};

}  // namespace game_server
