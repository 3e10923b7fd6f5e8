#pragma once

#include <map>
#include <memory>
#include <string>

namespace ss {

// The length of one animation of a pack.
struct AnimationLength {
    int frames = 0;
    int fps = 30;
};

// The animations of one pack, by name.
struct PackData {
    std::string name;
    std::map<std::string, AnimationLength> animations;
};

// The animation packs (".ssbp") available to players, by data name (the file name without folder
// and extension). Pack contents are not decoded here: the length of each animation comes from the
// table "ss_animation_lengths.tsv" in the search paths, one line per animation with the pack's
// data name, the animation name, its frame count and its frames per second, separated by tabs.
// Main thread only.
class ResourceManager {
public:
    static constexpr const char* LENGTH_TABLE = "ss_animation_lengths.tsv";
    // The length given to animations the table lacks while placeholders for missing art are on.
    static constexpr AnimationLength PLACEHOLDER_LENGTH{30, 30};

    static ResourceManager* getInstance();

    // Adds the pack and returns its data name; "" when the table lists nothing of it (a pack is
    // still added, without any animation, while placeholders for missing art are on). Adding a
    // pack that is held changes nothing, so its players keep playing.
    std::string addData(const std::string& ssbpFile);
    // Removes the pack named by data name or by file name; players on it stop without an end
    // callback.
    void removeData(const std::string& nameOrFile);
    void removeAllData();
    bool isDataKeyExists(const std::string& dataName) const;

    // The pack, or null; players keep only a weak hold so that a removed pack stays removed.
    std::shared_ptr<const PackData> getData(const std::string& dataName) const;

    // The data name of a file name: "folder/effects2.ssbp" gives "effects2".
    static std::string dataNameOf(const std::string& nameOrFile);

private:
    ResourceManager() = default;

    std::map<std::string, std::shared_ptr<const PackData>> mPacks;
};

}  // namespace ss
