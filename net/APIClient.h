#pragma once

#include <string>

// The game-server client, reduced to what the envelope cipher needs of it until the client
// itself is built: the outer envelope key and the percent-encoding of an enciphered body.
class APIClient {
public:
    // The outer envelope key, shared with the game server; a setting of the build.
    static const std::string AES_KEY;

    static std::string URLEncode(const std::string& text);
};
