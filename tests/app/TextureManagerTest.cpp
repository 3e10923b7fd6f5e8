/*
 * Checks that the texture manager, which remembers a group number for each texture and plist name,
 * frees the right files when a group is released. The tests load files into the engine's real
 * caches and register their names with the manager as separate steps, then release a group.
 * Afterwards they compare both sides: what the caches still hold and what the manager still lists.
 * The lists are compared whole, so a test needs the manager to be empty when it starts.
 */
#include "app/TextureManager.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Groups = std::map<std::string, int32_t>;

// Chooses which engine cache a file is loaded into and which of the manager's two lists it is
// registered in.
enum class Kind { Texture, Plist };

// One file to load, with the group it is registered under. The release test derives its
// expectations from these rows, so a new file needs only a new row.
struct LoadedFile {
    const char* name;
    Kind kind;
    int32_t group;
    // For a plist, the frames it adds (no other plist of the set adds them).
    std::vector<std::string> frames;
};

// Files of the shared, title and battle groups, as scenes leave them after their loads.
const std::vector<LoadedFile> kLoadedFiles = {
    {"sheet.png", Kind::Texture, -1, {}},
    {"sheet_format0.plist", Kind::Plist, -1, {"old.png"}},
    {"frames.png", Kind::Texture, 0, {}},
    {"title.png", Kind::Texture, 0, {}},
    {"frames.plist", Kind::Plist, 0, {"icon.png", "trimmed.png", "panel.png"}},
    {"picture.png", Kind::Texture, 2, {}},
    {"menu.png", Kind::Texture, 2, {}},
    {"sheet_format3.plist", Kind::Plist, 2, {"packed.png", "packed_alias.png"}},
};

class TextureManagerTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Lets the tests name fixture files without a directory. The std::string is needed for the
        // + to join the two parts.
        engine::FileUtils::getInstance()->addSearchPath(std::string(HOLLOWICK_TEST_FIXTURES) +
                                                        "/app");
    }

    static bool textureHeld(const std::string& name) {
        return engine::TextureCache::getInstance()->getTextureForKey(name) != nullptr;
    }
    static bool plistLoaded(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(name);
    }
    // How many of the frames the sprite-frame cache holds.
    static size_t heldFrames(const std::vector<std::string>& frames) {
        // Counting shows a partial removal: with three frames, a result of 1 or 2 matches neither
        // the full set nor 0.
        size_t held = 0;
        for (const std::string& frame : frames)
            held += engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame) ? 1 : 0;
        return held;
    }
    // Loads first and registers second, since addTexture takes only a name and a group. A failed
    // ASSERT leaves just this helper: the name stays unregistered and the calling test carries on.
    void loadTexture(const std::string& name, int32_t group) {
        ASSERT_NE(engine::TextureCache::getInstance()->addImage(name), nullptr) << name;
        textures.addTexture(name, group);
    }
    void loadPlist(const std::string& name, int32_t group) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name);
        // The result of loading is read back from the cache, and the name is registered only when
        // the plist is really there.
        ASSERT_TRUE(plistLoaded(name)) << name;
        textures.addPlist(name, group);
    }
    void loadAll() {
        for (const LoadedFile& file : kLoadedFiles) {
            if (file.kind == Kind::Texture)
                loadTexture(file.name, file.group);
            else
                loadPlist(file.name, file.group);
        }
    }

    TextureManager& textures = TextureManager::getInstance();
};

class TextureManagerReleaseTest : public TextureManagerTest,
                                  public testing::WithParamInterface<int32_t> {};

// Runs once per group number. Releasing 0, for example, must drop frames.png, title.png and
// frames.plist with its three frames, while the files of groups -1 and 2 stay both cached and
// listed.
TEST_P(TextureManagerReleaseTest, ReleaseDropsExactlyTheGroupsFiles) {
    const int32_t released = GetParam();
    loadAll();
    // The expected lists are worked out from the table before the release, so they do not depend
    // on the manager's own answer.
    Groups keptTextures;
    Groups keptPlists;
    for (const LoadedFile& file : kLoadedFiles) {
        if (file.group == released)
            continue;
        (file.kind == Kind::Texture ? keptTextures : keptPlists)[file.name] = file.group;
    }

    textures.release(released);

    for (const LoadedFile& file : kLoadedFiles) {
        const bool kept = file.group != released;
        if (file.kind == Kind::Texture) {
            EXPECT_EQ(textureHeld(file.name), kept) << file.name;
        } else {
            EXPECT_EQ(plistLoaded(file.name), kept) << file.name;
            // The frames are checked apart from the plist, because a plist could be marked as
            // unloaded while its frames remain in the cache.
            EXPECT_EQ(heldFrames(file.frames), kept ? file.frames.size() : 0) << file.name;
        }
    }
    EXPECT_EQ(textures.getTextures(), keptTextures);
    EXPECT_EQ(textures.getPlists(), keptPlists);
}

// Group 1 has no names: releasing it changes nothing.
INSTANTIATE_TEST_SUITE_P(Groups, TextureManagerReleaseTest, testing::Values(-1, 0, 1, 2));

// A name belongs to one group at a time, the one registered last. Otherwise releasing the old
// group would take away a file that the new group still uses.
TEST_F(TextureManagerTest, RegisteringAgainMovesTheNameToTheNewGroup) {
    loadTexture("title.png", 2);
    loadPlist("frames.plist", 2);
    textures.addTexture("title.png", 0);
    textures.addPlist("frames.plist", 0);
    EXPECT_EQ(textures.getTextures(), (Groups{{"title.png", 0}}));
    EXPECT_EQ(textures.getPlists(), (Groups{{"frames.plist", 0}}));

    // Group 2 no longer owns either name, so this release must leave the caches untouched.
    textures.release(2);
    EXPECT_TRUE(textureHeld("title.png"));
    EXPECT_EQ(heldFrames({"panel.png"}), 1u);

    textures.release(0);
    EXPECT_FALSE(textureHeld("title.png"));
    EXPECT_EQ(heldFrames({"panel.png"}), 0u);
    EXPECT_TRUE(textures.getTextures().empty());
    EXPECT_TRUE(textures.getPlists().empty());
}

// The manager's lists can be out of step with the caches. Releasing such names must simply remove
// them from the lists, without disturbing other groups.
TEST_F(TextureManagerTest, NamesTheCachesNoLongerHoldAreOnlyForgotten) {
    loadTexture("title.png", 0);
    loadPlist("frames.plist", 0);
    loadTexture("menu.png", 2);
    // Registered under 2 here, though the table above uses -1: the group comes from the call and
    // not from the file.
    loadPlist("sheet_format0.plist", 2);
    // These two removals go straight to the caches, so the manager still lists both names when
    // group 0 is released.
    engine::TextureCache::getInstance()->removeTextureForKey("title.png");
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("frames.plist");
    // Registered without a load, so no cache has ever held it under this name.
    textures.addTexture("never_loaded.png", 0);

    textures.release(0);
    EXPECT_EQ(textures.getTextures(), (Groups{{"menu.png", 2}}));
    EXPECT_EQ(textures.getPlists(), (Groups{{"sheet_format0.plist", 2}}));
    EXPECT_TRUE(textureHeld("menu.png"));
    EXPECT_EQ(heldFrames({"old.png"}), 1u);
}

// A release must leave nothing behind that blocks a later load, as when a scene is entered a
// second time.
TEST_F(TextureManagerTest, ReleasedFilesLoadAndRegisterAgain) {
    loadTexture("title.png", 0);
    loadPlist("frames.plist", 0);
    textures.release(0);

    loadTexture("title.png", 0);
    loadPlist("frames.plist", 0);
    EXPECT_TRUE(textureHeld("title.png"));
    EXPECT_TRUE(plistLoaded("frames.plist"));
    // All three frames must be back, which shows that the plist was read again and not just marked
    // as loaded.
    EXPECT_EQ(heldFrames({"icon.png", "trimmed.png", "panel.png"}), 3u);
    EXPECT_EQ(textures.getTextures(), (Groups{{"title.png", 0}}));
    EXPECT_EQ(textures.getPlists(), (Groups{{"frames.plist", 0}}));
}

}  // namespace
