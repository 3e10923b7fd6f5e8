/*
 * Tests how the scene base loads the pictures and frame lists recorded for it: the required set
 * behind the indicator, the optional set in the background. Each test records names with a group
 * number, starts the load through a change, loadTextures or the act of adding, and steps frames so
 * that the completions can arrive. It then checks the texture cache, the sprite frame cache and
 * the groups held by TextureManager. "missing.png" plays the picture that cannot be loaded, which
 * must be logged but must never leave a load hanging.
 */
#include "SceneBaseTest.h"

#include "app/TextureManager.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <map>

namespace scene_base_test {
namespace {

using Groups = std::map<std::string, int32_t>;

class SceneBaseTexturesTest : public SceneBaseTest {
protected:
    static bool textureHeld(const std::string& name) {
        return engine::TextureCache::getInstance()->getTextureForKey(name) != nullptr;
    }
    static bool framesAdded() {
        // The frame "panel.png" tells whether "frames.plist" was added.
        return engine::SpriteFrameCache::getInstance()->hasSpriteFrame("panel.png");
    }
    bool indicatorShown() const { return base->getChildByName(SceneBase::kIndicatorName); }
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines()) {
            // Searches for a part of the line, so the wording around the file name may change.
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(SceneBaseTexturesTest, ChangeLoadsTheNewSubScreensTexturesBehindTheIndicator) {
    change(QueueFlag::Push, 1);
    base->scripts[2].textures = {"title.png", "menu.png"};
    base->scripts[2].plists = {"frames.plist"};
    bool texturesInAtInitScene = false;
    bool framesInAtInitScene = false;
    // Starts as true and the other two as false, so each expectation below also fails if the hook
    // never runs.
    bool indicatorAtInitScene = true;
    base->scripts[2].onInitScene = [&] {
        texturesInAtInitScene = textureHeld("title.png") && textureHeld("menu.png");
        framesInAtInitScene = framesAdded();
        indicatorAtInitScene = indicatorShown();
    };
    base->changeLocalScene(QueueFlag::Push, 2);
    // The change pauses here while the textures load, the one time when indicator and curtain can
    // be seen together.
    runUntilJournalEndsWith("2 beforeLoad");
    engine::Node* indicator = base->getChildByName(SceneBase::kIndicatorName);
    ASSERT_NE(indicator, nullptr);
    // The curtain covers the screen during the change, so a lower indicator could not be seen.
    EXPECT_GT(indicator->getGlobalZOrder(), curtain()->getGlobalZOrder());

    finishChange();
    EXPECT_TRUE(texturesInAtInitScene);
    EXPECT_TRUE(framesInAtInitScene);
    EXPECT_FALSE(indicatorAtInitScene);
    EXPECT_EQ(base->getIndicatorCount(), 0);
    EXPECT_EQ(base->getDisablerCount(), 0);
    EXPECT_EQ(TextureManager::getInstance().getTextures(),
              (Groups{{"menu.png", 2}, {"title.png", 2}}));
    EXPECT_EQ(TextureManager::getInstance().getPlists(), (Groups{{"frames.plist", 2}}));
}

TEST_F(SceneBaseTexturesTest, TextureThatNeverLoadsStillEndsTheChange) {
    // The missing picture comes first, to show that the one after it is still loaded and counted.
    base->scripts[1].textures = {"missing.png", "title.png"};
    change(QueueFlag::Push, 1);
    EXPECT_EQ(journal.back(), "1 beforeFunc");
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(logged("missing.png"));
    // Only the picture that arrived is entered in a group.
    EXPECT_EQ(TextureManager::getInstance().getTextures(), (Groups{{"title.png", 1}}));
    journal.clear();
    // The sub-screen receives the back key, so the failed load has not left the change half done.
    pressBack();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 goBack"}));
}

TEST_F(SceneBaseTexturesTest, LoadTexturesWaitsForEveryCompletionThenAddsThePlists) {
    base->addRequiredTexture("title.png", 0);
    base->addRequiredTexture("missing.png", 0);
    base->addRequiredPlist("frames.plist", 0);
    int calls = 0;
    base->loadTextures([&] { ++calls; });
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(calls, 0);
    // Both completions arrive within these frames, one of them a failure, and together they give a
    // single call.
    runFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(framesAdded());
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(base->getDisablerCount(), 0);
    EXPECT_TRUE(logged("missing.png"));

    // Nothing is recorded any more, so the callback runs before the call returns and no frame is
    // needed.
    base->loadTextures([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "the recorded set was emptied";
}

TEST_F(SceneBaseTexturesTest, LoadTexturesOfHeldTexturesEndsInsideTheCall) {
    // With both pictures already in the cache nothing has to be waited for, so the callback runs
    // inside loadTextures and the indicator is gone when it returns.
    engine::TextureCache::getInstance()->addImage("title.png");
    engine::TextureCache::getInstance()->addImage("menu.png");
    base->addRequiredTexture("title.png", -1);
    base->addRequiredTexture("menu.png", 0);
    // "menu.png" was recorded under 0 and now under 2, and it ends up in group 2.
    base->addRequiredTexture("menu.png", 2);
    int calls = 0;
    base->loadTextures([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(TextureManager::getInstance().getTextures(),
              (Groups{{"menu.png", 2}, {"title.png", -1}}));
}

TEST_F(SceneBaseTexturesTest, LoadTexturesWithOnlyPlistsKeepsThemForTheNextLoad) {
    base->addRequiredPlist("frames.plist", 0);
    int calls = 0;
    // Without a texture to load the callback runs at once. The plist is not added but stays
    // recorded, and the next load that has a texture brings it in.
    base->loadTextures([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(indicatorShown());
    EXPECT_FALSE(framesAdded());

    base->addRequiredTexture("title.png", 0);
    base->loadTextures([&] { ++calls; });
    runFrames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(framesAdded());
}

TEST_F(SceneBaseTexturesTest, OptionalSetLoadsInTheBackground) {
    // An empty optional set counts as loaded although it does not exist, so both questions have to
    // be asked to tell it from a finished one.
    EXPECT_FALSE(base->isOptionalTextureExists());
    EXPECT_TRUE(base->isOptionalTextureLoaded());

    base->addOptionalPlist("frames.plist", -1);
    // Adding is enough to start the load: loadTextures is not called and no indicator appears.
    base->addOptionalTexture("title.png", -1);
    base->addOptionalTexture("missing.png", -1);
    EXPECT_TRUE(base->isOptionalTextureExists());
    EXPECT_FALSE(base->isOptionalTextureLoaded());
    EXPECT_FALSE(indicatorShown());
    runFrames(5);
    // The failed picture counts as finished too, otherwise the set would never be loaded.
    EXPECT_TRUE(base->isOptionalTextureLoaded());
    EXPECT_TRUE(logged("missing.png"));
    EXPECT_EQ(TextureManager::getInstance().getTextures(), (Groups{{"title.png", -1}}));
    EXPECT_FALSE(framesAdded());

    // The optional plists wait for this call, even when the textures are in. It also empties the
    // set.
    base->loadOptionalData();
    EXPECT_TRUE(framesAdded());
    EXPECT_EQ(TextureManager::getInstance().getPlists(), (Groups{{"frames.plist", -1}}));
    EXPECT_FALSE(base->isOptionalTextureExists());
    EXPECT_TRUE(base->isOptionalTextureLoaded());
}

TEST_F(SceneBaseTexturesTest, CompletionAfterTheSceneBaseWentIsIgnored) {
    base->addOptionalTexture("title.png", 0);
    base->addRequiredTexture("menu.png", 0);
    bool called = false;
    base->loadTextures([&] { called = true; });
    // Replaces the running scene while both loads are under way. Their completions arrive in the
    // frames below and must neither run the callback nor enter a group. From here `base` points to
    // the scene base that went, so nothing below may use it.
    runNewSceneBase();
    runFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(TextureManager::getInstance().getTextures().empty());
}

}  // namespace
}  // namespace scene_base_test
