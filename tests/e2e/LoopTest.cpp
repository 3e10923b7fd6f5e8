#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/game-server/GameServer.h"

namespace {

using game_server::Fault;
using game_server::FaultKind;

const std::string kContent = HOLLOWICK_CONTENT;
constexpr int64_t kServerStart = 1480593600;  // 2016-12-01 12:00 UTC, before the service's end

// The loop scenario up to the line that marks the given milestone.
std::string scenarioUpTo(const std::string& milestone) {
    std::ifstream file(kContent + "/scenarios/loop.txt");
    std::string text;
    for (std::string line; std::getline(file, line);) {
        text += line + "\n";
        if (line == "mark " + milestone)
            return text;
    }
    ADD_FAILURE() << "the loop scenario has no mark " << milestone;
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
        game_server::GameState state(templates, [began] {
            return kServerStart + std::chrono::duration_cast<std::chrono::seconds>(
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

    AppRun play(const std::string& scenario) {
        const std::string scenarioPath = folder + "/scenario.txt";
        std::ofstream(scenarioPath) << scenario;
        const std::string url = "http://127.0.0.1:" + std::to_string(port);
        const std::string command = std::string("'") + HOLLOWICK_APP + "' --data '" + folder +
                                    "/data' --assets '" + kContent +
                                    "/assets' --clock '2016-12-01 12:00:00'" + " --api-server " +
                                    url + " --asset-server " + url +
                                    " --fast --frames 40000 --scenario '" + scenarioPath + "' 2>&1";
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

std::string wholeLoop() {
    std::ifstream file(kContent + "/scenarios/loop.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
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
// gave, then the loop.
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
}

}  // namespace
