#pragma once

#include "framework/Singleton.h"
#include "menu/FooterCharaConfig.h"

#include <cstdint>
#include <map>
#include <string>

// The footer character's schedule rows with their lines, read from "footer_chara_config.tsv"
// and "footer_chara_serif.tsv", and the choice of the row a footer scene shows now. Rows and
// lines live until the next load; the pointers handed out point into the table. Main thread.
class FooterCharaList : public vlt::Singleton<FooterCharaList> {
public:
    // The local setting of a once-only row: "true,<unix time>" once its opening line was shown,
    // "false,<unix time>" once the daily window of that showing has ended.
    static std::string onceFlagKey(int32_t configID);

    // Empties the table, then reads the rows and then their lines.
    void load();
    // Every row of the schedule file; a later row of an id replaces an earlier one.
    void loadConfigs();
    // Every line of the lines file whose row is in the table; the others are dropped.
    void loadSerifs();

    // The row a footer scene shows now: among the rows of the scene that match the clock (and
    // are not held back as once-only rows shown in today's window) those of the highest
    // priority of at least 0 compete, drawn by weight; null when none qualifies.
    FooterCharaConfig* lotteryConfig(int scene);
    // The row of that id; an id without one gets a fresh row, kept from then on.
    FooterCharaConfig* getConfigFromID(int id);

private:
    // False while a once-only row was shown in a daily window that has not ended at now; a
    // window that has ended is recorded as such.
    bool isOfferedAgain(const FooterCharaConfig& config, time_t now);

    std::map<int32_t, FooterCharaConfig> mConfigs;
};
