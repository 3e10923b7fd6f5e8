#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kContent = std::string(HOLLOWICK_CONTENT) + "/server";

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game-server executable started with options on a copy of the shipped content, its
// output kept in files of a folder of its own.
class GameServerStartTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hollowick-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        copyContent();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A fresh copy of the shipped content, and no output of an earlier run.
    void copyContent() {
        for (const char* name : {"/content", "/port", "/out", "/err"})
            std::filesystem::remove_all(folder + name);
        std::filesystem::copy(kContent, folder + "/content");
    }
    // Replaces the first `from` of the content file with `to`.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = folder + "/content/" + file;
        std::string text = readFile(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path) << text;
    }

    // Starts the server; its status once it ended, or -1 when it listened (it is ended then).
    int run(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {HOLLOWICK_GAME_SERVER, "--content",
                                              folder + "/content", "--port-file", folder + "/port"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string out = folder + "/out";
        const std::string err = folder + "/err";
        // The child makes no allocation: another thread may hold the allocator's lock.
        const pid_t child = fork();
        if (child == 0) {
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::filesystem::exists(folder + "/port") ||
                std::chrono::steady_clock::now() > end) {
                kill(child, SIGTERM);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    // The first line the server wrote to its error output.
    std::string firstErrorLine() const {
        const std::string text = readFile(folder + "/err");
        return text.substr(0, text.find('\n'));
    }

    std::string folder;
};

TEST_F(GameServerStartTest, TheShippedContentAndARealTimeStartIt) {
    EXPECT_EQ(run({"--time", "2016-02-29 12:00:00"}), -1) << readFile(folder + "/err");
}

// Content dates and a clock that are not real dates in the one form stop the server at its
// start, as a fault rule out of range does, with a line that says which.
TEST_F(GameServerStartTest, WhatDoesNotReadStopsItAtItsStart) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> options;
        const char* line;
    };
    const Case cases[] = {
        {"gacha.json",
         "\"end_date_time\": \"2017-01-19 14:00:00\"",
         "\"end_date_time\": \"2017-01-19 14:00:00 \"",
         {},
         "game-server: gacha.json: offers[0] (id 1): end_date_time \"2017-01-19 14:00:00 \" is "
         "not a real date YYYY-MM-DD HH:MM:SS"},
        {"new_player.json",
         "\"start_date_time\": \"2016-11-01 00:00:00\"",
         "\"start_date_time\": \"2016-11-31 00:00:00\"",
         {},
         "game-server: new_player.json: exchange_info.data[0] (exchange_id 1): start_date_time "
         "\"2016-11-31 00:00:00\" is not a real date YYYY-MM-DD HH:MM:SS"},
        {"new_player.json",
         "\"expires_in\": 2592000",
         "\"expires_in\": \"30 days\"",
         {},
         "game-server: new_player.json: gift_info.data[0] (id 1): expires_in \"30 days\" is not "
         "a whole number of seconds from 0 to 2147483647"},
        {nullptr,
         nullptr,
         nullptr,
         {"--time", "2017-02-29 12:00:00"},
         "game-server: bad time \"2017-02-29 12:00:00\": not a real date YYYY-MM-DD HH:MM:SS"},
        {nullptr,
         nullptr,
         nullptr,
         {"--fault", "login:delay:999999999"},
         "game-server: a fault's MILLISECONDS is a delay from 0 to 60000, the longest the app "
         "waits for an answer: login:delay:999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        copyContent();
        if (c.file != nullptr)
            edit(c.file, c.from, c.to);
        EXPECT_EQ(run(c.options), 64);
        EXPECT_EQ(firstErrorLine(), c.line);
        EXPECT_FALSE(std::filesystem::exists(folder + "/port"));
    }
}

}  // namespace
