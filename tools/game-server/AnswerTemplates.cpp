/*
 * Builds a map from file stem to parsed JSON object out of one folder and answers lookups from it,
 * an unknown name giving an empty object.
 */
#include "tools/game-server/AnswerTemplates.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game_server {

bool AnswerTemplates::load(const std::string& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::directory_iterator entries(folder, failure);
    if (failure) {
        error = "cannot read the folder " + folder;
        return false;
    }
    for (const auto& entry : entries) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json")
            continue;
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string parseError;
        json11::Json blocks = json11::Json::parse(text.str(), parseError);
        // The stream is tested after the parse, so a file that did not open is refused with the
        // same message as malformed text. Files stored before it stay in the map.
        if (!file || !parseError.empty() || !blocks.is_object()) {
            error = path.filename().string() + " is not a JSON object";
            return false;
        }
        // Keyed by stem: "gacha.json" is found as "gacha".
        mFiles[path.stem().string()] = blocks;
    }
    return true;
}

json11::Json AnswerTemplates::get(const std::string& name) const {
    auto found = mFiles.find(name);
    return found != mFiles.end() ? found->second : json11::Json(json11::Json::object{});
}

}  // namespace game_server
