#pragma once

#include <string>

namespace game_server {

// The names of every API the game sends: those the server answers and a fault rule may name.
class ApiNames {
public:
    static bool isKnown(const std::string& apiName);
};

}  // namespace game_server
