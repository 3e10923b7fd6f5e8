/*
 * Registers animation packs by data name and takes their animation lengths from a tab-separated
 * table. addData() reduces a file name to the key, reads the table for each pack not yet held, and
 * stores the result. removeData() reduces its argument the same way, whereas getData() and
 * isDataKeyExists() expect the finished key.
 */
#include "engine/ss/ResourceManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace ss {

namespace {

// Empty fields between tabs are kept, so later columns stay in place; an empty field after a final
// tab is dropped.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}

// The lengths of one pack's animations from the table.
std::map<std::string, AnimationLength> readLengths(const std::string& dataName) {
    std::map<std::string, AnimationLength> animations;
    const std::string table =
        engine::FileUtils::getInstance()->getStringFromFile(ResourceManager::LENGTH_TABLE);
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        // Strips the carriage return of a Windows line end, without which a blank line would not
        // count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = splitTabs(line);
        if (fields.size() < 4 || fields[0] != dataName) continue;
        AnimationLength length{std::atoi(fields[2].c_str()), std::atoi(fields[3].c_str())};
        // atoi gives 0 for text that is not a number, so such lines are rejected here too. A
        // length of zero frames would keep the loop in Player::update() from ending in an endless
        // play.
        if (length.frames <= 0 || length.fps <= 0) {
            engine::log("ss::ResourceManager: bad length of %s/%s", dataName.c_str(),
                        fields[1].c_str());
            continue;
        }
        // When the table lists an animation twice, the later valid line wins.
        animations[fields[1]] = length;
    }
    return animations;
}

}  // namespace

ResourceManager* ResourceManager::getInstance() {
    static ResourceManager instance;
    return &instance;
}

std::string ResourceManager::dataNameOf(const std::string& nameOrFile) {
    std::string name = nameOrFile;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::string extension = ".ssbp";
    // The name must be longer than the extension, so a bare ".ssbp" is kept rather than reduced to
    // an empty key.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    return name;
}

std::string ResourceManager::addData(const std::string& ssbpFile) {
    const std::string name = dataNameOf(ssbpFile);
    // Returns before the table is read, so table changes reach a held pack only after it is
    // removed and added again.
    if (isDataKeyExists(name)) return name;
    auto pack = std::make_shared<PackData>();
    pack->name = name;
    pack->animations = readLengths(pack->name);
    if (pack->animations.empty() && !engine::TextureCache::isPlaceholdersForMissingArt()) {
        engine::log("ss::ResourceManager: no animations of \"%s\"", ssbpFile.c_str());
        return "";
    }
    mPacks[pack->name] = pack;
    return pack->name;
}

void ResourceManager::removeData(const std::string& nameOrFile) {
    mPacks.erase(dataNameOf(nameOrFile));
}

void ResourceManager::removeAllData() { mPacks.clear(); }

bool ResourceManager::isDataKeyExists(const std::string& dataName) const {
    return mPacks.count(dataName) != 0;
}

std::shared_ptr<const PackData> ResourceManager::getData(const std::string& dataName) const {
    auto found = mPacks.find(dataName);
    return found == mPacks.end() ? nullptr : found->second;
}

}  // namespace ss
