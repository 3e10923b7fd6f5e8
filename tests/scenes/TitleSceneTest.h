/*
 * Prepares a title scene that a test can open and read back as text. SetUp writes the text table,
 * loads it and registers the digit and dot frames, so a test has to call openTitle after that and
 * look at root or numberRows only once the screen is up. The same frame names serve both ways:
 * SetUp registers pictures under them, and shownNumbers compares the displayed frames with the
 * cached ones to turn pictures back into characters.
 */
#pragma once

#include <cstdio>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/NumberSprite.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/TitleScene.h"
#include "scenes/TitleScene_Title.h"
#include "support/ScreenTest.h"
#include "support/TestFrames.h"

// The title scene as the player meets it: its texts in the text table, digit pictures that can
// be told apart, and the in-process game server.
class TitleSceneTest : public testing_support::ScreenTest {
protected:
    // Two digits, zero padded: 3 gives "ui011602_03.png". The dot's frame is what this format
    // gives for 10, so the two constants must change together.
    static constexpr const char* kDigitFormat = "ui011602_%02d.png";
    static constexpr const char* kDotFrame = "ui011602_10.png";

    void SetUp() override {
        ScreenTest::SetUp();
        writeMaster("localize_ja.txt",
                    "\"ok\" = \"OK\";\n"
                    "\"yes\" = \"はい\";\n"
                    "\"no\" = \"いいえ\";\n"
                    "\"retry_request\" = \"通信に失敗しました<br>リトライします\";\n"
                    "\"title/quit_message\" = \"アプリを終了しますか？\";\n");
        // The table is loaded after the file is written, so that the lookups find these texts.
        vlt::LocalizeString::getInstance()->load();
        // Runs to 10 inclusive: 0 to 9 are the digits and 10 is the dot.
        for (int digit = 0; digit <= 10; ++digit)
            testing_support::addTestSpriteFrame(digitFrame(digit), engine::Size(20, 28),
                                                engine::Size(24, 32));
    }

    // Runs a new title scene and waits until its screen is shown and settled.
    void openTitle() {
        runScene(TitleScene::createScene());
        // A timeout records a fatal failure but ends just this helper; the calling test goes on
        // unless it checks for it.
        ASSERT_TRUE(runUntil(
            [this] {
                // The null checks come first because the last condition calls into the scene. The
                // flag is needed too, since the sub-screen can exist while the change to it is
                // still running.
                TitleScene* scene = sceneBase<TitleScene>();
                return scene != nullptr && localScene<TitleScene_Title>() != nullptr &&
                       !scene->getChangingSceneFlag();
            },
            "the title screen"));
    }
    // Dereferences the scene unchecked, so it may be called only while a title scene is running.
    engine::Node* root() const { return sceneBase<TitleScene>()->getContentRoot(); }

    static void storeAccount(int userID, const std::string& contactCode) {
        EncryptedUserDefault::getInstance().setIntegerForKey("user_id", userID);
        store("contact_code", contactCode);
    }

    // A successful login answer.
    static json11::Json loginAnswer(bool isNewUser, int tutorialStep) {
        return json11::Json::object{
            {"result_code", 0},
            {"server_time", 1480561300},
            {"result", json11::Json::object{
                           {"info", json11::Json::object{{"is_new_user", isNewUser},
                                                         {"cache_clear", false},
                                                         {"session_id", "session-1"}}},
                           {"user_info", json11::Json::object{{"tutorial_step", tutorialStep}}}}}};
    }

    static std::string digitFrame(int digit) {
        char name[32];
        std::snprintf(name, sizeof name, kDigitFormat, digit);
        return name;
    }
    // What a row of numbers reads: its digits and dots, left to right ("1.5.3").
    static std::string shownNumbers(const engine::Node* row) {
        std::string shown;
        // A missing row reads as an empty string, so a comparison fails instead of the test
        // crashing.
        if (row == nullptr)
            return shown;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const engine::Node* child : row->getChildren()) {
            if (auto* number = dynamic_cast<const vlt::NumberSprite*>(child)) {
                const auto& digits = number->getChildren();
                // The children are read from last to first, because the units digit comes first:
                // children 3, 2, 1 read "123". The test before the decrement keeps the unsigned
                // index from wrapping, and an empty number adds nothing.
                for (size_t i = digits.size(); i-- > 0;)
                    shown += digitOf(dynamic_cast<const engine::Sprite*>(digits.at(i)));
            } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
                // A plain sprite counts only when it shows the dot; other pictures in the row are
                // skipped without a trace.
                if (sprite->isFrameDisplayed(frames->getSpriteFrameByName(kDotFrame)))
                    shown += '.';
            }
        }
        return shown;
    }
    // The rows of numbers on the title screen, top left first: the version, then the user ID.
    std::vector<const engine::Node*> numberRows() const {
        std::vector<const engine::Node*> rows;
        // Looks at direct children of the root and keeps their order; nothing is sorted by
        // position.
        for (const engine::Node* child : root()->getChildren()) {
            if (dynamic_cast<const vlt::GroupSprite*>(child) != nullptr)
                rows.push_back(child);
        }
        return rows;
    }

private:
    // Tries the ten digit frames in turn. A null sprite or an unknown picture gives '?', so a
    // wrong digit stays visible in the result instead of shortening it.
    static char digitOf(const engine::Sprite* sprite) {
        for (int digit = 0; digit <= 9; ++digit) {
            if (sprite != nullptr &&
                sprite->isFrameDisplayed(
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                        digitFrame(digit))))
                return static_cast<char>('0' + digit);
        }
        return '?';
    }
};
