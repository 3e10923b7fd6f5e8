#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <istream>
#include <string>
#include <vector>

// Plays the game from a scenario of taps and waits, one step per frame, and prints as it goes
// the scene, sub-screen, menu screen and window shown. Windows that offer to retry a request the
// server did not answer, queued or standing on the scene by themselves, are acknowledged with
// their own button as a player would. A scenario is lines of:
//   tap NAME|TEXT        tap what is named (as the prompt's list names it) or shows that text,
//                        waiting until it shows and can take the tap (a cell outside its list's
//                        window is scrolled into view)
//   tap? NAME|TEXT       the same, passed over when it does not come within three seconds
//   tap-at X Y           tap a point of the screen (refused outside it)
//   type TEXT            type into the text field or edit box on screen in place of what it
//                        held and press return
//   trace CELL CELL ...  trace a route over the battle's grid (cells 0 to 8, row by row) once
//                        the battle takes one; one cell is a tap. Each step goes only where the
//                        battle takes it: a route it would not start, or whose first step no
//                        cursor allows, is refused untouched, and a later step it refuses ends
//                        the route on the cell before; either way saying why
//   fight                trace the longest route the battle takes, turn after turn, until
//                        the battle scene gives way to another; at the prompt it stops at a
//                        window that offers to retry a request, which is the person's
//   wait N               let N frames run
//   until NAME|TEXT      wait until the screen shows one of them: a scene's, sub-screen's, menu
//                        screen's or window's name whole (NAME* takes every name that begins
//                        with NAME, a family of screens), or a part of a text of the window
//   when NAME|TEXT       run the steps up to the matching "end" only if it shows one now
//   mark NAME            a milestone: the final line says the last one reached
// with '#' comments and blank lines. In interactive mode the same commands (but when and end),
// and list, texts, screen, help and quit, come from a prompt; game time runs only while a
// command waits or taps and until what it set off has come to rest (the answers it asked the
// server for among it, a request a retry window's button sent again, the attack a route set
// off), windows that offer a retry are left to the person, and a tap, trace or fight that
// cannot be done on the screen at rest is answered at once. A step's time, and the prompt's
// wait for what a command set off, stand still while the game waits for an answer that the
// HTTP client still waits for; the prompt's wait counts real time then.
class ScenarioPlayer {
public:
    struct Step {
        int line = 0;
        std::string command;
        std::string argument;
    };

    // The steps of a scenario text; false, with the line and reason, for an unknown command or a
    // missing argument.
    static bool parse(const std::string& text, std::vector<Step>& steps, std::string& error);

    // Plays steps; output goes to out.
    ScenarioPlayer(std::vector<Step> steps, std::FILE* out);
    // Whether the prompt writes each command it reads after itself, as a terminal shows what
    // is typed: for input that is not typed at a terminal (a pipe, a file).
    enum class Echo { Off, On };
    // Takes its commands from input, prompting on out.
    ScenarioPlayer(std::istream& input, std::FILE* out, Echo echo = Echo::Off);

    // Runs after every frame: prints what changed on screen and runs the current step.
    void afterFrame();
    // True once the scenario has ended, completed or stopped.
    bool isFinished() const { return mFinished; }
    bool isCompleted() const { return mCompleted; }
    // True when the last afterFrame waited for a command at the prompt.
    bool waitedForInput() const { return mWaitedForInput; }
    // The milestone reached last; "" before any.
    const std::string& lastMark() const { return mLastMark; }
    // "completed (...)" or "stopped at ... (...)": how far the scenario got.
    std::string outcome() const { return mOutcome; }

    // Frames a step waits for what it needs before the scenario stops (60 a second); a fight
    // counts them from the route the battle last took.
    static constexpr int kStepTimeoutFrames = 60 * 30;
    static constexpr int kOptionalTimeoutFrames = 60 * 3;
    static constexpr int kSteadyFramesBeforeTap = 30;
    static constexpr int kFightTimeoutFrames = 60 * 60;
    // Frames the prompt waits at most for what a command set off to come to rest (a step's
    // time while a battle plays its turn or the screen blocks touches); while the game waits for
    // a request's answer, the same time in real time (which a fast run's game time would
    // outrun).
    static constexpr int kPromptHoldFrames = 60 * 5;
    // Frames a tap at the prompt tries a control that will not take it, the screen at rest.
    static constexpr int kPromptTapPatienceFrames = 60;

private:
    // One command line read into step; false, with the reason naming the command, for an
    // unknown command or a bad or missing argument.
    static bool readStep(const std::string& line, Step& step, std::string& error);
    // Runs the step; true when it is done, false to run it again after the next frame.
    bool runStep(const Step& step);
    // Traces cells over the battle's grid for step (a trace, or a tap on a battle's cell), whose
    // words its refusals quote; true when it is done.
    bool runTrace(const Step& step, const std::vector<int>& cells);
    // A frame spent on the step: past its time the scenario stops (the prompt passes it over).
    // Frames in which the game waits for the server, within the HTTP client's time limit, do
    // not count.
    void countStepFrame(const Step& step);
    // Keeps track of the request the game waits for and since when (none while a retry window
    // shows: its frames count).
    void noteRequestInFlight();
    bool waitsForTheServer() const;
    // Adds a frame to the prompt's wait for what the last command set off: the frame's game
    // time, or the real time since the last frame while the game waits for the server. True
    // once the wait has lasted its time.
    bool promptHeldLongEnough(std::chrono::steady_clock::duration sinceLastFrame);
    // A window that offers a retry stands on the screen, waiting for a person's answer (not
    // one still opening, nor one closing on the answer given).
    bool retryWindowWaits() const;
    // A step that cannot be done, known at once: a scenario stops; the prompt says why and
    // takes the next command. True when the step is over.
    bool refuse(const Step& step, const std::string& why);
    void printBattleState();
    bool showsRetryWindow() const;
    bool acknowledgeRetryWindow();
    // Moves past the "end" of the "when" at mNext, so that the step after it runs next.
    void skipBlock();
    void stop(const std::string& why);
    void complete();
    void readCommand();
    void runPromptCommand(const std::string& command, const std::string& line);

    std::vector<Step> mSteps;
    size_t mNext = 0;
    int mFramesInStep = 0;
    // How long the prompt has waited for what the last command set off, and when the last frame
    // ran (or the last command was read).
    std::chrono::duration<double> mPromptHeld{0};
    std::chrono::steady_clock::time_point mLastFrameAt = std::chrono::steady_clock::now();
    // Why the current step could not be done yet ("" when unknown), for its timeout's line.
    std::string mWhyNot;
    std::istream* mInput = nullptr;
    std::FILE* mOut;
    Echo mEcho = Echo::Off;
    std::string mShown;
    // Frames since the screen's description last changed, and of those the last ones in which
    // nothing was on its way (prompt only).
    int mSteadyFrames = 0;
    int mFramesAtRest = 0;
    // The step just run was refused; the last command at the prompt tapped, typed, traced or
    // fought, so that the prompt waits for the screen to come to rest.
    bool mRefused = false;
    bool mActedOnTheGame = false;
    // The API name of the request the game waits for ("" when none), and when it went.
    std::string mRequestInFlight;
    std::chrono::steady_clock::time_point mRequestSentAt;
    std::string mLastMark;
    std::string mOutcome;
    bool mFinished = false;
    bool mCompleted = false;
    bool mWaitedForInput = false;
};
