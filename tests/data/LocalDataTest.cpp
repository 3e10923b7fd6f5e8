/*
 * Checks the map of local settings that UserData keeps in memory and stores as one JSON text under
 * local_json. Tests put text there with store(), load it, then look at the map through the typed
 * getters and at the result of a save through stored(). Loading also writes: it applies play_bgm
 * and play_se to SoundManager, takes true for a missing switch and saves the map, which is why
 * both keys turn up in expected texts after a load.
 */
#include "data/UserData.h"

#include "app/SoundManager.h"
#include "engine/UserDefault.h"
#include "platform/Encrypt.h"
#include "support/PlayerDataTest.h"

namespace {

class LocalDataTest : public PlayerDataTest {
protected:
    UserData& user = UserData::getInstance();
};

TEST_F(LocalDataTest, TypedGettersReadTheirTypeOrTheDefault) {
    store("local_json",
          R"({"flag": true, "number": 2.7, "negative": -3.9, "text": "true,1480561200",
              "nothing": null, "list": [1], "object": {"a": 1}})");
    user.loadLocalData();
    // The default stands in only for an absent key or a null. A value of another type gives the
    // zero of the type asked for: getInt("text", 15) is 0, not 15. Fractions are cut toward zero,
    // so 2.7 reads as 2 and -3.9 as -3.
    const struct {
        const char* key;
        bool flag;
        int32_t number;
        const char* text;
    } cases[] = {
        // Defaults passed below: true, 15 and "default".
        {"flag", true, 0, ""},
        {"number", false, 2, ""},
        {"negative", false, -3, ""},
        {"text", false, 0, "true,1480561200"},
        {"nothing", true, 15, "default"},
        {"absent", true, 15, "default"},
        {"list", false, 0, ""},
        {"object", false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(user.getBool(c.key, true), c.flag) << c.key;
        EXPECT_EQ(user.getInt(c.key, 15), c.number) << c.key;
        EXPECT_EQ(user.getString(c.key, "default"), c.text) << c.key;
    }
    EXPECT_TRUE(user.getJsonData("absent").is_null());
    // The map still holds 2.7, so the cut to 2 happens in getInt() and not while loading.
    EXPECT_EQ(user.getJsonData("number"), json11::Json(2.7));
}

TEST_F(LocalDataTest, SaveKeepsOnlyFlagsIntegersAndTexts) {
    store("local_json",
          R"({"flag": false, "number": 2.7, "text": "x", "nothing": null, "list": [1],
              "object": {"a": 1}})");
    user.loadLocalData();  // the sound switches save the map
    // The null, the list and the object are dropped, and 2.7 is written as 2. json11 keeps objects
    // in a std::map, so the keys come out sorted, whatever order they were set in.
    EXPECT_EQ(stored("local_json"),
              R"({"flag": false, "number": 2, "play_bgm": true, "play_se": true, "text": "x"})");
}

TEST_F(LocalDataTest, ReadingWithADefaultWritesNothing) {
    EXPECT_FALSE(user.getBool("tutorial_gacha", false));
    EXPECT_EQ(user.getInt("sort_type_chara", 15), 15);
    user.saveLocalData();
    // Had a getter put its default into the map, the key would show up here.
    EXPECT_EQ(stored("local_json"), "{}");
}

TEST_F(LocalDataTest, SettersChangeTheMapAndTheSaveStoresIt) {
    user.setBool("story_show_12", true);
    user.setInt("last_stage_id", 1203);
    user.setString("footer_chara_show_flag_3", "false,1480561200");
    EXPECT_EQ(stored("local_json"), "");  // setters do not save
    user.setInt("last_stage_id", 1204);
    // Only the difference is compared, so flushes made before this point do not matter.
    const int flushes = engine::UserDefault::getInstance()->getFlushCount();
    user.saveLocalData();
    EXPECT_EQ(engine::UserDefault::getInstance()->getFlushCount(), flushes + 1);
    restart();
    EXPECT_EQ(stored("local_json"),
              R"({"footer_chara_show_flag_3": "false,1480561200", "last_stage_id": 1204, )"
              R"("story_show_12": true})");

    user.initLocalData();
    // initLocalData() empties the map in memory but leaves the stored text, from which the next
    // load brings 1204 back.
    EXPECT_TRUE(user.getJsonData("last_stage_id").is_null());
    user.loadLocalData();
    EXPECT_EQ(user.getInt("last_stage_id", 0), 1204);
    EXPECT_TRUE(user.getBool("story_show_12", false));
}

TEST_F(LocalDataTest, StoredMusicSwitchIsAppliedAndTheOtherSwitchStored) {
    store("local_json", R"({"play_bgm": false})");
    user.loadLocalData();
    EXPECT_FALSE(user.getBool("play_bgm", true));
    EXPECT_FALSE(SoundManager::getInstance().getIsPlayBackGroundMusic());
    EXPECT_TRUE(SoundManager::getInstance().getIsPlayEffect());
    EXPECT_EQ(stored("local_json"), R"({"play_bgm": false, "play_se": true})");
}

TEST_F(LocalDataTest, UnreadableStoredTextGivesAnEmptyMap) {
    // The first text breaks off before its closing brace; the second is valid JSON, but its root
    // is an array and not an object.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"NotJson", "{\"play_se\": false"},
        {"NotAnObject", "[{\"play_se\": false}]"},
    };
    for (const auto& c : cases) {
        store("local_json", c.text);
        // A key set only in memory shows that a load replaces the map even when the text cannot be
        // used.
        user.setInt("left_over", 1);
        user.loadLocalData();
        EXPECT_TRUE(user.getJsonData("left_over").is_null()) << c.name;
        // The default here is false, so true proves that the load set the switch itself and took
        // nothing from the broken text.
        EXPECT_TRUE(user.getBool("play_se", false)) << c.name;
        EXPECT_EQ(stored("local_json"), R"({"play_bgm": true, "play_se": true})") << c.name;
    }
}

TEST_F(LocalDataTest, TextOfAnotherDeviceGivesAnEmptyMap) {
    store("local_json", R"({"play_se": false, "last_stage_id": 3})");
    // The text was stored before the key changed. Under the new key none of its values come
    // through: last_stage_id falls back to 0, and effects are on although the text says false.
    EncryptedUserDefault::getInstance().setKey("another device");
    user.loadLocalData();
    EXPECT_EQ(user.getInt("last_stage_id", 0), 0);
    EXPECT_TRUE(SoundManager::getInstance().getIsPlayEffect());
}

}  // namespace
