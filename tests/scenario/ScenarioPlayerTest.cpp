#include "tools/scenario-player/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "support/UiTest.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyButton2.h"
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
        MenuStandardButton* other = MenuStandardButton::create("stop", [] {});
        other->setPosition(engine::Vec2(300, 300));
        base->addChild(other);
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
        return runFor(frames);
    }
    // Runs the player for at most frames frames; what it printed.
    std::string runFor(int frames) {
        for (int i = 0; i < frames && !player->isFinished(); ++i) {
            runFrames(1);
            player->afterFrame();
        }
        std::fflush(out);
        return std::string(outText, outSize);
    }
    // Answers the prompt with input, line by line, for at most frames frames; what it printed.
    std::string prompt(const std::string& input, int frames) {
        typed.str(input);
        player = std::make_unique<ScenarioPlayer>(typed, out);
        return runFor(frames);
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
    std::istringstream typed;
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

TEST_F(ScenarioPlayerTest, AtThePromptRetryWindowsAreLeftToThePerson) {
    showAlert("電波の良い所でリトライして下さい");
    const std::string printed = prompt("wait 120\nscreen\nquit\n", 400);
    EXPECT_EQ(acknowledged, 0);
    EXPECT_TRUE(player->isCompleted());
    EXPECT_NE(printed.find("the request failed: its window waits for you"), std::string::npos)
        << printed;
}

// A scenario's step keeps its time while retry windows are acknowledged, so that a server that
// never answers again stops the scenario.
TEST_F(ScenarioPlayerTest, AStepTimesOutWhileRetryWindowsAreAcknowledged) {
    Steps steps;
    std::string error;
    ASSERT_TRUE(ScenarioPlayer::parse("until never\n", steps, error)) << error;
    player = std::make_unique<ScenarioPlayer>(steps, out);
    for (int i = 0; i < ScenarioPlayer::kStepTimeoutFrames + 60 && !player->isFinished(); ++i) {
        if (WindowQueue::getInstance().getCurrentWindow() == nullptr)
            showAlert("電波の良い所でリトライして下さい");
        runFrames(1);
        player->afterFrame();
    }
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->isCompleted());
    EXPECT_GT(acknowledged, 1);
    EXPECT_NE(player->outcome().find("\"until never\" waited 30 s in vain"), std::string::npos)
        << player->outcome();
}

TEST_F(ScenarioPlayerTest, HelpListsEveryCommand) {
    const std::string printed = prompt("help\nquit\n", 10);
    for (const char* command : {"list", "texts", "screen", "tap NAME", "tap? NAME", "tap-at X Y",
                                "type TEXT", "trace CELL", "fight", "wait N", "until TEXT",
                                "mark NAME", "help", "quit"}) {
        EXPECT_NE(printed.find(std::string("\n  ") + command), std::string::npos) << command;
    }
}

TEST_F(ScenarioPlayerTest, ListGivesEachTappableItsPositionAndText) {
    const std::string printed = prompt("list\nquit\n", 10);
    EXPECT_NE(printed.find("at  300  500  \"go\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("at  300  300  \"stop\""), std::string::npos) << printed;
}

// A control without a name shows in the list by its class, and a tap takes that name too.
TEST_F(ScenarioPlayerTest, AnUnnamedControlIsTappedByTheClassTheListShows) {
    MyButton2* unnamed = MyButton2::create();
    unnamed->ignoreContentAdaptWithSize(false);
    unnamed->setContentSize(engine::Size(120, 60));
    unnamed->setPosition(engine::Vec2(300, 100));
    int clicks = 0;
    unnamed->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    base->addChild(unnamed);
    const std::string listed = prompt("list\nquit\n", 10);
    EXPECT_NE(listed.find("MyButton2"), std::string::npos) << listed;
    play("tap MyButton2\nmark tapped\n", 200);
    EXPECT_TRUE(player->isCompleted()) << player->outcome();
    EXPECT_EQ(clicks, 1);
}

// The prompt names the command it cannot run, and taps only on the screen.
TEST_F(ScenarioPlayerTest, ThePromptRefusesWhatItCannotRunNamingTheCommand) {
    struct Case {
        const char* input;
        const char* said;
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait soon", "wait: bad argument \"soon\""},
        {"tap", "tap: missing argument"},
        {"fight now", "fight: takes no argument"},
        {"when x", "when: only in a scenario file"},
        {"tap-at 5000 10", "tap-at 5000 10: outside the screen"},
        {"tap-at -1 10", "tap-at -1 10: outside the screen"},
    };
    std::string input;
    for (const Case& c : cases)
        input += std::string(c.input) + "\n";
    const std::string printed = prompt(input + "tap-at 300 500\nquit\n", 200);
    for (const Case& c : cases)
        EXPECT_NE(printed.find(c.said), std::string::npos) << c.input << "\n" << printed;
    EXPECT_EQ(printed.find("line "), std::string::npos) << printed;
    EXPECT_EQ(taps, 1) << "a tap on the screen is played";
}

TEST_F(ScenarioPlayerTest, AScenarioTapOffTheScreenStopsIt) {
    play("tap-at 300 5000\nmark never\n", 200);
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->isCompleted());
    EXPECT_NE(player->outcome().find("outside the screen"), std::string::npos)
        << player->outcome();
}

}  // namespace
