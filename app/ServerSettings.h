#pragma once

#include <string>

#include "framework/Singleton.h"

// Where the game's servers are: the game server's API address and the asset CDN, each a scheme
// and host name set by the host at start; the game keeps the fixed paths ("/debug/api/",
// "/assets") itself.
class ServerSettings : public vlt::Singleton<ServerSettings> {
public:
    void setApiServer(const std::string& base) { mApiServer = base; }
    void setAssetServer(const std::string& base) { mAssetServer = base; }
    const std::string& getApiServer() const { return mApiServer; }
    const std::string& getAssetServer() const { return mAssetServer; }

private:
    std::string mApiServer = "https://localhost";
    std::string mAssetServer = "https://localhost";
};
