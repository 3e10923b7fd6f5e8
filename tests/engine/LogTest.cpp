/*
 * Checks where log lines go and in what form. While a sink is set, each formatted line is handed
 * to it without its trailing newlines; without one, lines go to standard error, each ended by a
 * newline. The sink and the verbose setting are global, so the fixture installs a recording sink
 * before each test and removes it afterwards, and tests that turn verbose on turn it off again.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) {
            // Several threads may log at once, and the vector cannot take unguarded additions from
            // more than one of them.
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    // The sink captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }

    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(LogTest, SinkReceivesFormattedLinesWithoutTrailingNewlines) {
    engine::log("plain");
    engine::log("%s=%d %.2f", "count", 42, 1.5);
    engine::log("ends with newlines\n\n");
    // An empty message still arrives, as an empty line.
    engine::log("%s", "");
    engine::log("リクエスト【%s】", "login");
    EXPECT_EQ(lines, (std::vector<std::string>{"plain", "count=42 1.50", "ends with newlines", "",
                                               "リクエスト【login】"}));
}

TEST_F(LogTest, LongLinesArriveWhole) {
    const std::string text(10000, 'x');
    // With the brackets the line is 10002 characters long and must not be cut or split.
    engine::log("<%s>", text.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "<" + text + ">");
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            for (int index = 0; index < 100; ++index)
                engine::log("thread %d line %d", thread, index);
        });
    }
    // After the joins no thread is logging, so the lines can be read below without the lock.
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(lines.size(), 400u);
    // Searching backwards from position 0 can match just at the start, so this checks that each
    // line begins with "thread ".
    for (const auto& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST_F(LogTest, EmptySinkRestoresStandardError) {
    engine::setLogSink(nullptr);
    testing::internal::CaptureStderr();
    engine::log("to stderr %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr 7\n");
    EXPECT_TRUE(lines.empty());
}

// Lines that dump whole blocks are wanted while a sink listens or when asked for on stderr.
TEST_F(LogTest, VerboseWhileASinkListensOrWhenAskedFor) {
    EXPECT_TRUE(engine::isLogVerbose());
    engine::setLogSink(nullptr);
    EXPECT_FALSE(engine::isLogVerbose());
    engine::setVerboseLog(true);
    EXPECT_TRUE(engine::isLogVerbose());
    engine::setVerboseLog(false);
    EXPECT_FALSE(engine::isLogVerbose());
}

// Trace lines reach a listening sink like any line, stderr only when asked for.
TEST_F(LogTest, TraceLinesReachTheSinkAndStandardErrorOnlyWhenVerbose) {
    engine::logDebug("trace %d", 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"trace 1"}));
    engine::setLogSink(nullptr);
    // Ordinary lines are printed in both rounds; the trace line joins them when verbose is on.
    for (const bool verbose : {false, true}) {
        engine::setVerboseLog(verbose);
        testing::internal::CaptureStderr();
        engine::logDebug("trace %d", 2);
        engine::log("line");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), verbose ? "trace 2\nline\n" : "line\n");
    }
    engine::setVerboseLog(false);
}

}  // namespace
