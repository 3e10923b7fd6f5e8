#pragma once

#include <map>
#include <string>

#include "json/Json.h"

namespace game_server {

// The last request of each API that uses up what it names (a power-up, an evolution, a sale, an
// exchange, a friend accept), with its result. Resent by the app after its answer was lost, the
// same request (API and data) on the same session could only be refused, since what it names is
// gone: it gets the result it lost instead, so that the app's box stays the server's.
class ReplayBook {
public:
    // Whether the book keeps the requests of the API.
    static bool keepsRequestsOf(const std::string& apiName);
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
