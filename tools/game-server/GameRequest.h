#pragma once

#include <string>

#include "json/Json.h"

namespace game_server {

// One request as the game's API client sends it: a POST to a base path followed by the API name,
// with the form body "param=" and the envelope {"app_version", "data", "server_time",
// "session_id"} as plain JSON text.
struct GameRequest {
    std::string apiName;
    json11::Json envelope;

    const json11::Json& data() const { return envelope["data"]; }
    std::string sessionID() const { return envelope["session_id"].string_value(); }
};

// The base paths the client appends API names to: the API server's and the review server's.
constexpr const char* kApiBasePath = "/debug/api/";
constexpr const char* kReviewApiBasePath = "/API/debug/api/";

// Reads the API name from the path: the part after a base path, lower-case letters, digits and
// '_' only. False for any other path.
bool readApiName(const std::string& path, std::string& apiName);

// Reads a request from its path and body. False, with a reason, for a path without an API name,
// a body without "param=", an envelope that is not one JSON object or one whose "session_id" is
// present but not a text. Never throws, whatever the bytes.
bool parseRequest(const std::string& path, const std::string& body, GameRequest& request,
                  std::string& error);

}  // namespace game_server
