#include "scenes/TitleSceneTest.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "tools/scenario-player/ScenarioPlayer.h"

namespace {

// The title screen, which starts at a touch anywhere off its buttons, played from the prompt.
class ScenarioPlayerTitleTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        out = open_memstream(&outText, &outSize);
    }
    void TearDown() override {
        player.reset();
        std::fclose(out);
        std::free(outText);
        TitleSceneTest::TearDown();
    }

    FILE* out = nullptr;
    char* outText = nullptr;
    size_t outSize = 0;
    std::unique_ptr<ScenarioPlayer> player;
};

// The list gives the title's touch to start by a name a tap takes, at a point off its buttons.
TEST_F(ScenarioPlayerTitleTest, TheTouchToStartIsListedAndTapped) {
    openTitle();
    std::istringstream typed("list\ntap anywhere\n");
    player = std::make_unique<ScenarioPlayer>(typed, out);
    ASSERT_TRUE(runUntil(
        [this] {
            player->afterFrame();
            return player->isFinished();
        },
        "the end of the prompt's input"));
    std::fflush(out);
    const std::string output(outText, outSize);
    EXPECT_NE(output.find("\n  anywhere "), std::string::npos) << output;
    EXPECT_NE(output.find("scenario: tapped \"anywhere\""), std::string::npos) << output;
    EXPECT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the login"));
}

}  // namespace
