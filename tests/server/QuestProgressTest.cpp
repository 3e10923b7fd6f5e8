/*
 * Drives a QuestProgress through sequences of steps and checks the state each sequence leaves.
 * Each step is a small function on the quest, so a table row can list its steps in order beside
 * the values expected after the last one. States in between are not checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "json/Json.h"
#include "tools/game-server/QuestProgress.h"

namespace {

using game_server::QuestProgress;
using Phase = QuestProgress::Phase;
using Step = std::function<void(QuestProgress&)>;

const Step kStartFirst = [](QuestProgress& quest) { quest.start(1); };
const Step kStartSecond = [](QuestProgress& quest) { quest.start(2); };
// The JSON object only gives finish() a result to hold; no check here reads it back.
const Step kFinish = [](QuestProgress& quest) { quest.finish(json11::Json::object{{"paid", 1}}); };
const Step kGiveUp = [](QuestProgress& quest) { quest.giveUp(); };
const Step kResume = [](QuestProgress& quest) { quest.resume(); };
// Stage 3 differs from the stages of the two starts, so a started stage of 3 can only come from
// this step.
const Step kTakeResumed = [](QuestProgress& quest) { quest.takeResumedResult(3); };

TEST(QuestProgressTest, AQuestGoesFromItsStartToItsResultOrItsEnd) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Phase phase;
        // 0 in every row whose phase is not Started, so a finished or given-up stage must not
        // linger.
        int startedStage;
        // Not implied by the phase: resume, take, finish, give up, resume ends in
        // ResumedWithoutQuest with false, while resume, give up, resume ends there with true.
        // Taking a result uses up the chance; giving up does not.
        bool mayTakeResumedResult;
    };
    const Case cases[] = {
        {"nothing yet", {}, Phase::None, 0, false},
        {"started", {kStartFirst}, Phase::Started, 1, false},
        {"ended with its result", {kStartFirst, kFinish}, Phase::ResultGiven, 0, false},
        {"another begun after a result",
         {kStartFirst, kFinish, kStartSecond},
         Phase::Started,
         2,
         false},
        {"given up", {kStartFirst, kGiveUp}, Phase::None, 0, false},
        {"resumed while started", {kStartFirst, kResume}, Phase::Started, 1, false},
        {"resumed after its result", {kStartFirst, kFinish, kResume}, Phase::ResultGiven, 0, false},
        {"resumed without a quest", {kResume}, Phase::ResumedWithoutQuest, 0, true},
        {"resumed twice", {kResume, kResume}, Phase::ResumedWithoutQuest, 0, true},
        {"the resumed battle given up", {kResume, kGiveUp}, Phase::None, 0, false},
        {"a quest begun after a resume", {kResume, kStartSecond}, Phase::Started, 2, false},
        {"the resumed battle's result taken", {kResume, kTakeResumed}, Phase::Started, 3, false},
        {"resumed again after one taken",
         {kResume, kTakeResumed, kFinish, kGiveUp, kResume},
         Phase::ResumedWithoutQuest,
         0,
         false},
        {"resumed again after one given up",
         {kResume, kGiveUp, kResume},
         Phase::ResumedWithoutQuest,
         0,
         true},
    };
    for (const Case& c : cases) {
        // A new quest for each row, since a resumed result taken in one would change what later
        // rows may take.
        QuestProgress quest;
        for (const Step& step : c.steps)
            step(quest);
        EXPECT_EQ(quest.phase(), c.phase) << c.what;
        EXPECT_EQ(quest.startedStage(), c.startedStage) << c.what;
        EXPECT_EQ(quest.mayTakeResumedResult(), c.mayTakeResumedResult) << c.what;
    }
}

}  // namespace
