/*
 * Builds the guide list from the master table and joins it with the showed flags, which live in
 * the local settings rather than in a section of their own. The settings must therefore be loaded
 * before the guides.
 */
#include "data/UserData.h"

#include "data/GuideCondition.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

namespace {

// "guide_show_3": the local-settings key of a guide's showed flag.
std::string showFlagKey(const UserData::GuideCondition* guide) {
    return "guide_show_" + std::to_string(guide->getGuideID());
}

}  // namespace

void UserData::initGuideConditions() {
    mGuideConditions.clear();
}

void UserData::loadGuideConditions() {
    initGuideConditions();
    // Every line after the header makes a guide, a blank one included.
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kGuide);
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kEveryRow)) {
        mGuideConditions.pushBack(GuideCondition::create(
            row.getInt("guide_id"), row.getInt("cleared_stage_id"), row.getInt("not_clear_stage_id"),
            row.getInt("image_id"), row.getInt("once_display") != 0, row.getString("start_date"),
            row.getString("end_date")));
    }
    // Comes after the loop because the flags are set on the guides just created.
    loadShowFlags();
}

void UserData::loadShowFlags() {
    // A guide without a saved flag counts as not yet showed.
    for (GuideCondition* guide : mGuideConditions)
        guide->setShowed(getBool(showFlagKey(guide), false));
}

void UserData::saveShowFlags() {
    // setBool() changes memory only, so one save after the loop stores all the flags together.
    for (const GuideCondition* guide : mGuideConditions)
        setBool(showFlagKey(guide), guide->getShowed());
    saveLocalData();
}
