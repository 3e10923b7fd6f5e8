#include "tools/scenario-player/ScenarioPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/network/HttpClient.h"
#include "tools/scenario-player/BattleProbe.h"
#include "tools/scenario-player/ScreenProbe.h"
#include "tools/scenario-player/TerminalColumns.h"

namespace {

// The width of the list's name column, in a terminal's columns.
constexpr size_t kListNameColumns = 28;

// What the game's retry windows say: the server did not answer and the request goes again.
bool offersRetry(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.find("リトライ") != std::string::npos)
            return true;
    }
    return false;
}

// Whether the screen shows one of the alternatives between '|': the scene's, sub-screen's, menu
// screen's or window's name whole ("NAME*": a name that begins with NAME), or a part of one of the
// window's texts.
bool showsAnyOf(const std::string& alternatives) {
    const std::string names[] = {screen_probe::sceneName(), screen_probe::subScreenName(),
                                 screen_probe::menuScreenName(), screen_probe::windowName()};
    const std::vector<std::string> texts = screen_probe::windowTexts();
    std::istringstream parts(alternatives);
    for (std::string one; std::getline(parts, one, '|');) {
        const bool family = !one.empty() && one.back() == '*';
        if (family)
            one.pop_back();
        if (one.empty())
            continue;
        for (const std::string& name : names) {
            if (family ? name.compare(0, one.size(), one) == 0 : name == one)
                return true;
        }
        for (const std::string& text : texts) {
            if (text.find(one) != std::string::npos)
                return true;
        }
    }
    return false;
}

// What the prompt says of a window that offers to retry a request: it is the person's.
const char kRetryWindowWaits[] =
    "the request failed: its window waits for you (tap はい or OK to send it again)";

bool readNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return true;
}

bool readPoint(const std::string& text, float& x, float& y) {
    std::istringstream in(text);
    std::string rest;
    return static_cast<bool>(in >> x >> y) && !(in >> rest);
}

// The step as it was written: its command, and its argument after a blank when it has one.
std::string stepText(const ScenarioPlayer::Step& step) {
    return step.argument.empty() ? step.command : step.command + " " + step.argument;
}

enum class Argument { Text, Frames, Point, Cells, None };

const std::map<std::string, Argument> kArguments = {
    {"tap", Argument::Text},     {"tap?", Argument::Text},   {"type", Argument::Text},
    {"until", Argument::Text},   {"when", Argument::Text},   {"mark", Argument::Text},
    {"tap-at", Argument::Point}, {"wait", Argument::Frames}, {"end", Argument::None},
    {"trace", Argument::Cells},  {"fight", Argument::None},
};

// Grid cells 0 to 8, one or more, separated by blanks.
bool readCells(const std::string& text, std::vector<int>& cells) {
    std::istringstream in(text);
    cells.clear();
    for (std::string word; in >> word;) {
        if (word.size() != 1 || word[0] < '0' || word[0] > '8')
            return false;
        cells.push_back(word[0] - '0');
    }
    return !cells.empty();
}

const char kHelp[] =
    "commands (game time runs only while one of them waits or taps, and until what it set\n"
    "off has come to rest, the answers it asked the server for among it):\n"
    "  list                what can be tapped, with where on the screen\n"
    "  texts               the screen's texts (and a battle's state)\n"
    "  screen              the scene, sub-screen, menu screen and window shown; in a battle\n"
    "                      the party's HP, the enemies' HP and turns, the cells' cursors\n"
    "  tap NAME|TEXT       tap what is named or shows that text, once it can take the tap\n"
    "                      (scrolled into view first when it lies outside its list)\n"
    "  tap? NAME|TEXT      the same, passed over when it does not come within three seconds\n"
    "  tap-at X Y          tap a point of the screen (x to the right, y up from the bottom left)\n"
    "  type TEXT           type into the text field or edit box on screen, in place of what\n"
    "                      it holds, and press return\n"
    "  trace CELL CELL...  trace a route over the battle's grid (cells 0 to 8, row by row),\n"
    "                      from the leader or a friend's helper where the cursors point;\n"
    "                      one cell is a tap on it (its stock skill); screen shows the cursors\n"
    "  fight               trace the longest routes until the battle ends (a window that\n"
    "                      offers a retry stops it: that one is yours)\n"
    "  wait N              let N frames run (60 a second)\n"
    "  until NAME|TEXT     let frames run until the screen shows one of them: a screen's or\n"
    "                      window's name whole (NAME* any name that begins so), or a part\n"
    "                      of a text of the window\n"
    "  mark NAME           a milestone\n"
    "  help                this list\n"
    "  quit                end the app\n";

bool isOnScreen(float x, float y) {
    return screen_probe::isOnScreen(engine::Vec2(x, y));
}

std::string offScreenReason(const std::string& point) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    std::ostringstream text;
    text << "tap-at " << point << ": outside the screen, which runs from 0 0 to " << size.width
         << " " << size.height;
    return text.str();
}

}  // namespace

bool ScenarioPlayer::readStep(const std::string& line, Step& step, std::string& error) {
    const size_t start = line.find_first_not_of(" \t");
    const size_t space = line.find(' ', start);
    step.command =
        line.substr(start, space == std::string::npos ? std::string::npos : space - start);
    const size_t argumentStart =
        space == std::string::npos ? std::string::npos : line.find_first_not_of(' ', space);
    step.argument = argumentStart == std::string::npos ? "" : line.substr(argumentStart);
    const auto argument = kArguments.find(step.command);
    if (argument == kArguments.end()) {
        error = "unknown command \"" + step.command + "\"";
        return false;
    }
    int frames = 0;
    float x = 0, y = 0;
    std::vector<int> cells;
    const bool argumentReads =
        argument->second == Argument::Frames  ? readNumber(step.argument, frames)
        : argument->second == Argument::Point ? readPoint(step.argument, x, y)
        : argument->second == Argument::Cells ? readCells(step.argument, cells)
        : argument->second == Argument::None  ? step.argument.empty()
                                              : !step.argument.empty();
    if (!argumentReads) {
        error = step.command + ": " +
                (argument->second == Argument::None ? "takes no argument"
                 : step.argument.empty()            ? "missing argument"
                                                    : "bad argument \"" + step.argument + "\"");
        return false;
    }
    return true;
}

bool ScenarioPlayer::parse(const std::string& text, std::vector<Step>& steps, std::string& error) {
    steps.clear();
    std::istringstream lines(text);
    int number = 0;
    int openBlocks = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        Step step;
        step.line = number;
        std::string reason;
        if (!readStep(line, step, reason)) {
            error = "line " + std::to_string(number) + ": " + reason + ": " + line;
            return false;
        }
        if (step.command == "when")
            ++openBlocks;
        if (step.command == "end" && --openBlocks < 0) {
            error = "line " + std::to_string(number) + ": end without when";
            return false;
        }
        steps.push_back(step);
    }
    if (openBlocks != 0) {
        error = "a when has no end";
        return false;
    }
    return true;
}

ScenarioPlayer::ScenarioPlayer(std::vector<Step> steps, std::FILE* out)
    : mSteps(std::move(steps)), mOut(out) {}

ScenarioPlayer::ScenarioPlayer(std::istream& input, std::FILE* out, Echo echo)
    : mInput(&input), mOut(out), mEcho(echo) {
    std::fprintf(mOut, "%s", kHelp);
}

void ScenarioPlayer::afterFrame() {
    mWaitedForInput = false;
    if (mFinished)
        return;
    const auto now = std::chrono::steady_clock::now();
    const auto sinceLastFrame = now - mLastFrameAt;
    mLastFrameAt = now;
    const std::string shown = screen_probe::describe();
    if (shown == mShown) {
        ++mSteadyFrames;
    } else {
        mSteadyFrames = 0;
        mShown = shown;
        std::fprintf(mOut, "screen: %s\n", shown.c_str());
        if (mInput != nullptr && showsRetryWindow())
            std::fprintf(mOut, "%s\n", kRetryWindowWaits);
        std::fflush(mOut);
    }
    noteRequestInFlight();
    // At rest: the screen stayed the same and nothing was on its way (an answer, an effect, the
    // battle's attack and turn). What a command sets off may leave a frame between one and the
    // next (an effect ends, the request it leads to goes at the next frame), so the prompt asks
    // for a stretch of them.
    if (mInput != nullptr)
        mFramesAtRest = screen_probe::isSettling() || screen_probe::playsEffect() ||
                                screen_probe::battlePlaysOn() || screen_probe::blocksTouches()
                            ? 0
                            : std::min(mFramesAtRest + 1, mSteadyFrames);
    // At the prompt the retry is the person's; a scenario retries as a player would, and the
    // step's time runs on meanwhile, so that a server that never comes back stops it.
    if (mInput == nullptr && acknowledgeRetryWindow()) {
        // A wait counts these frames too: they pass on the game's clock like any other.
        if (mNext < mSteps.size() && mSteps[mNext].command == "wait")
            ++mFramesInStep;
        else if (mNext < mSteps.size())
            countStepFrame(mSteps[mNext]);
        return;
    }
    if (mNext >= mSteps.size()) {
        if (mInput == nullptr) {
            complete();
            return;
        }
        // The answers under way come first, and what the last command set off comes to rest
        // (the screen it changed, an effect playing to its end, the answers it asked the server
        // for, the request a retry window's button sent again, a route's attack), and with them
        // the server's lines on a shared terminal: the prompt then stands below them. A retry
        // window that stands is the person's to answer, and a server that does not answer
        // holds the prompt only a while.
        const bool restless = screen_probe::isSettling() ||
                              (mActedOnTheGame && mFramesAtRest < kSteadyFramesBeforeTap);
        if (restless && !retryWindowWaits() && !promptHeldLongEnough(sinceLastFrame))
            return;
        mPromptHeld = std::chrono::duration<double>(0);
        mActedOnTheGame = false;
        readCommand();
        mLastFrameAt = std::chrono::steady_clock::now();
        return;
    }
    const Step& step = mSteps[mNext];
    mRefused = false;
    if (runStep(step)) {
        // What a tap sets off (a window closing, a screen changing) may not show at once.
        const bool touched = step.command.compare(0, 3, "tap") == 0 || step.command == "type" ||
                             step.command == "trace";
        if (touched)
            mSteadyFrames = 0;
        mActedOnTheGame = !mRefused && (touched || step.command == "fight");
        ++mNext;
        mFramesInStep = 0;
        mWhyNot.clear();
        return;
    }
    if (!mFinished)
        countStepFrame(step);
}

void ScenarioPlayer::noteRequestInFlight() {
    const std::string request = showsRetryWindow() ? "" : screen_probe::requestInFlight();
    if (!request.empty() && request != mRequestInFlight)
        mRequestSentAt = std::chrono::steady_clock::now();
    mRequestInFlight = request;
}

bool ScenarioPlayer::promptHeldLongEnough(std::chrono::steady_clock::duration sinceLastFrame) {
    const std::chrono::duration<double> frame(1.0 / 60);
    mPromptHeld += waitsForTheServer() ? std::chrono::duration<double>(sinceLastFrame) : frame;
    // A battle's turn (a long route's attack, the enemies' and the next wave) and what a screen
    // plays out under its touch blocker (the gacha's draw) take longer than anything else a
    // command sets off, and always end.
    const int limit = screen_probe::battlePlaysOn() || screen_probe::blocksTouches()
                          ? kStepTimeoutFrames
                          : kPromptHoldFrames;
    return mPromptHeld >= frame * limit;
}

bool ScenarioPlayer::retryWindowWaits() const {
    return showsRetryWindow() && !screen_probe::isWindowMoving();
}

bool ScenarioPlayer::waitsForTheServer() const {
    // The HTTP client's limit is one of real time, which a fast run's game time outruns.
    const std::chrono::seconds limit(
        engine::network::HttpClient::getInstance()->getTimeoutForRead());
    return !mRequestInFlight.empty() && std::chrono::steady_clock::now() - mRequestSentAt <= limit;
}

void ScenarioPlayer::countStepFrame(const Step& step) {
    if (step.command == "wait" || waitsForTheServer())
        return;
    const bool optional = step.command == "tap?";
    const int limit = optional                  ? kOptionalTimeoutFrames
                      : step.command == "fight" ? kFightTimeoutFrames
                                                : kStepTimeoutFrames;
    if (++mFramesInStep < limit)
        return;
    // A scenario's stop line ends with the screen anyway.
    if (step.command == "until" && mInput != nullptr)
        mWhyNot = "the screen shows " + screen_probe::describe();
    const std::string because = mWhyNot.empty() ? "" : " (" + mWhyNot + ")";
    if (mInput != nullptr)
        std::fprintf(mOut, "not done: %s%s\n", stepText(step).c_str(), because.c_str());
    if (optional || mInput != nullptr) {
        ++mNext;
        mFramesInStep = 0;
        mWhyNot.clear();
        return;
    }
    // A battle that would not go on is told as the prompt's screen tells it.
    if ((step.command == "fight" || step.command == "trace") && screen_probe::battleRuns())
        printBattleState();
    stop("line " + std::to_string(step.line) + " \"" + stepText(step) + "\" waited " +
         std::to_string(limit / 60) + " s in vain" + because);
}

bool ScenarioPlayer::showsRetryWindow() const {
    return !screen_probe::windowName().empty() && offersRetry(screen_probe::windowTexts());
}

bool ScenarioPlayer::acknowledgeRetryWindow() {
    if (!showsRetryWindow())
        return false;
    // Like any tap, once the window has opened.
    if (mSteadyFrames < kSteadyFramesBeforeTap)
        return true;
    // The window's own yes or ok sends the request again (not a button of the screen behind).
    for (const std::string& label : {std::string("はい"), std::string("OK")}) {
        engine::Node* button = screen_probe::findInShownWindow(label);
        std::string why;
        if (button != nullptr && screen_probe::tapNode(button, why)) {
            mSteadyFrames = 0;
            std::fprintf(mOut, "scenario: the request failed; tapped \"%s\" to retry\n",
                         label.c_str());
            return true;
        }
    }
    // Not tappable yet (the window is still opening): try again next frame.
    return true;
}

bool ScenarioPlayer::runStep(const Step& step) {
    if (step.command == "mark") {
        mLastMark = step.argument;
        std::fprintf(mOut, "scenario: reached %s\n", step.argument.c_str());
        return true;
    }
    if (step.command == "wait") {
        int frames = 0;
        readNumber(step.argument, frames);
        return ++mFramesInStep >= frames;
    }
    if (step.command == "until")
        return showsAnyOf(step.argument);
    if (step.command == "end")
        return true;
    if (step.command == "when") {
        if (!showsAnyOf(step.argument))
            skipBlock();
        return true;
    }
    if (step.command == "tap-at") {
        float x = 0, y = 0;
        readPoint(step.argument, x, y);
        if (!isOnScreen(x, y)) {
            stop("line " + std::to_string(step.line) + " \"" + offScreenReason(step.argument) +
                 "\"");
            return false;
        }
    }
    // Screens and windows open with animations and take no taps until they are up: a tap waits
    // until the screen has stayed the same for a moment.
    const bool taps = step.command == "tap-at" || step.command == "tap" || step.command == "tap?" ||
                      step.command == "type";
    if (taps && (mSteadyFrames < kSteadyFramesBeforeTap || screen_probe::isWindowMoving()))
        return false;
    if (step.command == "tap-at") {
        float x = 0, y = 0;
        readPoint(step.argument, x, y);
        const std::string taker = screen_probe::tapPoint(engine::Vec2(x, y));
        if (taker.empty())
            std::fprintf(mOut, "scenario: nothing took the tap at %s\n", step.argument.c_str());
        return true;
    }
    if (step.command == "type") {
        std::string held;
        if (!screen_probe::typeText(step.argument, held, mWhyNot))
            return false;
        // A field may keep fewer characters than were typed (a name of ten at most).
        if (held == step.argument)
            std::fprintf(mOut, "scenario: typed \"%s\"\n", step.argument.c_str());
        else
            std::fprintf(mOut, "scenario: typed \"%s\"; the field holds \"%s\"\n",
                         step.argument.c_str(), held.c_str());
        return true;
    }
    if (step.command == "fight") {
        // Done once the battle has given way to another scene.
        if (!screen_probe::battleRuns()) {
            if (mInput != nullptr && mFramesInStep == 0)
                return refuse(step, "no battle runs");
            return true;
        }
        // At the prompt a window that offers to retry a request is the person's: the fight
        // stops at it, and says so when it stood there before the fight.
        if (mInput != nullptr && showsRetryWindow())
            return mFramesInStep == 0 ? refuse(step, kRetryWindowWaits) : true;
        // The battle's notices (tips, a cleared stage) close with their own button, not with a
        // control of the screen behind them.
        if (!screen_probe::windowName().empty()) {
            for (const char* label : {"OK", "閉じる", "戻る"}) {
                std::string why;
                if (engine::Node* button = screen_probe::findInShownWindow(label);
                    button != nullptr && screen_probe::tapNode(button, why)) {
                    mSteadyFrames = 0;
                    break;
                }
            }
            return false;
        }
        // Between routes the battle plays its attacks and turns.
        if (!screen_probe::battleWaitsForRoute())
            return false;
        // A route of one cell would be a tap, which opens the character's stock skill.
        if (screen_probe::traceLongestRoute().size() >= 2) {
            mSteadyFrames = 0;
            mWhyNot.clear();
            // A battle that took the route goes on: the fight's time is that of a battle that
            // stands still, not of a long one.
            if (!screen_probe::battleWaitsForRoute())
                mFramesInStep = 0;
        } else {
            mWhyNot = "no route of two cells or more starts at the leader or a friend's helper";
        }
        return false;
    }
    if (step.command == "trace") {
        std::vector<int> cells;
        readCells(step.argument, cells);
        return runTrace(step, cells);
    }
    // tap and tap?: the thing may not be up yet, lie outside its list's window, or not take
    // touches yet (a window opening, a screen still coming in).
    screen_probe::Tappable entry;
    if (!screen_probe::findTappable(step.argument, entry, mWhyNot)) {
        // At the prompt a screen that has come to rest will not show it by waiting.
        if (mInput != nullptr && !screen_probe::isSettling())
            return refuse(step, mWhyNot);
        return false;
    }
    // A tap on a character of the battle's grid is a route of that one cell.
    if (entry.kind == screen_probe::Tappable::Kind::BattleCell)
        return runTrace(step, {entry.cell});
    if (screen_probe::scrollIntoView(entry.node)) {
        std::fprintf(mOut, "scenario: scrolled \"%s\" into view\n", step.argument.c_str());
        mSteadyFrames = 0;
        return false;
    }
    if (!screen_probe::tap(entry, mWhyNot)) {
        // At the prompt what stays untappable a second on a screen at rest stays so.
        if (mInput != nullptr && !screen_probe::isSettling() &&
            mFramesInStep >= kPromptTapPatienceFrames)
            return refuse(step, mWhyNot);
        return false;
    }
    std::fprintf(mOut, "scenario: tapped \"%s\"\n", step.argument.c_str());
    return true;
}

bool ScenarioPlayer::runTrace(const Step& step, const std::vector<int>& cells) {
    const bool battle = screen_probe::battleRuns();
    if (!battle && mInput != nullptr)
        return refuse(step, "no battle runs");
    // The battle takes a route between its attacks and windows; at the prompt a window is
    // the person's to close.
    const std::string window = screen_probe::windowName();
    if (battle && !window.empty() && mInput != nullptr &&
        mSteadyFrames >= kSteadyFramesBeforeTap)
        return refuse(step, "the window " + window + " is open: close it first");
    if (!screen_probe::battleWaitsForRoute()) {
        mWhyNot = battle ? "the battle takes no route now" : "no battle runs";
        return false;
    }
    std::string refused;
    if (!screen_probe::traceRoute(cells, &refused))
        return refuse(step, refused);
    std::string traced;
    for (const int cell : cells)
        traced += (traced.empty() ? "" : " ") + std::to_string(cell);
    std::fprintf(mOut, "scenario: traced %s\n", traced.c_str());
    return true;
}

bool ScenarioPlayer::refuse(const Step& step, const std::string& why) {
    if (mInput == nullptr) {
        stop("line " + std::to_string(step.line) + " \"" + stepText(step) + "\": " + why);
        return false;
    }
    std::fprintf(mOut, "not done: %s (%s)\n", stepText(step).c_str(), why.c_str());
    mRefused = true;
    return true;
}

void ScenarioPlayer::skipBlock() {
    // mNext is the when itself; its step counter moves past the matching end.
    int depth = 0;
    for (size_t i = mNext + 1; i < mSteps.size(); ++i) {
        if (mSteps[i].command == "when")
            ++depth;
        else if (mSteps[i].command == "end" && depth-- == 0) {
            mNext = i;
            return;
        }
    }
    mNext = mSteps.size() - 1;
}

void ScenarioPlayer::stop(const std::string& why) {
    mFinished = true;
    mOutcome = "stopped at " + why + " (last mark: " + (mLastMark.empty() ? "none" : mLastMark) +
               "; screen: " + mShown + ")";
    std::fprintf(mOut, "scenario: %s\n", mOutcome.c_str());
    std::fflush(mOut);
}

void ScenarioPlayer::complete() {
    mFinished = true;
    mCompleted = true;
    mOutcome =
        "completed (last mark: " + (mLastMark.empty() ? std::string("none") : mLastMark) + ")";
    std::fprintf(mOut, "scenario: %s\n", mOutcome.c_str());
    std::fflush(mOut);
}

void ScenarioPlayer::printBattleState() {
    const std::vector<std::string> lines = screen_probe::battleState();
    for (size_t i = 0; i < lines.size(); ++i)
        std::fprintf(mOut, "%s%s\n", i == 0 ? "battle: " : "  ", lines[i].c_str());
}

void ScenarioPlayer::readCommand() {
    mWaitedForInput = true;
    std::fprintf(mOut, "> ");
    std::fflush(mOut);
    std::string line;
    if (!std::getline(*mInput, line)) {
        // Input from a pipe or a file brings no line break of its own after the last prompt.
        if (mEcho == Echo::On)
            std::fprintf(mOut, "\n");
        complete();
        return;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // What a terminal would have shown as it was typed, so that each command stands on its
    // prompt's line, also one that prints nothing.
    if (mEcho == Echo::On) {
        std::fprintf(mOut, "%s\n", line.c_str());
        std::fflush(mOut);
    }
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return;
    const size_t space = line.find(' ', start);
    const std::string command =
        line.substr(start, space == std::string::npos ? space : space - start);
    runPromptCommand(command, line.substr(start));
}

void ScenarioPlayer::runPromptCommand(const std::string& command, const std::string& line) {
    if (command == "quit") {
        complete();
    } else if (command == "help") {
        std::fprintf(mOut, "%s", kHelp);
    } else if (command == "screen") {
        std::fprintf(mOut, "%s\n", screen_probe::describe().c_str());
        printBattleState();
    } else if (command == "list") {
        if (screen_probe::isWindowMoving())
            std::fprintf(mOut,
                         "  (window %s is still opening or closing: nothing takes a touch until "
                         "it stands; a tap waits for it)\n",
                         screen_probe::windowName().c_str());
        // What lies under a window, panel or blocker takes no touch: counted, not listed.
        std::map<std::string, int> covered;
        for (const screen_probe::Tappable& tappable : screen_probe::tappables()) {
            if (!tappable.coveredBy.empty()) {
                ++covered[tappable.coveredBy];
                continue;
            }
            const char* mark = tappable.disabled ? "  (disabled)"
                               : tappable.kind == screen_probe::Tappable::Kind::Anywhere
                                   ? "  (the screen goes on at a touch anywhere off its controls)"
                                   : "";
            std::fprintf(mOut, "  %s at %4.0f %4.0f%s%s%s%s\n",
                         paddedToColumns(tappable.name, kListNameColumns).c_str(),
                         tappable.position.x, tappable.position.y,
                         tappable.text.empty() ? "" : "  \"", tappable.text.c_str(),
                         tappable.text.empty() ? "" : "\"", mark);
            const char* note =
                tappable.outsideItsList     ? "(outside its list's window: a tap scrolls to it)"
                : tappable.outsideTheScreen ? "(outside the screen: no touch reaches it)"
                                            : nullptr;
            if (note != nullptr)
                std::fprintf(mOut, "  %s    %s\n", std::string(kListNameColumns, ' ').c_str(),
                             note);
        }
        for (const auto& [cover, count] : covered)
            std::fprintf(mOut, "  (%d %s under %s, which takes %s touches)\n", count,
                         count == 1 ? "control lies" : "controls lie", cover.c_str(),
                         count == 1 ? "its" : "their");
    } else if (command == "texts") {
        for (const std::string& text : screen_probe::screenTexts())
            std::fprintf(mOut, "  %s\n", screen_probe::oneLine(text).c_str());
        printBattleState();
    } else {
        Step step;
        std::string error;
        if (!readStep(line, step, error) || step.command == "when" || step.command == "end") {
            if (error.empty())
                error = step.command + ": only in a scenario file";
            std::fprintf(mOut, "%s (help lists the commands)\n", error.c_str());
            return;
        }
        if (step.command == "tap-at") {
            float x = 0, y = 0;
            readPoint(step.argument, x, y);
            if (!isOnScreen(x, y)) {
                std::fprintf(mOut, "%s; refused\n", offScreenReason(step.argument).c_str());
                return;
            }
        }
        // A prompt command that waits (tap, until) runs over the next frames like a step.
        step.line = static_cast<int>(mSteps.size()) + 1;
        mSteps.push_back(step);
    }
}
