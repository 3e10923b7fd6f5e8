#pragma once

#include <map>
#include <string>

#include "json/Json.h"

namespace game_server {

// The server's content: one "<API name>.json" file per API holding the "result" blocks of its
// answer, "new_player.json" (the blocks a player starts with) and "quests.json" (per stage ID:
// "stamina", "exp", "coin" and "answer", the result blocks of its "start_quest"). The file of
// "send_tutorial" holds the blocks of each step by its number.
class AnswerTemplates {
public:
    // Reads every "*.json" file of the folder. False, with the file's name, when the folder
    // cannot be read or a file is not a JSON object.
    bool load(const std::string& folder, std::string& error);
    void set(const std::string& name, const json11::Json& blocks) { mFiles[name] = blocks; }

    // The blocks of the file "<name>.json", or an empty object.
    json11::Json get(const std::string& name) const;
    bool has(const std::string& name) const { return mFiles.count(name) != 0; }

private:
    std::map<std::string, json11::Json> mFiles;
};

}  // namespace game_server
