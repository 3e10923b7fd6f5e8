/*
 * Turns a path and a form body into a GameRequest, refusing at the first check that fails.
 * parseRequest takes the API name through readApiName, then strips the body's prefix, parses the
 * rest as JSON and checks the session's type before it stores the envelope.
 */
#include "tools/game-server/GameRequest.h"

namespace game_server {

namespace {

constexpr const char kBodyPrefix[] = "param=";
// Longer names are no API of the game; the bound keeps logs and state maps small.
constexpr size_t kMaxApiNameLength = 64;

bool isApiNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool readApiName(const std::string& path, std::string& apiName) {
    for (const char* base : {kApiBasePath, kReviewApiBasePath}) {
        const std::string prefix = base;
        // A path shorter than the prefix simply compares unequal.
        if (path.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string name = path.substr(prefix.size());
        if (name.empty() || name.size() > kMaxApiNameLength)
            return false;
        for (char c : name) {
            if (!isApiNameCharacter(c))
                return false;
        }
        apiName = name;
        return true;
    }
    return false;
}

bool parseRequest(const std::string& path, const std::string& body, GameRequest& request,
                  std::string& error) {
    // Clears what an earlier parse left. The name is filled in before the body is checked, so a
    // caller can still tell which API a bad body was meant for.
    request = GameRequest();
    if (!readApiName(path, request.apiName)) {
        error = "no API name in the path";
        return false;
    }
    const std::string prefix = kBodyPrefix;
    if (body.compare(0, prefix.size(), prefix) != 0) {
        error = "the body does not start with param=";
        return false;
    }
    std::string parseError;
    json11::Json envelope = json11::Json::parse(body.substr(prefix.size()), parseError);
    if (!parseError.empty() || !envelope.is_object()) {
        error = "the envelope is not a JSON object";
        return false;
    }
    const json11::Json& session = envelope["session_id"];
    // A missing key reads as null here, so a request without a session passes and sessionID()
    // gives an empty text.
    if (!session.is_null() && !session.is_string()) {
        error = "the session ID is not a text";
        return false;
    }
    request.envelope = envelope;
    return true;
}

}  // namespace game_server
