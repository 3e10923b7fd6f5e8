/*
 * Tests the screen fixture that the other screen tests build on: its in-process game server, the
 * search for nodes and texts, taps, the window helpers, and the stepping of frames and clock. Most
 * tests put nodes on `layer` or send requests through the game's own client, then step frames and
 * check what the helpers report. The helpers report misuse as ordinary test failures, so those
 * cases are wrapped in EXPECT_NONFATAL_FAILURE, which expects the failure and checks its message.
 */
#include "support/ScreenTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "data/CharaOwnerType.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "engine/ui/Button.h"
#include "framework/MultiLineLabel.h"
#include "ui/ColorButton.h"
#include "ui/CommonWindowButton.h"
#include "ui/GZOrderManager.h"
#include "ui/MyButton2.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

// A titled window at the next free level whose buttons close it, noting the button pressed.
class TitledWindow : public WindowBase {
public:
    // Takes one level from the shared counter for each window made. pressed may be null; if given,
    // it must outlive the window, as the close callback writes through it.
    static TitledWindow* create(const std::string& title, const std::string& text,
                                const Texts& labels, int32_t option, int* pressed = nullptr) {
        auto* window = new TitledWindow();
        const float z = GZOrderManager::getInstance().pushBack();
        const Callback close = [pressed](WindowBase*, int index) {
            if (pressed != nullptr)
                *pressed = index;
            // Closes the window that is current in the queue, not the one handed to the callback.
            // The index is stored before this, so it is known even if closing ends the window's
            // life.
            WindowQueue::getInstance().closeCurrentWindow(nullptr);
        };
        return engine::finishCreate(
            window, window->init(title, text, labels, z, close, "mui000101_11.png",
                                 engine::Rect(16, 16, 8, 8), CommonWindowButton::create, option));
    }
};

// The fixture with a running scene whose layer (child 1) holds the nodes of a test.
class ScreenTestTest : public testing_support::ScreenTest {
protected:
    // The base fixture has to be ready before a scene can run. runScene also steps the first
    // frame, which the clock test below counts on.
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    static APIClient& client() { return GameManager::getInstance().getAPIClient(); }
    // The answer the client holds after the frame in which the server answers.
    static Json takeAnswer() {
        // An EXPECT is used because ASSERT macros return without a value and so only work in void
        // functions.
        EXPECT_TRUE(client().IsResponseData()) << "no answer arrived";
        return client().GetResponseData();
    }

    // A button of 100 × 100 at the centre of the screen, on the layer, counting its clicks.
    engine::ui::Button* addButton(const std::string& name, int* clicks) {
        engine::ui::Button* button = engine::ui::Button::create();
        button->setScale9Enabled(true);
        // Around (320, 480) this covers 270 to 370 across and 430 to 530 up; the cases below place
        // their other buttons with that in mind.
        button->setContentSize(engine::Size(100, 100));
        button->setPosition(engine::Vec2(320, 480));
        button->setName(name);
        button->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        layer->addChild(button);
        return button;
    }

    engine::Layer* layer = nullptr;
};

// The client's two envelopes: the server reads what the client really sent and answers in the
// form the client reads.
class ScreenServerEnvelopeTest : public ScreenTestTest, public testing::WithParamInterface<bool> {};

TEST_P(ScreenServerEnvelopeTest, ReadsTheSentDataAndAnswersInTheFrameAfterTheSend) {
    const bool enciphered = GetParam();
    // Client and server must be set to the same form, or neither could read what the other sends.
    client().SetEncrypted(enciphered);
    server->setEnciphered(enciphered);

    client().SendRequestData("login", Json::object{{"device_type", 2}});
    // No answer is queued yet, so the request stays pending and can be looked at. The test stops
    // here if it is absent, since the lines below read it.
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "login");
    EXPECT_EQ(server->pending().url, std::string(kBaseUrl) + "login");
    EXPECT_EQ(server->pending().data(), (Json::object{{"device_type", 2}}));
    // The login answer carries the shared key and the session id, which the second request of this
    // test depends on.
    const Json login = Json::object{
        {"result_code", 0},
        {"result", Json::object{{"info", Json::object{{"shared_key", "key-of-this-login"},
                                                      {"session_id", "s-1"}}}}}};
    server->answer("login", login);
    // The answer reaches the client in the next frame, not inside answer().
    runFrames(1);
    EXPECT_EQ(takeAnswer(), login);

    // Enciphered, the data travels under the shared key the login gave.
    client().SendRequestData("draw_gacha", Json::object{{"gacha_id", 4}});
    // Copied, because the request leaves the pending list when it is answered.
    const InProcessGameServer::Request sent = server->pending();
    EXPECT_EQ(sent.data(), (Json::object{{"gacha_id", 4}}));
    EXPECT_EQ(sent.envelope["session_id"], Json("s-1"));
    // Compares two booleans: enciphered, the name must not be found in the body (true == true);
    // plain, it must be found (false == false).
    EXPECT_EQ(sent.body.find("gacha_id") == std::string::npos, enciphered);
    server->answer("draw_gacha",
                   Json::object{{"result_code", 0}, {"result", Json::object{{"gem", 5}}}});
    runFrames(1);
    const Json answer = takeAnswer();
    EXPECT_EQ(answer["result_code"], Json(0));
    EXPECT_EQ(answer["result"], (Json::object{{"gem", 5}}));
    // Answered requests stay in this list, in the order in which they arrived.
    EXPECT_EQ(server->receivedNames(), (Texts{"login", "draw_gacha"}));
}

INSTANTIATE_TEST_SUITE_P(Envelopes, ScreenServerEnvelopeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Enciphered" : "Plain");
                         });

TEST_F(ScreenTestTest, AnswersWaitForTheirApiNameInTheOrderQueued) {
    // Both answers are queued before any request exists and are kept until one with their name
    // comes.
    server->answer("draw_gacha", Json::object{{"result_code", 0}, {"result", "first"}});
    server->answer("draw_gacha", Json::object{{"result_code", 0}, {"result", "second"}});
    // A request with another name must not use them up, so after three frames the client still has
    // nothing.
    client().SendRequestData("get_mission_list", Json::object{});
    runFrames(3);
    EXPECT_FALSE(client().IsResponseData());
    EXPECT_EQ(server->pending().apiName, "get_mission_list");

    client().SendRequestData("draw_gacha", Json::object{});
    runFrames(1);
    EXPECT_EQ(takeAnswer()["result"], Json("first"));
    client().SendRequestData("draw_gacha", Json::object{});
    runFrames(1);
    EXPECT_EQ(takeAnswer()["result"], Json("second"));
    // The two answers are used up, so this request stays pending behind "get_mission_list", which
    // makes two.
    client().SendRequestData("draw_gacha", Json::object{});
    runFrames(3);
    EXPECT_FALSE(client().IsResponseData());
    EXPECT_EQ(server->pendingCount(), 2u);

    // Answers the request that has waited longest, whatever its name. That leaves "draw_gacha" as
    // the first pending one.
    server->answerPending(Json::object{{"result_code", 0}, {"result", "missions"}});
    runFrames(1);
    EXPECT_EQ(takeAnswer()["result"], Json("missions"));
    EXPECT_EQ(server->pending().apiName, "draw_gacha");
}

TEST_F(ScreenTestTest, StandingAnswerServesEveryRequestWithoutAQueuedOne) {
    // Set before the queued answer on purpose: the queued one is still served first, and the
    // standing one then serves every later request.
    server->answerAlways("keep_alive", Json::object{{"result_code", 0}, {"result", "standing"}});
    server->answer("keep_alive", Json::object{{"result_code", 0}, {"result", "queued"}});
    const char* expected[] = {"queued", "standing", "standing"};
    for (const char* result : expected) {
        client().SendRequestData("keep_alive", Json::object{});
        runFrames(1);
        EXPECT_EQ(takeAnswer()["result"], Json(result));
    }
    EXPECT_EQ(server->pendingCount(), 0u);
}

TEST_F(ScreenTestTest, FailedTransferReachesTheClientAsItsErrorCode) {
    // Prepared in advance like an answer. The client turns the failed transfer into a response
    // with its own error code, so the caller reads it as it would any other.
    server->failTransfer("draw_gacha");
    client().SendRequestData("draw_gacha", Json::object{});
    runFrames(1);
    EXPECT_EQ(takeAnswer()["result_code"], Json(APIClient::CLIENT_ERROR_CODE));
}

TEST_F(ScreenTestTest, AskingForAnAbsentRequestFailsTheTest) {
    // The macro passes only if the statement causes exactly one non-fatal failure whose message
    // contains this text. Unlike its fatal counterpart it may use local variables, which the tests
    // below rely on.
    EXPECT_NONFATAL_FAILURE(server->answerPending(Json::object{}), "no request is pending");
    EXPECT_NONFATAL_FAILURE(server->pending(), "no request is pending at index 0");
    EXPECT_NONFATAL_FAILURE(server->lastReceived(), "no request was received");
}

TEST_F(ScreenTestTest, FindsLabelsAndMultiLineLabelsByTheTextTheyShow) {
    engine::Label* title = engine::Label::createWithTTF("お知らせ", "scmarugo.ttf", 30);
    title->setName("title");
    layer->addChild(title);
    // The markup is not part of the shown text: the br tag becomes a line break and the colour tag
    // disappears, which leaves two plain lines.
    vlt::MultiLineLabel* text =
        vlt::MultiLineLabel::create("一行目<br><color=255,0,0>二行目</color>", "scmarugo.ttf", 20,
                                    30, engine::TextHAlignment::CENTER);
    engine::Node* group = engine::Node::create();
    group->addChild(text);
    layer->addChild(group);

    EXPECT_EQ(findNodeByText("お知らせ"), title);
    EXPECT_EQ(findNodeByText("一行目\n二行目"), text);
    // The whole text has to match; the first line alone finds nothing.
    EXPECT_EQ(findNodeByText("一行目"), nullptr);
    // With a second argument only the nodes under it are searched, and the title lies outside the
    // group.
    EXPECT_EQ(findNodeByText("お知らせ", group), nullptr);
    EXPECT_EQ(textOf(text), "一行目\n二行目");
    // textOf reads the node itself and does not go down to the label inside, whereas textsUnder
    // collects from the whole tree.
    EXPECT_EQ(textOf(group), "");
    EXPECT_EQ(textsUnder(layer), (Texts{"お知らせ", "一行目\n二行目"}));
    EXPECT_EQ(findNode("title"), title);
}

TEST_F(ScreenTestTest, TapsAReachableButtonByNameOrText) {
    int clicks = 0;
    engine::ui::Button* button = addButton("ok", &clicks);
    engine::Label* label = engine::Label::createWithTTF("決定", "scmarugo.ttf", 20);
    // The middle of the button, in the button's own coordinates, so a tap on the label also lands
    // on the button.
    label->setPosition(engine::Vec2(50, 50));
    button->addChild(label);

    EXPECT_TRUE(tapNamed("ok"));
    EXPECT_EQ(clicks, 1);
    // The text belongs to the label, but the click is counted by the button around it.
    EXPECT_TRUE(tapText("決定"));
    EXPECT_EQ(clicks, 2);
}

// One way to make a button unreachable. spoil runs after the button was added, and message is a
// part of the failure text that names the reason.
struct UntappableCase {
    const char* name;
    // Makes the button named "target" unreachable in its own way.
    std::function<void(engine::Layer* layer, engine::ui::Button* target)> spoil;
    const char* message;
};

void PrintTo(const UntappableCase& untappable, std::ostream* out) {
    *out << untappable.name;
}

class UntappableTest : public ScreenTestTest, public testing::WithParamInterface<UntappableCase> {};

TEST_P(UntappableTest, FailsTheTestAndTouchesNothing) {
    int clicks = 0;
    engine::ui::Button* target = addButton("target", &clicks);
    GetParam().spoil(layer, target);
    // Starts as true, so the check below proves that the helper really returned false.
    bool tapped = true;
    EXPECT_NONFATAL_FAILURE(tapped = tapNamed("target"), GetParam().message);
    EXPECT_FALSE(tapped);
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UntappableTest,
    testing::Values(
        UntappableCase{"Missing",
                       [](engine::Layer*, engine::ui::Button* target) { target->setName("other"); },
                       "the node named \"target\": it does not exist"},
        UntappableCase{
            "Hidden", [](engine::Layer*, engine::ui::Button* target) { target->setVisible(false); },
            "it is hidden"},
        UntappableCase{"InsideAHiddenParent",
                       [](engine::Layer* layer, engine::ui::Button*) {
                           // The button itself stays visible; only its parent is hidden. The layer
                           // is named because the message has to say which parent it is.
                           layer->setName("panel");
                           layer->setVisible(false);
                       },
                       "it is inside hidden \"panel\""},
        UntappableCase{
            "Disabled",
            [](engine::Layer*, engine::ui::Button* target) { target->setEnabled(false); },
            "its button is disabled"},
        UntappableCase{"UnderATouchLockHeldElsewhere",
                       [](engine::Layer* layer, engine::ui::Button* target) {
                           // The target becomes a button under the lock, which another holds.
                           target->setName("plain");
                           // The first button has just given up its name, so the search for
                           // "target" finds this one. It covers 50 to 150 both ways, well clear of
                           // the other, so nothing overlaps it and the lock is the only obstacle.
                           MyButton2* locked = MyButton2::create();
                           locked->setName("target");
                           locked->setScale9Enabled(true);
                           locked->setContentSize(engine::Size(100, 100));
                           locked->setPosition(engine::Vec2(100, 100));
                           locked->addClickEventListener(
                               [](engine::Ref*) { ADD_FAILURE() << "clicked under the lock"; });
                           layer->addChild(locked);
                           // Marks the touch lock as held although no button was pressed, so a
                           // MyButton2 would ignore the tap.
                           GameManager::getInstance().setActiveButtonEnabled(true);
                       },
                       "would not click: another button holds the touch lock"},
        UntappableCase{"CoveredByASwallowingButton",
                       [](engine::Layer* layer, engine::ui::Button*) {
                           engine::ui::Button* cover = engine::ui::Button::create();
                           cover->setScale9Enabled(true);
                           // As large as the whole screen and added last, so it is drawn above the
                           // target and would get the touch. It is given no name, and the message
                           // calls it by its type instead.
                           cover->setContentSize(engine::Size(640, 960));
                           cover->setPosition(engine::Vec2(320, 480));
                           cover->addClickEventListener(
                               [](engine::Ref*) { ADD_FAILURE() << "the cover clicked"; });
                           layer->addChild(cover);
                       },
                       "went to \"engine::ui::Button\" drawn above it"}),
    [](const testing::TestParamInfo<UntappableCase>& info) {
        // GoogleTest needs the name as a std::string here, and a valid one: letters, digits and
        // underscores, unique within the suite.
        return std::string(info.param.name);
    });

TEST_F(ScreenTestTest, NodeOutsideTheRunningSceneIsNotTapped) {
    int clicks = 0;
    engine::ui::Button* button = addButton("target", &clicks);
    // The layer held a reference to the button, and removing it from there drops that one. Without
    // this retain the pointer would dangle at the tap; the release at the end balances it.
    button->retain();
    button->removeFromParent();
    bool tapped = true;
    EXPECT_NONFATAL_FAILURE(tapped = tapVisible(button, "the loose button"),
                            "cannot tap the loose button: it is not in the running scene");
    EXPECT_FALSE(tapped);
    button->release();
}

TEST_F(ScreenTestTest, ButtonWithAnEmptyContentSizeIsTappedAtTheCentreOfItsArea) {
    vlt::ColorButton* button =
        vlt::ColorButton::create(engine::Size(200, 100), engine::Color3B::BLACK, 255);
    button->setPosition(engine::Vec2(100, 100));
    button->setName("colour");
    int clicks = 0;
    button->setClickCallback([&clicks](engine::Ref*) { ++clicks; });
    layer->addChild(button);

    // Makes sure that the case is the intended one: the node's own size is zero, so its centre
    // would be its corner at (100, 100).
    ASSERT_EQ(button->getContentSize(), engine::Size::ZERO);
    EXPECT_TRUE(tapNamed("colour"));
    EXPECT_EQ(clicks, 1);
    // A path with a slash goes down from a named node to its child, here the widget that really
    // takes the touch.
    auto* area = findNode<engine::ui::Widget>("ColorButton/button");
    ASSERT_NE(area, nullptr);
    // The area is 200 by 100 and starts at (100, 100), so its centre is 100 + 100 across and 100 +
    // 50 up.
    EXPECT_EQ(area->getTouchBeganPosition(), engine::Vec2(200, 150));
}

TEST_F(ScreenTestTest, ShownWindowIsTheNewestAfterAnInterruption) {
    // With no window open the query helpers give null or empty results and do not fail; only a tap
    // does.
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(shownWindowName(), "");
    EXPECT_TRUE(shownWindowButtons().empty());
    EXPECT_NONFATAL_FAILURE(tapWindowButton(0), "no window is shown");

    // Only a window with this option gives way to a newer one before it is closed, and the test
    // needs that for the second window.
    TitledWindow* first = TitledWindow::create("確認", "進みますか", {"はい", "いいえ"},
                                               WindowBase::kOptionInterruptible);
    first->setName("first");
    WindowQueue::getInstance().add(first, layer, engine::Vec2(320, 480));
    runSeconds(0.2f);
    EXPECT_EQ(shownWindow(), first);
    EXPECT_EQ(shownWindowButtons(), (Texts{"はい", "いいえ"}));

    TitledWindow* second = TitledWindow::create("通信エラー", "リトライします", {"OK"}, 0);
    second->setName("second");
    WindowQueue::getInstance().add(second, layer, engine::Vec2(320, 480));
    // Longer than the wait for the first window, as one window has to make room before the other
    // is open.
    runSeconds(0.5f);
    EXPECT_EQ(shownWindow(), second);
    EXPECT_EQ(shownWindowName(), "second");
    // The texts come in the order title, message, buttons.
    EXPECT_EQ(shownWindowTexts(), (Texts{"通信エラー", "リトライします", "OK"}));
    // "いいえ" belongs to the first window, which is still queued but not shown. The message lists
    // the buttons that could have been tapped.
    EXPECT_NONFATAL_FAILURE(tapWindowButton("いいえ"), "the shown window has \"OK\"");

    // Closing the newer window brings the interrupted one back, still the same object.
    EXPECT_TRUE(tapWindowButton("OK"));
    EXPECT_EQ(shownWindow(), first);
    EXPECT_EQ(shownWindowName(), "first");
}

TEST_F(ScreenTestTest, WindowButtonIsTappedOnceTheWindowHasOpened) {
    // No button has the index -1, so a 1 at the end can only come from the callback.
    int pressed = -1;
    WindowQueue::getInstance().add(
        TitledWindow::create("確認", "進みますか", {"はい", "いいえ"}, 0, &pressed), layer,
        engine::Vec2(320, 480));
    // Still popping in: a player's tap now would be ignored, so the fixture waits.
    ASSERT_FALSE(WindowQueue::getInstance().isCurrentWindowTouchable());
    // Waits until the window can be touched, taps, and returns after the window has left the
    // queue, so no frames are stepped here.
    EXPECT_TRUE(tapWindowButton(1));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
}

TEST_F(ScreenTestTest, FramesMoveTheClockByWholeSeconds) {
    const time_t start = engine::Clock::now();
    std::vector<time_t> seenInUpdates;
    // Scheduled without an interval, so it runs once in each frame and notes the time that frame
    // sees.
    layer->schedule([&seenInUpdates](float) { seenInUpdates.push_back(engine::Clock::now()); },
                    "clock");
    // The fixture's SetUp ran the scene's first frame.
    runFrames(58);
    // At 60 frames a second, the first frame of SetUp and these 58 make 59, one short of a second.
    EXPECT_EQ(engine::Clock::now(), start);
    runFrames(1);
    EXPECT_EQ(engine::Clock::now(), start + 1);
    // The frame that completes the second already sees it.
    EXPECT_EQ(seenInUpdates.back(), start + 1);
    // 150 more frames make 210 in all, or 3.5 seconds, and the clock shows whole seconds only. The
    // next 30 frames complete the fourth.
    runSeconds(2.5f);
    EXPECT_EQ(engine::Clock::now(), start + 3);
    runSeconds(0.5f);
    EXPECT_EQ(engine::Clock::now(), start + 4);

    const size_t updates = seenInUpdates.size();
    // Moves the clock without stepping a frame: the time goes from start + 4 to start + 3604, and
    // the scheduled function is not called.
    jumpClock(3600);
    EXPECT_EQ(engine::Clock::now(), start + 3604);
    EXPECT_EQ(seenInUpdates.size(), updates);
}

TEST_F(ScreenTestTest, RunUntilStopsAtTheConditionOrFailsNamingIt) {
    int frames = 0;
    layer->schedule([&frames](float) { ++frames; }, "count");
    // The condition is checked between frames, so the wait ends right after the third one and no
    // extra frame runs.
    EXPECT_TRUE(runUntil([&frames] { return frames == 3; }, "three frames"));
    EXPECT_EQ(frames, 3);
    bool held = true;
    // The limit of 0.5 seconds is 30 frames. They are all stepped before the wait gives up, which
    // takes the count from 3 to 33.
    EXPECT_NONFATAL_FAILURE(held = runUntil([] { return false; }, "the door to open", 0.5f),
                            "for the door to open in vain");
    EXPECT_FALSE(held);
    EXPECT_EQ(frames, 33);
}

TEST_F(ScreenTestTest, EndsTheFinitePlaysUnderTheNodeOnly) {
    ASSERT_EQ(ss::ResourceManager::getInstance()->addData("nowloading.ssbp"), "nowloading");
    engine::Node* root = engine::Node::create();
    layer->addChild(root);
    std::vector<std::string> ended;
    // The callback keeps its own copy of the name, since it runs after this function has returned.
    // The list is held by reference and is declared before the players that write to it.
    auto addPlayer = [&ended](engine::Node* parent, const std::string& name, int loop) {
        ss::Player* player = ss::Player::create();
        player->setData("nowloading");
        player->setPlayEndCallback([&ended, name](ss::Player*) { ended.push_back(name); });
        player->play("nl0101", loop);
        parent->addChild(player);
        return player;
    };
    engine::Node* inner = engine::Node::create();
    root->addChild(inner);
    addPlayer(root, "once", 1);
    addPlayer(inner, "twice", 2);
    // A loop count of 0 never ends by itself, so there is no end to bring about and this player
    // must go on.
    ss::Player* endless = addPlayer(root, "endless", 0);
    // Finite, but on the layer beside root and not under it, so it must be left alone.
    ss::Player* outside = addPlayer(layer, "outside", 1);
    runFrames(1);

    EXPECT_EQ(endAnimations(root), 2);
    // The nodes are visited in the order they were added: inner joined root before the first
    // player did, so the player inside it ends first.
    EXPECT_EQ(ended, (Texts{"twice", "once"}));
    EXPECT_TRUE(endless->isPlaying());
    EXPECT_TRUE(outside->isPlaying());
    // Both finite plays are over, so a second call finds nothing to end and runs no callback
    // twice.
    EXPECT_EQ(endAnimations(root), 0);
}

TEST_F(ScreenTestTest, PlayerDataFixtureIsLoadedAndStored) {
    loadPlayerFixture("player.json");
    UserData& user = UserData::getInstance();
    EXPECT_EQ(user.getUserName(), "ヒロ");
    EXPECT_EQ(user.getUserRank(), 12);
    EXPECT_EQ(user.getCharaCount(CharaOwnerType::Player), 2);
    // Starting again before the value is read shows that it comes from the stored data and not
    // just from memory.
    restart();
    EXPECT_EQ(stored("contact_code"), "C-1001");
}

}  // namespace
