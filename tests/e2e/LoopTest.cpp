#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "json/Json.h"
#include "tools/game-server/GameServer.h"
#include "tools/game-server/Period.h"

namespace {

using game_server::Fault;
using game_server::FaultKind;

const std::string kContent = HOLLOWICK_CONTENT;
// The app's clock, before the service's end, and the server's start at it: both read in the
// machine's zone, as `./dev run` starts them, so that they agree whatever the zone.
const std::string kClock = "2016-12-01 12:00:00";
int64_t serverStart() {
    int64_t seconds = 0;
    EXPECT_TRUE(game_server::Period::readLocalTime(kClock, seconds));
    return seconds;
}

// A scenario of the content, the loop unless named, up to the line that marks the given milestone.
std::string scenarioUpTo(const std::string& milestone, const std::string& name = "loop.txt") {
    std::ifstream file(kContent + "/scenarios/" + name);
    std::string text;
    for (std::string line; std::getline(file, line);) {
        text += line + "\n";
        if (line == "mark " + milestone)
            return text;
    }
    ADD_FAILURE() << "the scenario " << name << " has no mark " << milestone;
    return text;
}

struct AppRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> marks;
};

// The desktop app and the sample server, as `./dev run` starts them: the app over real HTTP on
// loopback, its data in a folder that outlives one run.
class LoopTest : public testing::Test {
protected:
    void SetUp() override {
        game_server::AnswerTemplates templates;
        std::string error;
        ASSERT_TRUE(templates.load(kContent + "/server", error)) << error;
        const auto began = std::chrono::steady_clock::now();
        game_server::GameState state(templates, [start = serverStart(), began] {
            return start + std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::steady_clock::now() - began)
                               .count();
        });
        if (!startsWithTutorial())
            state.createPlayerWithTutorialDone("ヒロ");
        server = std::make_unique<game_server::GameServer>(std::move(state));
        port = server->start();
        ASSERT_NE(port, 0);
        char pattern[] = "/tmp/hollowick-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // Whether the server's player is new, so that the app plays the tutorial first.
    virtual bool startsWithTutorial() const { return false; }
    void TearDown() override {
        server->stop();
        std::filesystem::remove_all(folder);
    }

    AppRun play(const std::string& scenario, int frames = 40000) {
        return runApp("--fast --frames " + std::to_string(frames) + " --scenario '" +
                      scenarioFile(scenario) + "'");
    }

    // The path of a file, readable by anyone, that holds the scenario.
    std::string scenarioFile(const std::string& scenario) {
        const std::string path = folder + "/scenario.txt";
        std::ofstream(path) << scenario;
        std::filesystem::permissions(path, std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
        return path;
    }

    // The app with the options given, its data in the test's folder; input, when given, is
    // what the terminal types.
    AppRun runApp(const std::string& options, const std::string& input = "",
                  const std::string& dataFolder = "") {
        std::string command = std::string("'") + HOLLOWICK_APP + "' --data '" +
                              (dataFolder.empty() ? folder + "/data" : dataFolder) +
                              "' --assets '" + kContent + "/assets' --clock '" + kClock + "'" +
                              " --api-server " + url() + " --asset-server " + url() + " " + options;
        if (!input.empty()) {
            const std::string inputPath = folder + "/input.txt";
            std::ofstream(inputPath) << input;
            command += " < '" + inputPath + "'";
        }
        return collect(command + " 2>&1");
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // A request of another client to the server; the answer, null when the transfer failed.
    json11::Json send(const std::string& api, const json11::Json& data,
                      const std::string& session) const {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post(
            "/debug/api/" + api,
            "param=" +
                json11::Json(json11::Json::object{{"data", data}, {"session_id", session}}).dump(),
            "application/x-www-form-urlencoded");
        std::string error;
        return answer ? json11::Json::parse(answer->body, error) : json11::Json();
    }
    // The session of another client's login.
    std::string logInElsewhere() const {
        return send("login", json11::Json::object{}, "")["result"]["info"]["session_id"]
            .string_value();
    }

    // The server's player draws ten more characters, as an app would.
    void drawTenCharacters() {
        ASSERT_EQ(send("draw_gacha", json11::Json::object{{"id", 1}, {"count", 10}},
                       logInElsewhere())["result_code"]
                      .int_value(),
                  0);
    }

    // Ends the server and starts a new one with the player it starts with, as the next
    // `./dev run` does; the box count the new server's player has, as the sale screen shows it.
    std::string startNewServer() {
        server->stop();
        game_server::AnswerTemplates templates;
        std::string error;
        EXPECT_TRUE(templates.load(kContent + "/server", error)) << error;
        game_server::GameState state(templates, [start = serverStart()] { return start; });
        state.createPlayerWithTutorialDone("ヒロ");
        const std::string box = std::to_string(state.charaCount()) + "/100";
        server = std::make_unique<game_server::GameServer>(std::move(state));
        port = server->start();
        EXPECT_NE(port, 0);
        return box;
    }

    AppRun collect(const std::string& command) {
        AppRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot start " << command;
            return run;
        }
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            const std::string line = buffer;
            run.output += line;
            const std::string reached = "scenario: reached ";
            if (line.compare(0, reached.size(), reached) == 0)
                run.marks.push_back(line.substr(reached.size(), line.size() - reached.size() - 1));
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::unique_ptr<game_server::GameServer> server;
    int port = 0;
    std::string folder;
};

const std::vector<std::string> kLoopMarks = {"boot",   "title",   "home",     "quest choice",
                                             "battle", "results", "back home"};

std::string wholeScenario(const std::string& name) {
    std::ifstream file(kContent + "/scenarios/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string wholeLoop() {
    return wholeScenario("loop.txt");
}

// The milestones a scenario marks, in its order.
std::vector<std::string> marksOf(const std::string& scenario) {
    std::vector<std::string> marks;
    std::istringstream lines(scenario);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, 5, "mark ") == 0)
            marks.push_back(line.substr(start + 5));
    }
    return marks;
}

TEST_F(LoopTest, TheScenarioPlaysTheLoopFromBootBackHome) {
    const AppRun run = play(wholeLoop());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, kLoopMarks) << run.output;
    EXPECT_NE(run.output.find("scenario: completed"), std::string::npos);
    server->withState([](game_server::GameState& state) {
        EXPECT_EQ(state.stamina(), 15) << "one quest of five stamina was started";
        EXPECT_EQ(state.coin(), 1100) << "and its reward paid once";
        return 0;
    });
}

TEST_F(LoopTest, DroppedAndGarbledAnswersAreRetriedAndTheStoredDataStaysWhole) {
    server->faults().add("launch", Fault{FaultKind::Cut});
    server->faults().add("login", Fault{FaultKind::Drop});
    server->faults().add("start_quest", Fault{FaultKind::Garble});
    server->faults().add("get_quest_result", Fault{FaultKind::Drop});
    const AppRun faulty = play(wholeLoop());
    EXPECT_EQ(faulty.exitCode, 0) << faulty.output;
    EXPECT_EQ(faulty.marks, kLoopMarks) << faulty.output;
    EXPECT_NE(faulty.output.find("tapped \"OK\" to retry"), std::string::npos) << faulty.output;

    // A restart reads what the faulty run stored and plays on from it.
    const AppRun again = play(scenarioUpTo("quest choice"));
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.marks, (std::vector<std::string>{"boot", "title", "home", "quest choice"}))
        << again.output;
}

// The first run of `./dev run --new-player`: the tutorial, its battle with the team the server
// gave and paid as its result screen shows, then the loop.
class NewPlayerLoopTest : public LoopTest {
protected:
    bool startsWithTutorial() const override { return true; }
};

TEST_F(NewPlayerLoopTest, TheTutorialBattleTakesTheServersFirstTeam) {
    const AppRun run = play(wholeLoop());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> marks = {"boot", "title", "tutorial", "tutorial battle"};
    marks.insert(marks.end(), kLoopMarks.begin() + 2, kLoopMarks.end());
    EXPECT_EQ(run.marks, marks) << run.output;
    EXPECT_EQ(run.output.find("does not exist"), std::string::npos) << run.output;
    server->withState([](game_server::GameState& state) {
        EXPECT_EQ(state.tutorialStep(), game_server::GameState::kTutorialFinished);
        // 1,000, the tutorial battle's 90 and the loop's quest's 100.
        EXPECT_EQ(state.coin(), 1190);
        return 0;
    });
}

// The tutorial battle's friend cell holds the tutorial's own friend, a character of the sample's
// master data, which the grid names and lists.
TEST_F(NewPlayerLoopTest, TheTutorialBattlesFriendCellHoldsTheTutorialsFriend) {
    const AppRun run = runApp(
        "--interactive --fast --frames 20000",
        "until TitleScene_Title\nwait 30\ntap anywhere\nuntil TutorialScene_InputName\n"
        "type ヒロ\ntap 決定\nuntil TutorialScene_PartnerSelect\ntap 決定\n"
        "until TutorialScene_Terms\ntap 同意する\nuntil TutorialScene_Welcome\ntap skip\n"
        "until BattleScene\nwait 120\nscreen\nlist\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("  cell 0 (leader) "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  cell 7 ナビ: "), std::string::npos) << run.output;
    const size_t listed = run.output.find("\n  cell 7  ");
    ASSERT_NE(listed, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"ナビ\"", listed), run.output.find('"', listed)) << run.output;
}

// Home with its arrival notices closed: where the Chara and Friend tabs are reached from.
std::string upToHomeUnhindered() {
    return scenarioUpTo("home") + "wait 60\ntap? OK\n";
}

// A plain run prints what happens to the player, not the game's trace lines, and says once that
// the pictures of the game's art are drawn as placeholders.
TEST_F(LoopTest, APlainRunKeepsTraceLinesOutAndSaysMissingPicturesOnce) {
    const AppRun run = play(scenarioUpTo("battle"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* trace : {"saveTeamList after", "条件なし", "リクエスト【", "countElement",
                              "AppActivity: isEnable", "ーーーー"}) {
        EXPECT_EQ(run.output.find(trace), std::string::npos) << trace << "\n" << run.output;
    }
    const std::string placeholders = "SpriteFrameCache: ";
    const size_t first = run.output.find(placeholders);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("drawn as placeholders", first), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(placeholders, first + 1), std::string::npos) << run.output;
}

TEST_F(LoopTest, TheTraceLinesShowWhenAskedFor) {
    const AppRun run = runApp("--verbose --fast --frames 20000 --scenario '" +
                              scenarioFile(scenarioUpTo("home")) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("saveTeamList after 1"), std::string::npos) << run.output;
}

// At the prompt the server's absence is the person's to answer: the retry window shows and the
// commands are read, quit among them.
TEST_F(LoopTest, InteractiveWithoutAServerShowsTheRetryWindowAndReadsThePrompt) {
    server->stop();
    const AppRun run = runApp("--interactive --fast --frames 3000", "until リトライ\nscreen\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: completed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the request failed: its window waits for you"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("to retry"), std::string::npos) << run.output;
}

// The tour of every tab reaches each screen it marks and leaves what the player did on the
// server: the gift's coins spent on the evolution, the drawn characters in the box, the new name.
TEST_F(LoopTest, TheTourReachesEveryTabsScreensAndBackToTheTitle) {
    const std::string tour = wholeScenario("tour.txt");
    size_t charasBefore = 0;
    server->withState([&charasBefore](game_server::GameState& state) {
        charasBefore = state.charaCount();
        return 0;
    });
    const AppRun run = play(tour, 60000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario: completed (last mark: back to the title)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.marks, marksOf(tour)) << run.output;
    EXPECT_EQ(run.output.find("nothing took the tap"), std::string::npos) << run.output;
    server->withState([charasBefore](game_server::GameState& state) {
        EXPECT_EQ(state.name(), "ソラ");
        // 1,000 and the gift's 20,000, less 1 for the power-up and 10,000 for the evolution,
        // and 300 for the character sold.
        EXPECT_EQ(state.coin(), 11299);
        // One material of the power-up, the two of the evolution and one sold; ten
        // friend-point draws and one rare.
        EXPECT_EQ(state.charaCount(), charasBefore - 4 + 11);
        return 0;
    });
}

// A message opened in the gift box and removed is gone from the server, not back at the next
// login: the box reads a message without telling the server.
TEST_F(LoopTest, AMessageRemovedFromTheGiftBoxLeavesTheServersBox) {
    size_t giftsBefore = 0;
    server->withState([&giftsBefore](game_server::GameState& state) {
        giftsBefore = state.giftCount();
        return 0;
    });
    // Its delete button takes taps from the second visit on, once the message is read.
    const AppRun run = play(upToHomeUnhindered() +
                            "tap home/gift_box\nuntil MenuState_Home_GiftBox\n"
                            "tap お知らせ\nuntil MenuState_Home_GiftBox_Details\n"
                            "tap-at 48 920\nuntil MenuState_Home_GiftBox\nwait 30\n"
                            "tap お知らせ\nuntil MenuState_Home_GiftBox_Details\n"
                            "tap 削除\ntap はい\nuntil メッセージを削除しました\ntap OK\n"
                            "until MenuState_Home_GiftBox\nmark removed\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.marks.back(), "removed") << run.output;
    server->withState([giftsBefore](game_server::GameState& state) {
        EXPECT_EQ(state.giftCount(), giftsBefore - 1);
        return 0;
    });
}

// Prompt commands from boot to the texts of the sale screen, whose "所持数" gives the box's
// count; duringLogin are those that answer the login's windows after the title's tap.
std::string saleScreenTexts(const std::string& duringLogin = "") {
    return "until TitleScene_Title\nwait 30\ntap-at 100 500\n" + duringLogin +
           "until MenuState_Home\nwait 60\ntap? OK\ntap menu_1\nuntil MenuState_Chara\n"
           "tap キャラ売却\nuntil MenuState_Chara_Sell\ntap? 閉じる\nwait 60\ntexts\nquit\n";
}

// The app's copy of an earlier server's player goes, also when the answer to the first login of
// a new server is lost: its sale screen counts the new server's box, not the old one's.
TEST_F(LoopTest, AServerWhoseFirstLoginAnswerIsLostStillReplacesAnEarlierServersPlayer) {
    // The first server's player has drawn ten more characters, which the app stores.
    drawTenCharacters();
    const AppRun first = play(scenarioUpTo("home"));
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // A new server, with the player it starts with, loses its first login answer.
    const std::string box = startNewServer();
    server->faults().add("login", Fault{FaultKind::Drop});
    const AppRun second = runApp("--interactive --fast --frames 20000",
                                 saleScreenTexts("until 通信エラー\ntap OK\n"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("the request failed: its window waits for you"), std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("  所持数\n  " + box + "\n"), std::string::npos) << second.output;
}

// The tour completed, every mark reached, with one lost answer's request retried once.
void expectTourCompletedAfterOneRetry(const AppRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, marksOf(wholeScenario("tour.txt"))) << run.output;
    const std::string retried = "scenario: the request failed; tapped \"OK\" to retry";
    const size_t first = run.output.find(retried);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(retried, first + 1), std::string::npos) << run.output;
}

// A friend request whose answer is lost: its retry window offers only OK, which the scenario
// taps (not the "はい" of the card behind it), and the tour goes on.
TEST_F(LoopTest, TheTourCompletesWhenAFriendRequestsAnswerIsLost) {
    server->faults().add("send_friend_request", Fault{FaultKind::Drop});
    const AppRun run = play(wholeScenario("tour.txt"), 60000);
    expectTourCompletedAfterOneRetry(run);
    EXPECT_EQ(run.output.find("tapped \"はい\" to retry"), std::string::npos) << run.output;
}

// The tour's first draw, ten for 2,000 of its 2,500 friend points, loses its answer: the resend,
// which the server can no longer pay, gets the lost answer, and the tour goes on with the drawn
// characters, drawn once.
TEST_F(LoopTest, TheTourCompletesWhenItsFirstDrawsAnswerIsLost) {
    server->faults().add("draw_gacha", Fault{FaultKind::Drop});
    size_t charasBefore = 0;
    server->withState([&charasBefore](game_server::GameState& state) {
        charasBefore = state.charaCount();
        return 0;
    });
    expectTourCompletedAfterOneRetry(play(wholeScenario("tour.txt"), 60000));
    server->withState([charasBefore](game_server::GameState& state) {
        EXPECT_EQ(state.charaCount(), charasBefore - 4 + 11);
        return 0;
    });
}

// A server that fails every quest start (as one killed meanwhile does) gets its retries, but the
// step waiting for the battle runs out of time and stops the scenario.
TEST_F(LoopTest, AServerThatNeverAnswersAgainStopsTheScenarioWithinTheStepsTime) {
    server->faults().add("start_quest", Fault{FaultKind::Drop}, 1000000);
    const AppRun run = play(wholeLoop(), 7000);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("tapped \"OK\" to retry"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: stopped at line"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"until BattleScene\" waited 30 s in vain"), std::string::npos)
        << run.output;
}

// A run that ends while a window is open (here home's arrival notice) ends cleanly: the windows
// still queued are let go of with the scene (the sanitizer build reports them as leaked else).
TEST_F(LoopTest, ARunEndingWithAWindowOpenLetsGoOfIt) {
    const AppRun run = play(scenarioUpTo("home") + "wait 60\nmark notice\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("window WindowBase"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenario: completed (last mark: notice)"), std::string::npos)
        << run.output;
}

// Taps straight after a screen change wait until the new screen takes them; the entries of the
// Chara tab's list below its fold are scrolled into view.
TEST_F(LoopTest, TapsWaitForTheScreenAndReachListEntriesBelowTheFold) {
    const AppRun run = play(upToHomeUnhindered() +
                            "tap menu_1\nuntil MenuState_Chara\ntap キャラ図鑑\n"
                            "until MenuState_Chara_PictureBook\nmark book\n"
                            "tap menu_1\nuntil MenuState_Chara\ntap キャラBOX\n"
                            "until MenuState_Chara_Box\nmark box\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, (std::vector<std::string>{"boot", "title", "home", "book", "box"}))
        << run.output;
    EXPECT_NE(run.output.find("scrolled \"キャラ図鑑\" into view"), std::string::npos) << run.output;
}

TEST_F(LoopTest, TypeFillsTheFriendSearchEditBox) {
    // A valid ID typed into the field leads to the result screen.
    const AppRun run = play(upToHomeUnhindered() +
                            "tap menu_4\nuntil MenuState_Friend\ntap? 閉じる\n"
                            "tap フレンド検索\nuntil MenuState_Friend_Search\n"
                            "type 100000002\ntap 検索する\n"
                            "until MenuState_Friend_SearchResult\nmark result\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks.back(), "result") << run.output;
}

// A data folder that takes no writes stops the run at once, saying so, rather than playing on
// and saving nothing.
TEST_F(LoopTest, ADataFolderThatCannotBeWrittenStopsTheRun) {
    struct Case {
        const char* name;
        bool asNobody;
    };
    for (const Case& c : {Case{"a folder where the store's file belongs", false},
                          Case{"a folder its user may not write", true}}) {
        SCOPED_TRACE(c.name);
        const std::string data = folder + "/" + (c.asNobody ? "locked" : "taken");
        std::filesystem::create_directories(data);
        std::string prefix;
        if (c.asNobody) {
            std::filesystem::permissions(data, std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
            std::filesystem::permissions(folder, std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add);
            // Root writes anywhere: the app runs as nobody then, which needs a checkout that
            // others may read.
            if (geteuid() == 0) {
                prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
                if (std::system((prefix + "test -x '" + HOLLOWICK_APP + "' -a -r '" + kContent +
                                 "/assets/localize_ja.txt'")
                                    .c_str()) != 0)
                    GTEST_SKIP() << "nobody cannot run the app from this checkout";
            }
        } else {
            std::filesystem::create_directories(data + "/UserDefault.json");
        }
        const std::string scenarioPath = scenarioFile(wholeLoop());
        const AppRun run =
            collect(prefix + "'" + HOLLOWICK_APP + "' --data '" + data + "' --assets '" + kContent +
                    "/assets' --clock '" + kClock + "' --api-server " + url() +
                    " --fast --scenario '" + scenarioPath + "' 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("cannot be written, so the game could save nothing"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("scenario: completed"), std::string::npos) << run.output;
    }
}

// The loop's steps as prompt commands: without the "when" blocks (the prompt has none), comments
// and blank lines.
std::string asPromptCommands(const std::string& scenario) {
    std::istringstream lines(scenario);
    std::string commands;
    int depth = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string command = line.substr(start);
        if (command.compare(0, 5, "when ") == 0)
            ++depth;
        else if (command == "end")
            --depth;
        else if (depth == 0)
            commands += command + "\n";
    }
    return commands;
}

// The answer to an evolution is lost and its retry is answered as the evolution was: the app
// shows the evolved character, and its box is the server's, also after the next login.
TEST_F(LoopTest, AnEvolutionWhoseAnswerIsLostLeavesTheAppWithTheServersBox) {
    server->faults().add("evolve_character", Fault{FaultKind::Drop});
    const AppRun evolved = runApp(
        "--interactive --fast --frames 30000",
        asPromptCommands(scenarioUpTo("evolution info", "tour.txt")) +
            "tap 進化する\nuntil リトライします\ntap OK\nuntil MenuState_Chara_Evolution_Result\n"
            "mark evolved\nquit\n");
    ASSERT_EQ(evolved.exitCode, 0) << evolved.output;
    ASSERT_NE(evolved.output.find("scenario: reached evolved"), std::string::npos)
        << evolved.output;

    const size_t held =
        server->withState([](game_server::GameState& state) { return state.charaCount(); });
    const AppRun counted = runApp("--interactive --fast --frames 20000", saleScreenTexts());
    EXPECT_EQ(counted.exitCode, 0) << counted.output;
    EXPECT_NE(counted.output.find("  所持数\n  " + std::to_string(held) + "/100\n"),
              std::string::npos)
        << counted.output;
}

// The result screen shows what the server paid for the quest (its coins and experience, not the
// battle's own drops), and the helper the quest was fought with leads on to its owner's page.
TEST_F(LoopTest, TheResultScreenShowsWhatTheServerPaid) {
    const AppRun run = runApp("--interactive --fast --frames 20000",
                              asPromptCommands(scenarioUpTo("results")) +
                                  "wait 30\ntexts\ntap-at 320 300\nuntil MenuState_Result_Guest\n"
                                  "mark helper\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string rewards = "  コイン\n  100\n  経験値\n  30\n";
    EXPECT_NE(run.output.find(rewards), std::string::npos) << run.output;
    // The prompt's lines start with its "> ".
    EXPECT_NE(run.output.find("scenario: reached helper"), std::string::npos) << run.output;
}

// The offer to resume the battle an earlier run left accepted, the battle fought out and its
// result screens passed to home.
const std::string kResumeToHome =
    "mark boot\nuntil FirstScene_ResumeBattle\ntap はい\nuntil BattleScene\nmark resumed\n"
    "fight\nuntil MenuState_Result_Info\nmark results\ntap-at 320 300\n"
    "until MenuState_Result_Guest\ntap いいえ\nuntil MenuState_Home\nmark back home\n";

// From home to the helper list of the first area's second stage, where a guest is chosen.
const std::string kHomeToAGuestHelper =
    "tap home/quest\nuntil MenuState_Home_QuestType\ntap? 閉じる\n"
    "tap メインストーリーを遊ぶ場合はこちら\nuntil MenuState_Home_AreaSelect\ntap はじまりの森\n"
    "until MenuState_Home_StageSelect\ntap ステージ1-2\nuntil MenuState_Home_HelperSelect\n"
    "tap リク\nuntil MenuState_Home_HelperInfo\nmark guest\n";

// The app ends while the loop's battle runs; its next start accepts the offer to resume it,
// fights it out and reaches the result screens, paid once for the quest started before. The
// next stage's helper list offers the guests, as after a login.
TEST_F(LoopTest, ABattleLeftByTheAppIsResumedAndReachesTheResultScreens) {
    const AppRun first = play(scenarioUpTo("battle"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(first.marks.back(), "battle") << first.output;

    const AppRun resumed = play(kResumeToHome + kHomeToAGuestHelper);
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(resumed.marks,
              (std::vector<std::string>{"boot", "resumed", "results", "back home", "guest"}))
        << resumed.output;
    EXPECT_EQ(resumed.output.find("to retry"), std::string::npos) << resumed.output;
    EXPECT_EQ(resumed.output.find("nothing took the tap"), std::string::npos) << resumed.output;
    server->withState([](game_server::GameState& state) {
        EXPECT_EQ(state.stamina(), 15);
        EXPECT_EQ(state.coin(), 1100);
        return 0;
    });
}

// A battle left on one server is resumed on a new one, which pays its result: the resume adds
// the new server's box to the app's copy of the earlier one's, and the next login has the app
// replace that copy with the new server's player.
TEST_F(LoopTest, ABattleResumedOnANewServerLeavesTheNextLoginToReplaceTheEarlierPlayer) {
    drawTenCharacters();
    const AppRun first = play(scenarioUpTo("battle"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(first.marks.back(), "battle") << first.output;

    const std::string box = startNewServer();
    const AppRun resumed = play(kResumeToHome);
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(resumed.marks, (std::vector<std::string>{"boot", "resumed", "results", "back home"}))
        << resumed.output;
    server->withState([](game_server::GameState& state) {
        EXPECT_EQ(state.stamina(), 15) << "the result took the stamina of its stage";
        EXPECT_EQ(state.coin(), 1100);
        return 0;
    });

    const AppRun next = runApp("--interactive --fast --frames 20000", saleScreenTexts());
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("  所持数\n  " + box + "\n"), std::string::npos) << next.output;
}

// A new server whose player has too little stamina for the resumed battle's stage refuses its
// result with the code by which the result screen says the app is out of step and goes home;
// the battle is offered again at the next start.
TEST_F(LoopTest, AResumedBattlesResultTheNewServerRefusesLeadsHome) {
    const AppRun first = play(scenarioUpTo("battle"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(first.marks.back(), "battle") << first.output;

    startNewServer();
    const std::string session = logInElsewhere();
    const json11::Json firstStage = json11::Json::object{{"stage_data_id", 1}};
    while (send("start_quest", firstStage, session)["result_code"].int_value() == 0)
        send("give_up_quest", json11::Json::object{}, session);
    const AppRun resumed = play(
        "mark boot\nuntil FirstScene_ResumeBattle\ntap はい\nuntil BattleScene\n"
        "mark resumed\nfight\nuntil MenuState_Home\nmark home\n");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(resumed.marks, (std::vector<std::string>{"boot", "resumed", "home"}))
        << resumed.output;
    EXPECT_NE(resumed.output.find("window WindowBase: 同期エラー"), std::string::npos)
        << resumed.output;
    server->withState([](game_server::GameState& state) {
        EXPECT_EQ(state.coin(), 1000) << "nothing paid";
        return 0;
    });

    // The game keeps the battle: the next start offers it again, until the player declines.
    const AppRun offered = play(
        "mark boot\nuntil FirstScene_ResumeBattle\nmark offered\ntap いいえ\n"
        "until TitleScene_Title\nmark title\n");
    EXPECT_EQ(offered.marks, (std::vector<std::string>{"boot", "offered", "title"}))
        << offered.output;
    const AppRun declined = play(
        "mark boot\nuntil TitleScene_Title|FirstScene_ResumeBattle\n"
        "when FirstScene_ResumeBattle\n  mark offered\nend\nmark title\n");
    EXPECT_EQ(declined.marks, (std::vector<std::string>{"boot", "title"})) << declined.output;
}

// Each loop's quest pays 30 experience: the fourth reaches rank 2, whose screen the loop passes
// on its way to the result screen.
TEST_F(LoopTest, TheQuestThatRaisesTheRankShowsItsScreenFirst) {
    for (int run = 1; run <= 4; ++run) {
        const AppRun loop = play(wholeLoop());
        ASSERT_EQ(loop.exitCode, 0) << run << "\n" << loop.output;
        ASSERT_EQ(loop.marks, kLoopMarks) << run << "\n" << loop.output;
        EXPECT_EQ(loop.output.find("MenuState_Result_RankUp") != std::string::npos, run == 4)
            << run << "\n" << loop.output;
    }
}

// The loop with a friend's helper in place of the guest's: the result leads to the friend's page.
TEST_F(LoopTest, AFriendsHelperLeadsToTheFriendsPage) {
    std::string scenario = wholeLoop();
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"tap リク\n", "tap ハルト\n"},
             {"until MenuState_Result_Guest\ntap いいえ\n",
              "until MenuState_Result_Friend\ntap OK\n"}}) {
        const size_t at = scenario.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        scenario.replace(at, from.size(), to);
    }
    const AppRun run = play(scenario);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, kLoopMarks) << run.output;
}

// The prompt's list names what each screen offers by what a tap takes: the title's touch to
// start, a greyed button marked and refused (an unread gift's delete), one name per control (the
// quest list's back button, its only unlabelled one), a label of two lines by one of them, and
// the characters of the box, power-up and evolution grids by their names.
TEST_F(LoopTest, TheListNamesWhatEachScreenOffersAsATapTakesIt) {
    const AppRun run = runApp(
        "--interactive --fast --frames 20000",
        "until TitleScene_Title\nwait 30\nlist\ntap anywhere\nuntil MenuState_Home\nwait 60\n"
        "tap? OK\n"
        "tap home/gift_box\nuntil MenuState_Home_GiftBox\ntap はじめまして\n"
        "until MenuState_Home_GiftBox_Details\nwait 30\nlist\ntap 削除\ntap menu_0\n"
        "wait 120\ntap home/quest\nuntil MenuState_Home_QuestType\ntap? 閉じる\n"
        "tap 期間限定ステージはこちら\nuntil MenuState_Home_EventSelect\n"
        "tap MyButton2\nuntil MenuState_Home_QuestType\nwait 30\ntap MyButton2\nwait 120\n"
        "screen\n"
        "tap menu_1\nwait 120\ntap キャラBOX\nuntil MenuState_Chara_Box\nwait 30\nlist\n"
        "tap menu_1\nwait 120\ntap キャラ強化\nuntil MenuState_Chara_PowerUp\ntap? 閉じる\n"
        "wait 30\nlist\n"
        "tap menu_1\nwait 120\ntap キャラ進化\nuntil MenuState_Chara_Evolution\ntap? 閉じる\n"
        "wait 30\nlist\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The rest of the list's line of the entry of that name, the next one listed after from (the
    // first entry stands on the prompt's line).
    const auto entry = [&run](const std::string& name, size_t from) {
        const size_t start = run.output.find("  " + name + " ", from);
        return start == std::string::npos
                   ? std::string()
                   : run.output.substr(start, run.output.find('\n', start) - start);
    };
    EXPECT_NE(entry("anywhere", 0), "") << run.output;
    EXPECT_NE(entry("削除", 0).find("(disabled)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not done: tap 削除 (disabled)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: MenuScene / MenuState_Home_EventSelect\n"),
              std::string::npos)
        << run.output;
    // Each command stands on its prompt's line, as typed at a terminal, also one that prints
    // nothing (a wait).
    EXPECT_NE(run.output.find("> screen\nMenuScene / MenuState_Home\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("> wait 30\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("> > "), std::string::npos) << run.output;
    // The box, then the power-up's and the evolution's grids: the first character in each.
    size_t from = 0;
    for (const char* grid :
         {"MenuState_Chara_Box", "MenuState_Chara_PowerUp", "MenuState_Chara_Evolution"}) {
        from = run.output.find(std::string("screen: MenuScene / ") + grid, from);
        ASSERT_NE(from, std::string::npos) << grid << "\n" << run.output;
        const size_t end = run.output.find("\nscreen: MenuScene / MenuState_Chara\n", from);
        EXPECT_LT(run.output.find("  アカネ ", from), end) << grid << "\n" << run.output;
    }
}

// The menu's own panels are windows to the player: the power-up's confirmation is named with its
// texts and the material cells under it are left out of the list. A name the grid numbers goes
// by none of its characters bare, and the evolution's result goes on at a touch anywhere once its
// details show.
TEST_F(LoopTest, TheMenusOwnPanelsAreWindowsAndEachNameIsOneControls) {
    const AppRun run = runApp(
        "--interactive --fast --frames 30000",
        asPromptCommands(scenarioUpTo("power-up base", "tour.txt")) +
            "tap ColorButton/button\nuntil MenuState_Chara_PowerUp_MaterialSelect\nwait 30\n"
            "tap ハク\ntap ハク#1\nwait 30\ntap OK\nuntil MenuState_Chara_PowerUp_Info\n"
            "tap 強化する\nscreen\nlist\ntap はい\nuntil MenuState_Chara_PowerUp_Result\n"
            "mark powered up\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* said :
         {"not done: tap ハク (2 controls go by that name: ハク#1, ハク#2)",
          "> screen\nMenuScene / MenuState_Chara_PowerUp_Info | window MenuAlertWindow: "
          "強化を実行します。, 本当によろしいですか？, はい, いいえ\n",
          "controls lie under window MenuAlertWindow, which takes their touches)",
          "scenario: reached powered up"})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
    const size_t listed = run.output.find("window MenuAlertWindow: 強化を実行します。");
    EXPECT_EQ(run.output.find("MenuCharaSprite", listed), std::string::npos) << run.output;

    const AppRun evolved =
        runApp("--interactive --fast --frames 30000",
               asPromptCommands(scenarioUpTo("evolution result", "tour.txt")) +
                   "wait 900\nlist\ntap anywhere\nuntil MenuState_Chara_Evolution\nmark back\n"
                   "quit\n");
    EXPECT_EQ(evolved.exitCode, 0) << evolved.output;
    for (const char* said :
         {"  anywhere ", "scenario: tapped \"anywhere\"", "scenario: reached back"})
        EXPECT_NE(evolved.output.find(said), std::string::npos) << said << "\n" << evolved.output;
}

// The menu's own retry window, which stands outside the window queue, offers はい and いいえ
// when a friend search's answer is lost: the tour names it, answers it with its own はい and
// goes on to send the friend request with the card's はい.
class FriendSearchFaultTest : public LoopTest, public testing::WithParamInterface<FaultKind> {};

TEST_P(FriendSearchFaultTest, TheTourAnswersTheMenusRetryWindowAndGoesOn) {
    server->faults().add("search_friend_id", Fault{GetParam()});
    const std::string tour = wholeScenario("tour.txt");
    const AppRun run = play(tour, 60000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, marksOf(tour)) << run.output;
    EXPECT_NE(run.output.find("| window menu_retry_window: 通信に失敗しました"), std::string::npos)
        << run.output;
    const std::string retried = "scenario: the request failed; tapped \"はい\" to retry";
    const size_t first = run.output.find(retried);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(retried, first + 1), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(LostAnswers, FriendSearchFaultTest,
                         testing::Values(FaultKind::Drop, FaultKind::Cut, FaultKind::Garble),
                         [](const testing::TestParamInfo<FaultKind>& info) {
                             return info.param == FaultKind::Drop  ? std::string("Drop")
                                    : info.param == FaultKind::Cut ? std::string("Cut")
                                                                   : std::string("Garble");
                         });

// A quest start whose answer takes 3 s of real time, which a fast run spends as 50 s of game
// time: the battle's step waits for it, as the HTTP client does, and the loop completes.
TEST_F(LoopTest, ASlowAnswerDoesNotUseUpTheStepsTimeInAFastRun) {
    server->faults().add("start_quest", Fault{FaultKind::Delay, 3000});
    const AppRun run = play(wholeLoop());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.marks, kLoopMarks) << run.output;
}

// At the prompt a tap that sends a request comes back once the answer has come: the departure
// for a quest opens the doors, then asks the server, and the next command sees the battle, also
// where the answer takes 3 s of real time, which a fast run would spend as 50 s of game time.
class PromptAfterADepartureTest : public LoopTest, public testing::WithParamInterface<int> {};

TEST_P(PromptAfterADepartureTest, ThePromptAfterATapWaitsForTheRequestItSent) {
    if (GetParam() > 0)
        server->faults().add("start_quest", Fault{FaultKind::Delay, GetParam()});
    std::string commands = asPromptCommands(scenarioUpTo("battle"));
    const std::string departure = "tap 冒険に出発！\n";
    const size_t at = commands.find(departure);
    ASSERT_NE(at, std::string::npos) << commands;
    commands.resize(at + departure.size());
    const AppRun run = runApp("--interactive --fast --frames 20000", commands + "screen\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t tapped = run.output.find("scenario: tapped \"冒険に出発！\"");
    ASSERT_NE(tapped, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> screen\nBattleScene\n", tapped), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(AnswerDelays, PromptAfterADepartureTest, testing::Values(0, 3000),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("AtOnce")
                                                    : "After" + std::to_string(info.param) + "ms";
                         });

// At the prompt the answer to a retry window comes back once the request it sent again has been
// answered: the next command sees what that answer led to, not the window closing.
TEST_F(LoopTest, ThePromptAfterARetryWindowsOKWaitsForTheRequestSentAgain) {
    server->faults().add("login", Fault{FaultKind::Drop});
    const AppRun run =
        runApp("--interactive --fast --frames 20000",
               "until TitleScene_Title\nwait 30\ntap anywhere\nuntil 通信エラー\ntap OK\nscreen\n"
               "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t answered = run.output.find("scenario: tapped \"OK\"\n");
    ASSERT_NE(answered, std::string::npos) << run.output;
    const size_t shown = run.output.find("> screen\n", answered);
    ASSERT_NE(shown, std::string::npos) << run.output;
    const std::string screen = run.output.substr(shown, run.output.find('\n', shown + 9) - shown);
    EXPECT_EQ(screen.find("通信エラー"), std::string::npos) << run.output;
    EXPECT_NE(screen.find("MenuScene / MenuState_Home"), std::string::npos) << run.output;
}

// At the prompt a fight leaves a retry window to the person: the result the battle sends is lost,
// the fight stops at its window, and the person's OK sends it again and leads to the result.
TEST_F(LoopTest, AFightAtThePromptStopsAtARetryWindow) {
    server->faults().add("get_quest_result", Fault{FaultKind::Drop});
    const AppRun run = runApp("--interactive --fast --frames 30000",
                              asPromptCommands(scenarioUpTo("battle")) +
                                  "fight\nscreen\ntap OK\nuntil MenuState_Result_Info\n"
                                  "mark results\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("to retry"), std::string::npos) << run.output;
    const size_t fought = run.output.find("scenario: reached battle\n");
    ASSERT_NE(fought, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the request failed: its window waits for you", fought),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("> screen\nBattleScene | window WindowBase: 通信エラー", fought),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("scenario: reached results"), std::string::npos) << run.output;
}

// The pages the game opens are told, with their address and where they show: the home's
// notices in the app's web view, the help and the official site in the phone's browser.
TEST_F(LoopTest, ThePagesTheGameOpensAreTold) {
    const AppRun run = play(upToHomeUnhindered() +
                            "tap home/notices\nuntil お知らせ\ntap 閉じる\nwait 30\n"
                            "tap menu_button_touch\nuntil MenuState_Menu\ntap 遊び方／ヘルプ\n"
                            "tap その他\nuntil MenuState_Menu_Else\ntap 公式サイト\nwait 30\n"
                            "mark opened\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.marks.back(), "opened") << run.output;
    const struct {
        const char* tapped;
        std::string told;
    } cases[] = {
        {"home/notices",
         "host: the game loaded " + url() + "/web/get_information into the app's web view"},
        {"遊び方／ヘルプ",
         "host: the game opened https://localhost/help/howto.html in the phone's browser"},
        {"公式サイト", "host: the game opened https://localhost/ in the phone's browser"},
    };
    for (const auto& c : cases) {
        const std::string tap = std::string("scenario: tapped \"") + c.tapped + "\"\n";
        EXPECT_NE(run.output.find(tap + c.told + "\n"), std::string::npos) << c.tapped << "\n"
                                                                           << run.output;
    }
}

}  // namespace
