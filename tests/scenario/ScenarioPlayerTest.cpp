#include "tools/scenario-player/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "support/UiTest.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/WindowQueue.h"

namespace {

using Steps = std::vector<ScenarioPlayer::Step>;

TEST(ScenarioParseTest, ReadsCommandsAndRefusesWhatItCannotPlay) {
    struct Case {
        const char* text;
        bool valid;
        size_t steps;
    };
    const Case cases[] = {
        {"# a comment\n\n  tap 決定\r\ntap? OK\ntype ヒロ\nwait 30\ntap-at 100 500\n", true, 5},
        {"until A|B\nwhen A\n  mark inside\nend \nmark after\n", true, 5},
        {"fight \n", true, 1},
        {"wait\n", false, 0},
        {"wait soon\n", false, 0},
        {"tap-at 100\n", false, 0},
        {"tap-at 1 2 3\n", false, 0},
        {"tap\n", false, 0},
        {"jump 3\n", false, 0},
        {"when A\nmark x\n", false, 0},
        {"end\n", false, 0},
        {"when A\nend now\n", false, 0},
    };
    for (const Case& c : cases) {
        Steps steps;
        std::string error;
        EXPECT_EQ(ScenarioPlayer::parse(c.text, steps, error), c.valid) << c.text;
        EXPECT_EQ(error.empty(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(steps.size(), c.steps) << c.text;
        }
    }
}

// A scene base with one button named "go"; the player's output goes to a memory file.
class ScenarioPlayerTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        out = open_memstream(&outText, &outSize);
        engine::Scene* scene = engine::Scene::create();
        base = SceneBase::create();
        scene->addChild(base);
        MenuStandardButton* button = MenuStandardButton::create("go", [this] { ++taps; });
        button->setPosition(engine::Vec2(300, 500));
        base->addChild(button);
        runScene(scene);
    }
    void TearDown() override {
        std::fclose(out);
        std::free(outText);
        UiTest::TearDown();
    }
    // Plays the scenario for at most frames frames and returns what it printed.
    std::string play(const std::string& scenario, int frames) {
        Steps steps;
        std::string error;
        EXPECT_TRUE(ScenarioPlayer::parse(scenario, steps, error)) << error;
        player = std::make_unique<ScenarioPlayer>(steps, out);
        for (int i = 0; i < frames && !player->isFinished(); ++i) {
            runFrames(1);
            player->afterFrame();
        }
        std::fflush(out);
        return std::string(outText, outSize);
    }
    void showAlert(const std::string& text) {
        const float z = GZOrderManager::getInstance().pushBack();
        AlertWindow* window =
            AlertWindow::create("", text, {"OK"}, z + 0.1f, [this](WindowBase*, int) {
                ++acknowledged;
                WindowQueue::getInstance().closeCurrentWindow(nullptr);
            });
        WindowQueue::getInstance().add(window, base, engine::Vec2(320, 568));
    }

    FILE* out = nullptr;
    char* outText = nullptr;
    size_t outSize = 0;
    SceneBase* base = nullptr;
    std::unique_ptr<ScenarioPlayer> player;
    int taps = 0;
    int acknowledged = 0;
};

TEST_F(ScenarioPlayerTest, TapsOnceTheScreenIsSteadyAndSaysHowFarItGot) {
    const std::string printed = play("mark start\ntap go\nmark tapped\n", 200);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(player->isCompleted());
    EXPECT_EQ(player->lastMark(), "tapped");
    EXPECT_NE(printed.find("screen: SceneBase\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("scenario: completed (last mark: tapped)"), std::string::npos)
        << printed;
}

TEST_F(ScenarioPlayerTest, WhatNeverShowsStopsTheScenarioButAnOptionalTapIsPassedOver) {
    play("tap? nothing\nmark past\ntap nothing\nmark never\n", 60 * 40);
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->isCompleted());
    EXPECT_EQ(player->lastMark(), "past");
    EXPECT_NE(player->outcome().find("line 3 \"tap nothing\""), std::string::npos)
        << player->outcome();
}

TEST_F(ScenarioPlayerTest, WhenBlocksRunOnlyForTheScreenNamed) {
    play(
        "when SceneBase\n  mark shown\nend\nwhen TitleScene\n  mark hidden\n  when SceneBase\n"
        "    mark nested\n  end\nend\nmark after\n",
        200);
    EXPECT_TRUE(player->isCompleted());
    EXPECT_EQ(player->lastMark(), "after");
    std::fflush(out);
    const std::string printed(outText, outSize);
    EXPECT_NE(printed.find("reached shown"), std::string::npos);
    EXPECT_EQ(printed.find("reached hidden"), std::string::npos);
    EXPECT_EQ(printed.find("reached nested"), std::string::npos);
}

TEST_F(ScenarioPlayerTest, RetryWindowsAreAcknowledgedOthersAreLeftToTheScenario) {
    showAlert("電波の良い所でリトライして下さい");
    play("wait 120\n", 200);
    EXPECT_EQ(acknowledged, 1);

    showAlert("お知らせ");
    play("wait 120\n", 200);
    EXPECT_EQ(acknowledged, 1) << "only the scenario taps a window that offers no retry";
    EXPECT_NE(WindowQueue::getInstance().getCurrentWindow(), nullptr);
}

}  // namespace
