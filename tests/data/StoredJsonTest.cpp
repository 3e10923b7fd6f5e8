#include "data/StoredJson.h"

#include <filesystem>

#include "support/PlayerDataTest.h"

namespace {

using StoredJsonTest = PlayerDataTest;

TEST_F(StoredJsonTest, SaveAnswersWhetherTheSectionLandedAndAFailedOneLandsWithTheNext) {
    const json11::Json gifts = json11::Json::object{{"data", json11::Json::array{1, 2}}};
    const json11::Json gems = json11::Json::object{{"limit_money", 5000}};
    EXPECT_TRUE(StoredJson::save("gift_json", gifts));

    // A folder where the store's temporary file would go makes every write fail, as a full
    // disk does.
    const std::string blocker = engine::UserDefault::getInstance()->getFilePath() + ".tmp";
    std::filesystem::create_directory(blocker);
    EXPECT_FALSE(StoredJson::save("gem_info", gems));
    std::filesystem::remove(blocker);
    EXPECT_TRUE(StoredJson::save("gift_json", gifts));

    restart();
    EXPECT_EQ(StoredJson::load("gem_info"), gems);
    EXPECT_EQ(StoredJson::load("gift_json"), gifts);
}

}  // namespace
