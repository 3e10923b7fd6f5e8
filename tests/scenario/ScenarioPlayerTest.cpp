#include "tools/scenario-player/ScenarioPlayer.h"
#include "tools/scenario-player/ScreenProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "framework/GroupSprite.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/extension/ScrollView.h"
#include "engine/network/HttpClient.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "support/FakeHttpTransport.h"
#include "support/UiTest.h"
#include "menu/MenuConfirmPanel.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/CommonWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuAlertWindow.h"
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
        {"trace 7\ntrace 4 1 2\n", true, 2},
        {"trace 9\n", false, 0},
        {"trace\n", false, 0},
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
    // Frames run until the output from offset from on holds text, at most limit; how many ran.
    int framesUntil(const std::string& text, int limit, size_t from = 0) {
        int frames = 0;
        while (frames < limit && !player->isFinished() &&
               printed().find(text, from) == std::string::npos) {
            runFrames(1);
            player->afterFrame();
            ++frames;
        }
        return frames;
    }
    // Frames run until the game has sent a request, at most limit; how many ran.
    int framesUntilARequestGoes(int limit) {
        int frames = 0;
        for (; frames < limit && GameManager::getInstance().getAPIName().empty(); ++frames) {
            runFrames(1);
            player->afterFrame();
        }
        return frames;
    }
    std::string printed() {
        std::fflush(out);
        return std::string(outText, outSize);
    }
    std::string prompt(const std::string& input, int frames,
                       ScenarioPlayer::Echo echo = ScenarioPlayer::Echo::Off) {
        typed.clear();
        typed.str(input);
        player = std::make_unique<ScenarioPlayer>(typed, out, echo);
        return runFor(frames);
    }
    // A window with those buttons, queued, over a curtain of the screen when curtained; a press
    // on one counts as acknowledged and closes it.
    AlertWindow* showAlert(const std::string& text,
                           const std::vector<std::string>& labels = {"OK"},
                           bool curtained = false) {
        const float z = GZOrderManager::getInstance().pushBack();
        AlertWindow* window =
            AlertWindow::create("", text, labels, z + 0.1f, [this](WindowBase*, int index) {
                ++acknowledged;
                pressed = index;
                WindowQueue::getInstance().closeCurrentWindow(nullptr);
            });
        if (curtained)
            window->enableGlayOut(z);
        WindowQueue::getInstance().add(window, base, engine::Vec2(320, 568));
        return window;
    }
    // An unnamed button of the game's kind at position, showing label when it is not empty,
    // counting its clicks in clicks.
    MyButton2* addButton(const engine::Vec2& position, const std::string& label, int& clicks) {
        MyButton2* button = MyButton2::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(120, 60));
        button->setPosition(position);
        button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
        if (!label.empty()) {
            engine::Label* text = engine::Label::createWithTTF(label, "scmarugo.ttf", 20);
            text->setPosition(60, 30);
            button->addChild(text);
        }
        base->addChild(button);
        return button;
    }

    // An edit box on the screen; null when it could not be made.
    engine::ui::EditBox* addField() {
        engine::ui::EditBox* field = engine::ui::EditBox::create(
            engine::Size(450, 40), engine::ui::Scale9Sprite::createWithSpriteFrameName(
                                       "mui000101_04.png", engine::Rect(9, 9, 22, 22)));
        if (field != nullptr) {
            field->setPosition(engine::Vec2(320, 800));
            base->addChild(field);
        }
        return field;
    }

    // A retry window as the menu puts one up: on the scene by itself, outside the window queue.
    // Its buttons say which was pressed and take it away.
    void showRetryWindowOnTheScene() {
        const float z = GZOrderManager::getInstance().pushBack();
        CommonWindow* window =
            CommonWindow::create("", "通信に失敗しました<br>リトライします", {"はい", "いいえ"}, z,
                                 [this](WindowBase* shown, int index) {
                                     retryPressed.push_back(index);
                                     GZOrderManager::getInstance().popBack();
                                     shown->removeFromParent();
                                 });
        ASSERT_NE(window, nullptr);
        window->setName("menu_retry_window");
        window->setPosition(engine::Vec2(320, 568));
        base->addChild(window);
    }

    FILE* out = nullptr;
    char* outText = nullptr;
    size_t outSize = 0;
    SceneBase* base = nullptr;
    // The buttons pressed on the retry window on the scene.
    std::vector<int> retryPressed;
    std::istringstream typed;
    std::unique_ptr<ScenarioPlayer> player;
    int taps = 0;
    int acknowledged = 0;
    int pressed = -1;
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

// The answer to a retry window sends its request again once the window has closed: the prompt
// comes once that request has been answered, not while the window closes.
TEST_F(ScenarioPlayerTest, AfterARetryWindowsAnswerThePromptWaitsForTheRequestSentAgain) {
    std::shared_ptr<FakeHttpTransport> transport = FakeHttpTransport::install();
    GameManager& manager = GameManager::getInstance();
    const float z = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "", "電波の良い所でリトライして下さい", {"OK"}, z + 0.1f, [](WindowBase*, int) {
            WindowQueue::getInstance().closeCurrentWindow([] {
                GameManager::getInstance().sendRequest("draw_gacha", json11::Json::object{});
            });
        });
    WindowQueue::getInstance().add(window, base, engine::Vec2(320, 568));
    prompt("tap OK\nscreen\nquit\n", 0);
    framesUntil("scenario: tapped \"OK\"\n", 200);
    const size_t tapped = printed().size();
    framesUntilARequestGoes(100);
    ASSERT_FALSE(manager.getAPIName().empty()) << printed();
    runFor(30);
    EXPECT_EQ(printed().find("> ", tapped), std::string::npos) << printed();
    manager.nextRequest();
    EXPECT_LT(framesUntil("scenario: completed", 100, tapped), 100) << printed();
    EXPECT_NE(printed().find("> SceneBase\n", tapped), std::string::npos) << printed();
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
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
    for (const char* command :
         {"list", "texts", "screen", "tap NAME", "tap? NAME", "tap-at X Y", "type TEXT",
          "trace CELL", "fight", "wait N", "until NAME", "mark NAME", "help", "quit"}) {
        EXPECT_NE(printed.find(std::string("\n  ") + command), std::string::npos) << command;
    }
}

TEST_F(ScenarioPlayerTest, ListGivesEachTappableItsPositionAndText) {
    const std::string printed = prompt("list\nquit\n", 10);
    EXPECT_NE(printed.find("at  300  500  \"go\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("at  300  300  \"stop\""), std::string::npos) << printed;
}

// Names stand in the list's column as a terminal shows them: a wide character (kanji, kana,
// fullwidth letters) takes two columns, any other one.
TEST_F(ScenarioPlayerTest, TheListsPositionsStandInOneColumnWhateverTheNames) {
    struct Case {
        const char* name;
        size_t columns;
    };
    // Halfwidth katakana and accented letters take one column, as in a terminal.
    const Case cases[] = {{"はい", 4}, {"ﾊｲ", 2}, {"Café", 4}, {"ＯＫ", 4}};
    float y = 900;
    for (const Case& c : cases) {
        MenuStandardButton* button = MenuStandardButton::create(c.name, [] {});
        button->setPosition(engine::Vec2(300, y));
        base->addChild(button);
        y -= 100;
    }
    const std::string printed = prompt("list\nquit\n", 10);
    y = 900;
    for (const Case& c : cases) {
        char at[32];
        std::snprintf(at, sizeof at, " at  300 %4.0f", y);
        EXPECT_NE(printed.find("  " + std::string(c.name) + std::string(28 - c.columns, ' ') + at),
                  std::string::npos)
            << c.name << "\n"
            << printed;
        y -= 100;
    }
    EXPECT_NE(printed.find("  go" + std::string(26, ' ') + " at  300  500"), std::string::npos)
        << printed;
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
    EXPECT_NE(player->outcome().find("outside the screen"), std::string::npos) << player->outcome();
}

}  // namespace

namespace {

// The control, cell or icon of the prompt's list named name; null when none is listed.
const screen_probe::Tappable* listed(const std::vector<screen_probe::Tappable>& list,
                                     const std::string& name) {
    for (const screen_probe::Tappable& tappable : list) {
        if (tappable.name == name)
            return &tappable;
    }
    return nullptr;
}

// A control off the screen takes no finger: a tap by its name says where it lies rather than
// tapping it, and the list says so.
TEST_F(ScenarioPlayerTest, AControlOffTheScreenIsNotTappedAndTheListSaysSo) {
    int away = 0;
    MenuStandardButton* button = MenuStandardButton::create("away", [&away] { ++away; });
    button->setPosition(engine::Vec2(-200, 500));
    base->addChild(button);
    // Half on the screen: a finger reaches its visible part.
    int edge = 0;
    MenuStandardButton* half = MenuStandardButton::create("edge", [&edge] { ++edge; });
    half->setPosition(engine::Vec2(640, 700));
    base->addChild(half);

    const std::string listedText = prompt("list\nquit\n", 10);
    EXPECT_NE(listedText.find("outside the screen: no touch reaches it"), std::string::npos)
        << listedText;
    play("tap edge\ntap away\nmark never\n", ScenarioPlayer::kStepTimeoutFrames + 100);
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(away, 0);
    EXPECT_NE(player->outcome().find("it lies outside the screen, at (-200, 500)"),
              std::string::npos)
        << player->outcome();
}

// A retry window is answered with its own button, never with one of the screen behind it that
// shows the same label.
TEST_F(ScenarioPlayerTest, ARetryWindowIsAnsweredWithItsOwnButton) {
    int behind = 0;
    MenuStandardButton* yes = MenuStandardButton::create("はい", [&behind] { ++behind; });
    yes->setPosition(engine::Vec2(300, 900));
    base->addChild(yes);
    showAlert("電波の良い所でリトライして下さい");
    const std::string output = play("wait 120\n", 200);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(acknowledged, 1);
    EXPECT_NE(output.find("tapped \"OK\" to retry"), std::string::npos) << output;
}

// The frames spent answering retry windows are frames of a wait like any other.
TEST_F(ScenarioPlayerTest, AWaitCountsTheFramesSpentOnRetryWindows) {
    Steps steps;
    std::string error;
    ASSERT_TRUE(ScenarioPlayer::parse("wait 300\nmark waited\n", steps, error)) << error;
    player = std::make_unique<ScenarioPlayer>(steps, out);
    int frames = 0;
    for (; frames < 600 && !player->isFinished(); ++frames) {
        if (frames < 250 && WindowQueue::getInstance().getCurrentWindow() == nullptr)
            showAlert("電波の良い所でリトライして下さい");
        runFrames(1);
        player->afterFrame();
    }
    EXPECT_GT(acknowledged, 2);
    EXPECT_TRUE(player->isCompleted()) << printed();
    EXPECT_LE(frames, 310);
}

// A tap by a class reaches a control or cell of that class; a class that names only nodes that
// take no touches is refused, at once at the prompt.
TEST_F(ScenarioPlayerTest, ATapByClassReachesOnlyAControlOrSaysWhyNot) {
    engine::Sprite* picture = engine::Sprite::create();
    picture->setContentSize(engine::Size(100, 100));
    picture->setPosition(engine::Vec2(100, 800));
    base->addChild(picture);
    const std::string output = prompt("tap engine::Sprite\nquit\n", 100);
    EXPECT_NE(output.find("not done: tap engine::Sprite (what is named so takes no touches"),
              std::string::npos)
        << output;
    EXPECT_TRUE(player->isCompleted());
}

// The list gives each cell of a list, and each character icon a screen hit-tests itself (a
// team's cells), once, with its own texts only, at the point a tap lands.
TEST_F(ScenarioPlayerTest, TheListGivesEachCellItsOwnTexts) {
    MenuCharaSprite* icon = MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptyTeamCell);
    ASSERT_NE(icon, nullptr);
    icon->setName("icon");
    icon->setPosition(engine::Vec2(425, 128));
    base->addChild(icon);
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(600, 200));
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* cell = engine::Sprite::create();
        cell->setContentSize(engine::Size(100, 100));
        cell->setName("cell" + std::to_string(i));
        cell->setPosition(engine::Vec2(100 + 200 * i, 100));
        if (i == 0) {
            engine::Label* label = engine::Label::createWithTTF("Alpha", "scmarugo.ttf", 20);
            label->setPosition(50, 50);
            cell->addChild(label);
        }
        container->addChild(cell);
    }
    auto* view = engine::extension::ScrollView::create(engine::Size(600, 200), container);
    view->setPosition(engine::Vec2(0, 600));
    base->addChild(view);
    const std::vector<screen_probe::Tappable> list = screen_probe::tappables();
    ASSERT_NE(listed(list, "cell0"), nullptr);
    ASSERT_NE(listed(list, "cell1"), nullptr);
    EXPECT_EQ(listed(list, "cell0")->text, "Alpha");
    EXPECT_EQ(listed(list, "cell1")->text, "");
    EXPECT_EQ(listed(list, "cell1")->position, engine::Vec2(300, 700));
    ASSERT_NE(listed(list, "icon"), nullptr);
    EXPECT_EQ(listed(list, "icon")->position, engine::Vec2(500, 200));
    int labels = 0;
    for (const screen_probe::Tappable& tappable : list)
        labels += tappable.text == "Alpha" ? 1 : 0;
    EXPECT_EQ(labels, 1);
}

// The touch area of a named colour button (the menu's system-menu button) is listed and tapped
// by the button's name.
TEST_F(ScenarioPlayerTest, ANamedColourButtonGoesByItsName) {
    vlt::ColorButton* button =
        vlt::ColorButton::create(engine::Size(180, 84), engine::Color3B::WHITE, 0);
    button->setName("menu_button_touch");
    button->setPosition(engine::Vec2(400, 100));
    int clicks = 0;
    button->setClickCallback([&clicks](engine::Ref*) { ++clicks; });
    base->addChild(button);
    EXPECT_NE(listed(screen_probe::tappables(), "menu_button_touch"), nullptr);
    play("tap menu_button_touch\n", 200);
    EXPECT_TRUE(player->isCompleted()) << player->outcome();
    EXPECT_EQ(clicks, 1);
}

// Typing replaces what the field held, and the screen's texts show it.
TEST_F(ScenarioPlayerTest, TypeReplacesTheFieldsTextAndTextsShowIt) {
    engine::ui::EditBox* field = addField();
    ASSERT_NE(field, nullptr);
    field->setText("123456789");
    const std::string output = prompt("type 200000001\ntexts\nquit\n", 200);
    EXPECT_EQ(field->getText(), "200000001");
    EXPECT_NE(output.find("\n  200000001\n"), std::string::npos) << output;
}

// A field keeps so many characters at most: where it kept fewer than were typed, the typing
// says what it holds.
TEST_F(ScenarioPlayerTest, TypeSaysWhatTheFieldHolds) {
    engine::ui::EditBox* field = addField();
    ASSERT_NE(field, nullptr);
    struct Case {
        int maxLength;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {-1, "ソラ", "scenario: typed \"ソラ\"\n"},
        {10, "ソラ", "scenario: typed \"ソラ\"\n"},
        {10, "あいうえおかきくけこさし",
         "scenario: typed \"あいうえおかきくけこさし\"; the field holds "
         "\"あいうえおかきくけこ\"\n"},
        {9, "1234567890", "scenario: typed \"1234567890\"; the field holds \"123456789\"\n"},
    };
    for (const Case& c : cases) {
        field->setMaxLength(c.maxLength);
        const size_t before = printed().size();
        prompt(std::string("type ") + c.typed + "\nquit\n", 200);
        EXPECT_NE(printed().find(c.said, before), std::string::npos) << c.typed << "\n"
                                                                     << printed().substr(before);
    }
}

// Commands that do not come from a terminal show on their prompt's line, as typed ones do: one
// prompt to a line, also for a command that prints nothing.
TEST_F(ScenarioPlayerTest, ThePromptShowsTheCommandsItReadsFromAPipe) {
    const std::string output =
        prompt("wait 1\n\nmark here\nscreen\n", 100, ScenarioPlayer::Echo::On);
    EXPECT_NE(output.find("> wait 1\n> \n> mark here\nscenario: reached here\n> screen\n"
                          "SceneBase\n> \nscenario: completed"),
              std::string::npos)
        << output;
}

// At the prompt what cannot be done is said at once: a tap of what nothing shows on a screen at
// rest, a trace or a fight without a battle.
TEST_F(ScenarioPlayerTest, ThePromptAnswersAtOnceWhatItCannotDo) {
    prompt("tap nothing\ntrace 0 1\nfight\nquit\n", 0);
    EXPECT_LT(framesUntil("scenario: completed", 300), 300) << printed();
    const std::string output = printed();
    for (const char* said :
         {"not done: tap nothing (nothing shows it)", "not done: trace 0 1 (no battle runs)",
          "not done: fight (no battle runs)"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
}

// The prompt comes once the answers of the server asked for have come, so that the lines the
// server prints on the same terminal stand above it; a server that does not answer holds it only
// a while, of real time: frames run back to back (a fast run's) do not spend it.
TEST_F(ScenarioPlayerTest, ThePromptWaitsForTheAnswersAskedFor) {
    std::shared_ptr<FakeHttpTransport> transport = FakeHttpTransport::install();
    GameManager& manager = GameManager::getInstance();
    manager.sendRequest("get_mission_list", json11::Json::object{});
    prompt("screen\nquit\n", 60);
    EXPECT_EQ(printed().find("> "), std::string::npos) << printed();
    manager.nextRequest();
    EXPECT_LT(framesUntil("scenario: completed", 30), 30) << printed();
    EXPECT_NE(printed().find("> SceneBase\n"), std::string::npos) << printed();

    manager.sendRequest("get_mission_list", json11::Json::object{});
    const size_t before = printed().size();
    const auto began = std::chrono::steady_clock::now();
    prompt("quit\n", 0);
    EXPECT_EQ(framesUntil("scenario: completed", 2 * ScenarioPlayer::kPromptHoldFrames, before),
              2 * ScenarioPlayer::kPromptHoldFrames)
        << printed();
    // As a fast run steps its frames.
    while (!player->isFinished() &&
           std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runFrames(1);
        player->afterFrame();
    }
    EXPECT_TRUE(player->isCompleted()) << printed();
    const auto held = std::chrono::steady_clock::now() - began;
    EXPECT_GE(held, std::chrono::seconds(ScenarioPlayer::kPromptHoldFrames / 60));
    EXPECT_LT(held, std::chrono::seconds(15));
    manager.nextRequest();
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
}

// The menu's retry window stands on the scene outside the window queue: the screen names it, the
// prompt says that the request failed, and a scenario answers it with its own はい, not with the
// はい of the screen behind it, which is left for the scenario's own step.
TEST_F(ScenarioPlayerTest, ARetryWindowOutsideTheQueueIsNamedSaidAndAnswered) {
    int behind = 0;
    MenuStandardButton* yes = MenuStandardButton::create("はい", [&behind] { ++behind; });
    yes->setPosition(engine::Vec2(300, 900));
    base->addChild(yes);
    showRetryWindowOnTheScene();
    const std::string atThePrompt = prompt("screen\nquit\n", 100);
    EXPECT_NE(atThePrompt.find("SceneBase | window menu_retry_window: 通信に失敗しました"),
              std::string::npos)
        << atThePrompt;
    EXPECT_NE(atThePrompt.find("the request failed: its window waits for you"), std::string::npos)
        << atThePrompt;
    EXPECT_TRUE(retryPressed.empty());

    const std::string played = play("tap はい\nmark tapped\n", 300);
    EXPECT_TRUE(player->isCompleted()) << played;
    EXPECT_EQ(retryPressed, std::vector<int>{0});
    EXPECT_EQ(behind, 1) << "the scenario's own tap reaches the screen behind";
    EXPECT_NE(played.find("the request failed; tapped \"はい\" to retry"), std::string::npos)
        << played;
}

// A screen's name matches whole, and a name ending in '*' every name that begins so; a text of
// the window matches in part.
TEST_F(ScenarioPlayerTest, UntilAndWhenMatchANameWholeAndATextInPart) {
    showAlert("お知らせです");
    const struct {
        const char* alternatives;
        bool shown;
    } cases[] = {
        {"SceneBase", true},        {"Scene", false},     {"Scene*", true},
        {"SceneBase_Home*", false}, {"WindowBase", true}, {"Window", false},
        {"Base*", false},           {"Window*", true},    {"知らせ", true},
        {"never|SceneBase", true},  {"never|", false},
    };
    std::string scenario;
    for (size_t i = 0; i < std::size(cases); ++i)
        scenario += std::string("when ") + cases[i].alternatives + "\n  mark " + std::to_string(i) +
                    "\nend\n";
    const std::string output = play(scenario, 100);
    ASSERT_TRUE(player->isCompleted()) << output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(output.find("scenario: reached " + std::to_string(i) + "\n") != std::string::npos,
                  cases[i].shown)
            << cases[i].alternatives;
    }
}

// An until that waits in vain at the prompt says what the screen shows instead.
TEST_F(ScenarioPlayerTest, AnUntilInVainAtThePromptSaysWhatTheScreenShows) {
    prompt("until SceneBase_Home\nquit\n", 0);
    framesUntil("scenario: completed", ScenarioPlayer::kStepTimeoutFrames + 200);
    EXPECT_NE(printed().find("not done: until SceneBase_Home (the screen shows SceneBase)\n"),
              std::string::npos)
        << printed();
}

// A tap that sets off an effect whose end sends a request (the doors before a quest): the
// prompt comes once the request has been answered, not while the effect plays nor in the frame
// between its end and the request.
TEST_F(ScenarioPlayerTest, AfterATapThePromptWaitsForTheRequestItLeadsTo) {
    engine::FileUtils::getInstance()->setSearchPaths(
        {testing_support::uiFixturesPath(), std::string(HOLLOWICK_TEST_FIXTURES) + "/engine"});
    ASSERT_EQ(ss::ResourceManager::getInstance()->addData("effects2.ssbp"), "effects2");
    std::shared_ptr<FakeHttpTransport> transport = FakeHttpTransport::install();
    GameManager& manager = GameManager::getInstance();
    MenuStandardButton* depart = MenuStandardButton::create("depart", [this] {
        ss::Player* doors = ss::Player::create();
        doors->setData("effects2");
        doors->setPlayEndCallback([this](ss::Player* ended) {
            base->runAction(engine::CallFunc::create([] {
                GameManager::getInstance().sendRequest("start_quest", json11::Json::object{});
            }));
            ended->removeFromParent();
        });
        base->addChild(doors);
        // A second long.
        doors->play("ef021201", 1, 0);
    });
    depart->setPosition(engine::Vec2(300, 700));
    base->addChild(depart);

    prompt("tap depart\nscreen\nquit\n", 0);
    framesUntil("scenario: tapped \"depart\"\n", 200);
    const size_t tapped = printed().size();
    const int frames = framesUntilARequestGoes(200);
    ASSERT_FALSE(manager.getAPIName().empty()) << printed();
    EXPECT_GE(frames, 60);
    runFrames(30);
    EXPECT_EQ(printed().find("> ", tapped), std::string::npos) << printed();
    manager.nextRequest();
    EXPECT_LT(framesUntil("scenario: completed", 100, tapped), 100) << printed();
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
    ss::ResourceManager::getInstance()->removeAllData();
}

// What a tap plays out under the scene's touch blocker (the gacha's draw: its doors and its
// animation) holds the prompt until the blocker is gone, longer than the prompt's usual hold.
TEST_F(ScenarioPlayerTest, ThePromptWaitsWhileTheScreenBlocksTouchesForWhatATapSetOff) {
    bool played = false;
    MenuStandardButton* draw = MenuStandardButton::create("draw", [this, &played] {
        base->createAndAddDisabler(false);
        base->runAction(engine::Sequence::create(
            engine::DelayTime::create(8), engine::CallFunc::create([this, &played] {
                base->removeDisabler();
                played = true;
            }),
            nullptr));
    });
    draw->setPosition(engine::Vec2(300, 700));
    base->addChild(draw);

    prompt("tap draw\nscreen\nquit\n", 0);
    framesUntil("scenario: tapped \"draw\"\n", 200);
    const size_t tapped = printed().size();
    framesUntil("> ", 60 * 20, tapped);
    EXPECT_TRUE(played) << printed();
    EXPECT_LT(framesUntil("scenario: completed", 100, tapped), 100) << printed();
}

// While the game waits for a request's answer, a step's time stands still; once the answer has
// come it runs again.
TEST_F(ScenarioPlayerTest, AStepsTimeStandsStillWhileARequestAwaitsItsAnswer) {
    std::shared_ptr<FakeHttpTransport> transport = FakeHttpTransport::install();
    GameManager& manager = GameManager::getInstance();
    manager.sendRequest("start_quest", json11::Json::object{});
    play("until never\n", 2 * ScenarioPlayer::kStepTimeoutFrames);
    EXPECT_FALSE(player->isFinished()) << printed();
    manager.nextRequest();
    const int frames = framesUntil("in vain", 2 * ScenarioPlayer::kStepTimeoutFrames);
    EXPECT_TRUE(player->isFinished());
    EXPECT_GE(frames, ScenarioPlayer::kStepTimeoutFrames - 1);
    EXPECT_NE(player->outcome().find("\"until never\" waited 30 s in vain"), std::string::npos)
        << player->outcome();
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
}

// The wait for an answer lasts as long as the HTTP client's own time limit (real time), not
// beyond: a request it would have given up on no longer holds the step's time.
TEST_F(ScenarioPlayerTest, ARequestPastTheHttpClientsLimitNoLongerHoldsTheStep) {
    std::shared_ptr<FakeHttpTransport> transport = FakeHttpTransport::install();
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    const long limit = client->getTimeoutForRead();
    client->setTimeoutForRead(1);
    GameManager::getInstance().sendRequest("start_quest", json11::Json::object{});
    play("until never\n", 0);
    const auto began = std::chrono::steady_clock::now();
    while (!player->isFinished() &&
           std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
        runFrames(1);
        player->afterFrame();
    }
    EXPECT_TRUE(player->isFinished());
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    GameManager::getInstance().nextRequest();
    client->setTimeoutForRead(limit);
    client->setTransport(nullptr);
}

// Every control the list gives goes by a name no other control of its screen has, which a tap
// takes: its own, else its label, else its class numbered in screen order. A name several go by
// is refused, saying which they are; a window's buttons go by their labels.
TEST_F(ScenarioPlayerTest, EveryControlGoesByANameOfItsOwnThatATapTakes) {
    int first = 0, second = 0, back = 0;
    addButton(engine::Vec2(100, 100), "", first);
    addButton(engine::Vec2(300, 100), "", second);
    addButton(engine::Vec2(500, 100), "戻る", back);
    const std::string output =
        prompt("list\ntap MyButton2\ntap MyButton2#2\ntap 戻る\nquit\n", 400);
    for (const char* name : {"MyButton2#1", "MyButton2#2", "戻る"})
        EXPECT_NE(output.find(std::string("\n  ") + name + " "), std::string::npos) << name << "\n"
                                                                                    << output;
    EXPECT_NE(output.find("not done: tap MyButton2 (3 controls go by that name: MyButton2#1, "
                          "MyButton2#2, 戻る)"),
              std::string::npos)
        << output;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(back, 1);

    showAlert("続けますか", {"はい", "いいえ"});
    runFrames(30);
    const std::vector<screen_probe::Tappable> list = screen_probe::tappables();
    for (const char* label : {"はい", "いいえ"}) {
        ASSERT_NE(listed(list, label), nullptr) << label;
        EXPECT_EQ(listed(list, label)->text, label);
    }
}

// A control the screen greyed is marked so in the list, and a tap on it is refused as disabled,
// whichever way the screen greyed it: the game's standard button (which still takes presses,
// to sound a refusal), the engine's widget, a window's button.
TEST_F(ScenarioPlayerTest, AGreyedControlIsMarkedAndATapOnItIsRefused) {
    int removed = 0, engineClicks = 0;
    MenuStandardButton* remove = MenuStandardButton::create("削除", [&removed] { ++removed; });
    remove->setPosition(engine::Vec2(300, 900));
    remove->setEnabled(false);
    base->addChild(remove);
    addButton(engine::Vec2(300, 700), "", engineClicks)->setEnabled(false);
    std::string output = prompt("list\ntap 削除\ntap MyButton2\nquit\n", 400);
    for (const char* line : {"\n  削除 ", "\n  MyButton2 "}) {
        const size_t start = output.find(line);
        ASSERT_NE(start, std::string::npos) << line << "\n" << output;
        const std::string whole = output.substr(start + 1, output.find('\n', start + 1) - start);
        EXPECT_NE(whole.find("(disabled)"), std::string::npos) << whole;
    }
    for (const char* said : {"not done: tap 削除 (disabled)", "not done: tap MyButton2 (disabled)"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    EXPECT_EQ(output.find("scenario: tapped"), std::string::npos) << output;
    EXPECT_EQ(removed + engineClicks, 0);
    EXPECT_TRUE(soundsPlayed().empty()) << "not even the refusal sound";

    AlertWindow* window = showAlert("スキル", {"使う", "戻る"});
    window->getButton(0)->setEnabled(false);
    const size_t before = printed().size();
    prompt("wait 30\ntap 使う\ntap 戻る\nquit\n", 400);
    output = printed().substr(before);
    EXPECT_NE(output.find("not done: tap 使う (disabled)"), std::string::npos) << output;
    EXPECT_EQ(pressed, 1);
}

// A window that is still opening takes no touch: the list says so, and a tap, by name or at a
// point, waits until it stands, also where the screen's description stays the same meanwhile
// (a window shown again).
TEST_F(ScenarioPlayerTest, ATapWaitsForAWindowStillOpening) {
    AlertWindow* window = showAlert("お知らせ");
    const std::string listedAtOnce = prompt("list\nquit\n", 10);
    EXPECT_NE(listedAtOnce.find("is still opening or closing"), std::string::npos) << listedAtOnce;
    const std::string listedLater = prompt("wait 30\nlist\nquit\n", 100);
    EXPECT_EQ(listedLater.find("is still opening or closing", listedAtOnce.size()),
              std::string::npos)
        << listedLater;
    const std::vector<screen_probe::Tappable> list = screen_probe::tappables();
    const screen_probe::Tappable* ok = listed(list, "OK");
    ASSERT_NE(ok, nullptr);
    char atOk[32];
    std::snprintf(atOk, sizeof atOk, "tap-at %.0f %.0f", ok->position.x, ok->position.y);

    int expected = 0;
    for (const std::string& tap : {std::string("tap OK"), std::string(atOk)}) {
        SCOPED_TRACE(tap);
        if (expected > 0) {
            // The last one closes first.
            for (int i = 0; i < 60 && WindowQueue::getInstance().getCurrentWindow() != nullptr; ++i)
                runFrames(1);
            window = showAlert("お知らせ");
        }
        Steps steps;
        std::string error;
        ASSERT_TRUE(
            ScenarioPlayer::parse("wait 60\nmark waited\n" + tap + "\nmark tapped\n", steps, error))
            << error;
        player = std::make_unique<ScenarioPlayer>(steps, out);
        const size_t from = printed().size();
        framesUntil("reached waited", 200, from);
        window->open();
        framesUntil("reached tapped", 200, from);
        EXPECT_EQ(acknowledged, ++expected) << printed().substr(from);
    }
}

// The window that stands on top is the one that is opening or not: a retry window on the scene
// above a queued window still opening takes its touches at once.
TEST_F(ScenarioPlayerTest, WhatStillOpensIsTheWindowOnTop) {
    showAlert("お知らせ");
    showRetryWindowOnTheScene();
    const std::string listed = prompt("list\ntap はい\nquit\n", 100);
    EXPECT_EQ(listed.find("is still opening or closing"), std::string::npos) << listed;
    EXPECT_EQ(retryPressed, std::vector<int>{0}) << listed;
}

// A tap by text takes a label of several lines by the whole of it (its line breaks left out or
// marked as the list marks them) or by one of its lines.
TEST_F(ScenarioPlayerTest, ATapByTextMatchesALabelAcrossItsLineBreaks) {
    int clicks = 0;
    addButton(engine::Vec2(300, 700), "曜日ステージ、ゲリラステージなど\n期間限定ステージはこちら",
              clicks);
    const char* typed[] = {"曜日ステージ、ゲリラステージなど", "期間限定ステージはこちら",
                           "曜日ステージ、ゲリラステージなど期間限定ステージはこちら",
                           "曜日ステージ、ゲリラステージなど⏎期間限定ステージはこちら"};
    std::string input;
    for (const char* text : typed)
        input += std::string("tap ") + text + "\n";
    const std::string output = prompt(input + "quit\n", 60 * 10);
    EXPECT_EQ(clicks, 4) << output;
    EXPECT_EQ(output.find("not done"), std::string::npos) << output;
}

// A text holding a line break stays on one line in the list, the texts and the screen's
// description, its breaks marked.
TEST_F(ScenarioPlayerTest, EachEntryStandsOnOneLineItsLineBreaksMarked) {
    int clicks = 0;
    addButton(engine::Vec2(300, 700), "ガチャ\nレア", clicks);
    showAlert("通信に失敗しました<br>リトライします");
    const std::string output = prompt("wait 30\nlist\ntexts\nscreen\nquit\n", 100);
    for (const char* line : {"\n  ガチャ⏎レア ", "\"ガチャ⏎レア\"\n", "\n  ガチャ⏎レア\n",
                             "| window WindowBase: 通信に失敗しました⏎リトライします, OK\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    for (const char* broken : {"\nレア", "\nリトライします"})
        EXPECT_EQ(output.find(broken), std::string::npos) << broken << "\n" << output;
}

// A tap by a node's name reaches the control inside it, also where an earlier node of that name
// holds none.
TEST_F(ScenarioPlayerTest, ATapByNameReachesTheControlInsideANodeOfThatName) {
    engine::Node* empty = engine::Node::create();
    empty->setName("panel");
    base->addChild(empty);
    engine::Node* frame = engine::Node::create();
    frame->setName("panel");
    base->addChild(frame);
    int clicks = 0;
    MyButton2* button = addButton(engine::Vec2(300, 700), "", clicks);
    button->retain();
    button->removeFromParent();
    frame->addChild(button);
    button->release();
    const std::string output = prompt("tap panel\nquit\n", 100);
    EXPECT_EQ(clicks, 1) << output;
}

}  // namespace

namespace {

// A confirmation of the screen's own, hidden until opened: a line above a はい button whose press
// runs onYes.
MenuAlertWindow* addConfirmation(engine::Node* parent, const std::string& line,
                                 const std::function<void()>& onYes) {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(engine::Label::createWithTTF(line, "scmarugo.ttf", 25), engine::Vec2::ZERO);
    column->addSprite(MenuStandardButton::create("はい", onYes), engine::Vec2::ZERO);
    MenuAlertWindow* panel = MenuAlertWindow::create(column);
    panel->setPosition(360, 300);
    panel->setVisible(false);
    parent->addChild(panel);
    return panel;
}

// The screen's own panels (the growth and sale confirmations) are windows to the player: the
// screen names the one on top with its texts, until takes them, a tap that answers one and opens
// the next shows the change, and what lies under one is left out of the list.
TEST_F(ScenarioPlayerTest, AScreensOwnPanelIsNamedWaitedForAndAnsweredAsAWindow) {
    engine::Node* screen = engine::Node::create();
    base->addChild(screen);
    int material = 0, confirmed = 0;
    MenuStandardButton* materials =
        MenuStandardButton::create("素材", [&material] { ++material; });
    materials->setPosition(engine::Vec2(300, 700));
    screen->addChild(materials);
    MenuAlertWindow* final =
        addConfirmation(screen, "強化を実行します。", [&confirmed] { ++confirmed; });
    MenuAlertWindow* warning = nullptr;
    warning = addConfirmation(screen, "レアな素材が含まれています", [&warning, final] {
        warning->setVisible(false);
        MenuConfirmPanel::open(final);
    });
    MenuConfirmPanel::open(warning);
    const std::string output = prompt(
        "until レアな素材\nscreen\nlist\ntap 素材\ntap はい\nscreen\ntap はい\nquit\n", 600);
    for (const char* said :
         {"> SceneBase | window MenuAlertWindow: レアな素材が含まれています, はい\n",
          "(1 control lies under window MenuAlertWindow, which takes its touches)",
          "not done: tap 素材 (it lies under window MenuAlertWindow, which takes the touch)",
          "scenario: tapped \"はい\"\nscreen: SceneBase | window MenuAlertWindow: 強化を実行します。, "
          "はい\n"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    EXPECT_EQ(output.find("\n  素材 "), std::string::npos) << output;
    EXPECT_EQ(output.find("not done: until"), std::string::npos) << output;
    EXPECT_EQ(material, 0);
    EXPECT_EQ(confirmed, 1);
}

// What lies under a window or a blocker takes no touch: the list leaves it out, saying how many
// lie under what, and a tap on it is refused naming the window that takes the touch. The
// curtains themselves (a window's shield, the queue's curtain, the scene's blocker) are no
// controls.
TEST_F(ScenarioPlayerTest, TheListLeavesOutWhatAWindowOrABlockerCovers) {
    MenuStandardButton* go = dynamic_cast<MenuStandardButton*>(base->getChildByName("go"));
    ASSERT_NE(go, nullptr);
    showAlert("お知らせ", {"OK"}, true);
    std::string output = prompt("wait 30\nlist\ntap go\ntap ColorButton\nquit\n", 400);
    EXPECT_NE(output.find("  OK   "), std::string::npos) << output;
    for (const char* hidden : {"\n  go ", "\n  stop ", "WindowBase/disabler", "ColorButton   "})
        EXPECT_EQ(output.find(hidden), std::string::npos) << hidden << "\n" << output;
    for (const char* said : {"(2 controls lie under window WindowBase, which takes their touches)",
                             "not done: tap go (it lies under window WindowBase, which takes the "
                             "touch)",
                             "not done: tap ColorButton (what is named so takes no touches"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    std::string why;
    EXPECT_FALSE(screen_probe::tapNode(go, why));
    EXPECT_NE(why.find("went to window WindowBase drawn above it"), std::string::npos) << why;
    EXPECT_EQ(taps, 0);

    WindowQueue::getInstance().closeCurrentWindow(nullptr);
    runFrames(30);
    base->createAndAddDisabler(false);
    const size_t before = printed().size();
    prompt("list\ntap go\nquit\n", 400);
    output = printed().substr(before);
    for (const char* hidden : {"  go   ", "ColorButton   ", "SceneBase::Disabler::disabler   "})
        EXPECT_EQ(output.find(hidden), std::string::npos) << hidden << "\n" << output;
    for (const char* said :
         {"(2 controls lie under curtain SceneBase::Disabler::disabler, which takes their touches)",
          "not done: tap go (it lies under curtain SceneBase::Disabler::disabler"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    EXPECT_EQ(taps, 0);
    base->removeDisabler();
}

// One name, one control: a name the list numbers goes by none of them bare, and is refused naming
// them.
TEST_F(ScenarioPlayerTest, ANameTheListNumbersIsRefusedBare) {
    int first = 0, second = 0;
    addButton(engine::Vec2(150, 700), "決定", first);
    addButton(engine::Vec2(450, 700), "決定", second);
    const std::string output = prompt("list\ntap 決定\ntap 決定#2\nquit\n", 400);
    for (const char* said : {"\n  決定#1 ", "\n  決定#2 ",
                             "not done: tap 決定 (2 controls go by that name: 決定#1, 決定#2)"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The screen's texts are those a player reads: an empty label is none.
TEST_F(ScenarioPlayerTest, TextsLeaveOutEmptyLabels) {
    base->addChild(engine::Label::createWithTTF("", "scmarugo.ttf", 20));
    const std::string output = prompt("texts\nquit\n", 10);
    EXPECT_NE(output.find("  go\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("\n  \n"), std::string::npos) << output;
}

}  // namespace
