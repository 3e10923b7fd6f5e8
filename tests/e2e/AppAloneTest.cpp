#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The desktop app run by hand, without `./dev run`'s options: without an assets folder the game
// has no text table and no signed data and would show nothing; the app says where it looked
// and ends before it creates the data folder.
TEST(AppAloneTest, WithoutItsAssetsFolderTheAppSaysWhereItLookedAndEnds) {
    char pattern[] = "/tmp/hollowick-alone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const struct {
        const char* name;
        std::string assetsOption;
        std::string lookedIn;
    } cases[] = {
        {"no --assets", "", folder + "/data/assets"},
        {"an --assets folder that is not there", " --assets '" + folder + "/art'",
         folder + "/art"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = std::string("'") + HOLLOWICK_APP + "' --data '" + folder +
                                    "/data' --fast --frames 600" + c.assetsOption + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
        EXPECT_NE(output.find("the assets folder is missing: no folder " + c.lookedIn),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("--assets"), std::string::npos) << output;
        EXPECT_EQ(output.find("RSA:"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(folder + "/data"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
