#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kContent = HOLLOWICK_CONTENT;

// `./dev run`'s logic (run_app of the dev script) with stand-ins for the app and the game server
// written as scripts: each writes the arguments it got, one a line, to a file of the folder.
class DevRunTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hollowick-dev-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The app answers the options that only print (--show-settings, --help, -h) as the real one
    // does, and runs for a moment otherwise before it ends with status.
    void writeApp(int status) {
        const std::string printing = "*\" --show-settings \"* | *\" --help \"* | *\" -h \"*";
        writeScript("app", "case \" $* \" in " + printing + ") exec '" +
                               std::string(HOLLOWICK_APP) + "' \"$@\" ;; esac\n" + record("app") +
                               "sleep 0.3\nexit " + std::to_string(status) + "\n");
    }
    // The server writes its port to the file of --port-file, then ends at once or stays until
    // it is ended.
    void writeServer(bool staysUp) {
        writeScript("server", record("server") +
                                  "while [ \"$1\" != --port-file ]; do shift; done\n"
                                  "echo 1 > \"$2\"\n" +
                                  (staysUp ? "exec sleep 30\n" : "exit 0\n"));
    }

    // run_app with these options; its status.
    int runApp(const std::string& options) {
        const std::string command = "bash -c 'source \"" + kContent + "/../dev\" && run_app \"" +
                                    folder + "/app\" \"" + folder + "/server\" " + options +
                                    "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot start " << command;
            return -1;
        }
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The arguments the stand-in of name got; empty when it did not run.
    std::vector<std::string> argumentsOf(const std::string& name) const {
        std::ifstream file(folder + "/" + name + ".args");
        std::vector<std::string> arguments;
        for (std::string line; std::getline(file, line);)
            arguments.push_back(line);
        return arguments;
    }

    // The value after option in the arguments of name; "" when it is not among them.
    std::string valueOf(const std::string& name, const std::string& option) const {
        const std::vector<std::string> arguments = argumentsOf(name);
        for (size_t i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments[i] == option)
                return arguments[i + 1];
        }
        return "";
    }

    std::string writeSettings(const std::string& json) const {
        const std::string path = folder + "/settings.json";
        std::ofstream(path) << json;
        return path;
    }

    std::string folder;
    std::string output;

private:
    std::string record(const std::string& name) const {
        return "printf '%s\\n' \"$@\" > '" + folder + "/" + name + ".args'\n";
    }
    void writeScript(const std::string& name, const std::string& body) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
};

// The run's status is the app's, also when the server has ended before the app (the server's
// end must not turn it into a failure of the script).
TEST_F(DevRunTest, TheRunEndsWithTheAppsStatus) {
    for (const bool staysUp : {false, true}) {
        for (const int status : {0, 3}) {
            SCOPED_TRACE(std::string(staysUp ? "server up" : "server gone") + ", app " +
                         std::to_string(status));
            writeApp(status);
            writeServer(staysUp);
            output.clear();
            EXPECT_EQ(runApp(""), status) << output;
            EXPECT_EQ(valueOf("app", "--api-server"), "http://127.0.0.1:1") << output;
        }
    }
}

// The run's own folders, clock, scenario and servers fill in only what the settings file and the
// options leave out; the server starts at the app's clock, and none starts for a server given.
TEST_F(DevRunTest, TheSettingsFilesValuesHold) {
    const std::string url = "http://127.0.0.1:1";
    const std::string own = "2016-12-01 12:00:00";
    struct Case {
        const char* name;
        std::string settings;
        std::string options;
        std::string apiServer;  // what the app is told on its command line; "" for nothing
        std::string assetServer;
        std::string serverTime;  // "" when no server starts
    } cases[] = {
        {"nothing given", "", "", url, url, own},
        {"a file's clock, scenario and CDN",
         R"({"clock": "2016-12-24 18:00:00", "scenario": "walk.txt", "asset_server_url": "http://cdn.test"})",
         "", url, "", "2016-12-24 18:00:00"},
        {"a file's server", R"({"api_server_url": "http://api.test", "data_folder": "here"})", "",
         "", "", ""},
        {"an option's clock", "", "--clock \"2017-01-02 03:04:05\"", url, url,
         "2017-01-02 03:04:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder + "/app.args");
        std::filesystem::remove(folder + "/server.args");
        writeApp(0);
        writeServer(false);
        std::string options = c.options;
        if (!c.settings.empty())
            options += " --settings \"" + writeSettings(c.settings) + "\"";
        output.clear();
        ASSERT_EQ(runApp(options), 0) << output;
        EXPECT_EQ(valueOf("app", "--api-server"), c.apiServer) << output;
        EXPECT_EQ(valueOf("app", "--asset-server"), c.assetServer) << output;
        EXPECT_EQ(valueOf("server", "--time"), c.serverTime) << output;
        // The run's own values reach the app as a settings file read before the user's.
        EXPECT_EQ(valueOf("app", "--clock"), c.options.empty() ? "" : c.serverTime);
        for (const char* option : {"--scenario", "--data", "--assets"})
            EXPECT_EQ(valueOf("app", option), "") << option;
        ASSERT_FALSE(argumentsOf("app").empty()) << output;
        EXPECT_EQ(argumentsOf("app").front(), "--settings") << output;
    }
}

// A settings file the app refuses ends the run with the app's reason, before any server starts.
TEST_F(DevRunTest, ARefusedSettingsFileEndsTheRunBeforeAServerStarts) {
    writeApp(0);
    writeServer(false);
    EXPECT_EQ(runApp("--settings \"" + writeSettings(R"({"clok": "2016-12-24 18:00:00"})") + "\""),
              64);
    EXPECT_NE(output.find("unknown setting \"clok\""), std::string::npos) << output;
    EXPECT_TRUE(argumentsOf("server").empty());
    EXPECT_TRUE(argumentsOf("app").empty());
}

// An option that only prints (the app's options, its settings) starts no server: the run ends
// with what the app prints and its status.
TEST_F(DevRunTest, AnOptionThatOnlyPrintsStartsNoServer) {
    struct Case {
        std::string options;
        std::string printed;
    } cases[] = {
        {"--help", "usage: hollowick"},
        {"-h", "usage: hollowick"},
        {"--new-player --help", "usage: hollowick"},
        {"--show-settings", "clock=2016-12-01 12:00:00\n"},
        {"--clock \"2017-01-02 03:04:05\" --show-settings", "clock=2017-01-02 03:04:05\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        writeApp(0);
        writeServer(false);
        output.clear();
        EXPECT_EQ(runApp(c.options), 0) << output;
        EXPECT_NE(output.find(c.printed), std::string::npos) << output;
        EXPECT_TRUE(argumentsOf("server").empty()) << output;
        EXPECT_TRUE(argumentsOf("app").empty()) << output;
    }
}

// The server's player has played the tutorial unless --new-player asks for a first run, which is
// the script's option, not the app's.
TEST_F(DevRunTest, NewPlayerStartsTheServersPlayerWithTheTutorial) {
    for (const bool newPlayer : {false, true}) {
        SCOPED_TRACE(newPlayer ? "--new-player" : "as played");
        writeApp(0);
        writeServer(false);
        output.clear();
        ASSERT_EQ(runApp(newPlayer ? "--new-player" : ""), 0) << output;
        EXPECT_EQ(valueOf("server", "--player"), newPlayer ? "" : "ヒロ") << output;
        const std::vector<std::string> app = argumentsOf("app");
        EXPECT_EQ(std::find(app.begin(), app.end(), "--new-player"), app.end());
    }
}

}  // namespace
