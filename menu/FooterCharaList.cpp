/*
 * Builds the table of schedule rows from the master files and chooses the row for a footer scene.
 * Rows must be read before lines, because a line is attached only to a row already in the table.
 * The choice filters by scene, by the saved setting of once-only rows and by the clock, then keeps
 * the highest priority and draws by weight. Looking for a row can therefore also write the user's
 * local data.
 */
#include "menu/FooterCharaList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Value.h"
#include "framework/StringUtils.h"
#include "menu/WeightedDraw.h"

#include <cstdio>
#include <vector>

namespace {

std::string flagText(bool shown, time_t moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%s,%lld", shown ? "true" : "false",
                  static_cast<long long>(moment));
    return text;
}

}  // namespace

std::string FooterCharaList::onceFlagKey(int32_t configID) {
    char key[48];
    std::snprintf(key, sizeof key, "footer_chara_show_flag_%d", static_cast<int>(configID));
    return key;
}

void FooterCharaList::load() {
    mConfigs.clear();
    loadConfigs();
    loadSerifs();
}

void FooterCharaList::loadConfigs() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kFooterCharaConfig);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        FooterCharaConfig& config = mConfigs[row.getInt("id")];
        // Clears what an earlier row of the same id left, its lines included, so reading the rows
        // again calls for reading the lines again.
        config = FooterCharaConfig();
        config.load(row.getColumns(), row.getCells());
    }
}

void FooterCharaList::loadSerifs() {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kFooterCharaSerif);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        // Looked up with find, since operator[] would create an empty row for an unknown
        // config_id.
        const auto config = mConfigs.find(row.getInt("config_id"));
        if (config == mConfigs.end())
            continue;
        config->second.addSerif(row.getColumns(), row.getCells());
    }
}

bool FooterCharaList::isOfferedAgain(const FooterCharaConfig& config, time_t now) {
    UserData& user = UserData::getInstance();
    const std::string key = onceFlagKey(config.getID());
    const std::string flag = user.getString(key, "");
    if (flag.empty())
        return true;
    const std::vector<std::string> parts = vlt::StringUtils::split(flag, ',');
    if (parts.empty() || !engine::Value(parts[0]).asBool())
        return true;
    const time_t shown = parts.size() > 1 ? engine::textToInt(parts[1]) : 0;
    // The window's end is taken on the day of the showing: shown at 10:30:20 with an end of 12:00,
    // the row is held back up to 12:00:20 that day.
    if (now <= config.windowEndOn(shown))
        return false;
    // With "false" stored, later calls return at the test above without working out the window
    // again.
    user.setString(key, flagText(false, now));
    user.saveLocalData();
    return true;
}

FooterCharaConfig* FooterCharaList::lotteryConfig(int scene) {
    const time_t now = engine::Clock::now();
    int32_t bestPriority = 0;
    int32_t total = 0;
    std::vector<FooterCharaConfig*> candidates;
    for (auto& [id, config] : mConfigs) {
        if (config.getScene() != scene)
            continue;
        // Comes before the clock test, so an ended showing is recorded even when the row does not
        // match now.
        if (config.getOnceFlag() && !isOfferedAgain(config, now))
            continue;
        if (!config.isConditionMatch(static_cast<long>(now)) || config.getPriority() < bestPriority)
            continue;
        // A higher priority discards what was gathered so far: priorities 1, 3, 3 with weights 5,
        // 10, 20 end with two candidates and a total of 30.
        if (config.getPriority() > bestPriority) {
            candidates.clear();
            total = 0;
        }
        total += config.getWeight();
        bestPriority = config.getPriority();
        candidates.push_back(&config);
    }
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();
    // Without a positive total there is nothing to draw over; the map is walked by ascending id,
    // so the lowest id wins.
    if (total < 1)
        return candidates.front();
    return drawByWeight(candidates, total,
                        [](const FooterCharaConfig& config) { return config.getWeight(); });
}

FooterCharaConfig* FooterCharaList::getConfigFromID(int id) {
    // An inserted row has scene 0 and so does not compete for scenes 1 to 5.
    return &mConfigs[id];
}
