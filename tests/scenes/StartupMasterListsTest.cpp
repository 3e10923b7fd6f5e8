/*
 * Checks that StartupMasterLists::load() asks for its files in a fixed order and goes on past
 * missing ones. A lookup listener records the names while load() runs, and the two files that were
 * written must end up in their lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CharaNameList.h"
#include "data/StageNameList.h"
#include "engine/FileUtils.h"
#include "scenes/StartupMasterLists.h"
#include "support/ScreenTest.h"

namespace {

using Texts = std::vector<std::string>;

class StartupMasterListsTest : public testing_support::ScreenTest {};

TEST_F(StartupMasterListsTest, ListsLoadInTheirOrderAndMissingFilesSkipOnlyTheirLists) {
    // The first list's file and a later one are there; every file between them is missing.
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t剣士\n");
    // Twelfth of the sixteen files looked up, so loading has to get past ten missing ones to reach
    // it.
    writeMaster("stage_name.tsv", "stageNameID\tstageName\n5\t森\n");
    Texts looked;
    // The length test comes first because size() - 4 would wrap round for shorter names.
    engine::FileUtils::getInstance()->setLookupListener([&looked](const std::string& name) {
        // The footer characters' files are not read yet.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsv") == 0 &&
            name.rfind("footer_chara", 0) != 0)
            looked.push_back(name);
    });
    StartupMasterLists::load();
    // The listener holds a reference to the local vector, so it has to go before the test returns.
    engine::FileUtils::getInstance()->setLookupListener(nullptr);

    // An exact comparison: a file added, dropped, repeated or moved in load() has to be changed
    // here too.
    EXPECT_EQ(looked, (Texts{"chara_name.tsv", "chara_evolution.tsv", "c_skill_data.tsv",
                             "c_skill_name.tsv", "s_skill_data.tsv", "s_skill_name.tsv",
                             "l_skill_data.tsv", "l_skill_name.tsv", "area_data.tsv",
                             "area_name.tsv", "episode.tsv", "stage_name.tsv", "gacha_bonus.tsv",
                             "gacha_kakutei.tsv", "mission_name.tsv", "mission_data.tsv"}));
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "剣士");
    EXPECT_EQ(StageNameList::getInstance().getName(5), "森");
}

}  // namespace
