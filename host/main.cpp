#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/ServerSettings.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/AndroidApp.h"
#include "host/HostSettings.h"
#include "host/OpenedPages.h"
#include "tools/scenario-player/ScenarioPlayer.h"
#include "ui/WindowQueue.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

// The desktop app plays the part of the Android activity: it reads its settings, prepares the
// app's folders and Android side, runs the activity's start-up, creates the application
// delegate, lets it launch the game and drives the engine's frame loop.
int main(int argc, char** argv) {
    host::HostSettings settings;
    bool helpAsked = false;
    std::string error;
    if (!settings.parseCommandLine(argc, argv, helpAsked, error)) {
        std::fprintf(stderr, "hollowick: %s\n%s", error.c_str(), host::HostSettings::usage());
        return 64;
    }
    if (helpAsked) {
        std::printf("%s", host::HostSettings::usage());
        return 0;
    }
    if (settings.showSettings) {
        std::printf("%s", settings.givenSettings().c_str());
        return 0;
    }

    engine::setVerboseLog(settings.verbose);

    // The player of taps: from a scenario file or from a prompt.
    std::unique_ptr<ScenarioPlayer> player;
    if (settings.interactive) {
        // Commands that come from a pipe or a file show on their prompt's line, as typed ones do.
        player = std::make_unique<ScenarioPlayer>(
            std::cin, stdout,
            isatty(STDIN_FILENO) ? ScenarioPlayer::Echo::Off : ScenarioPlayer::Echo::On);
    } else if (!settings.scenarioPath.empty()) {
        std::ifstream file(settings.scenarioPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<ScenarioPlayer::Step> steps;
        std::string scenarioError;
        if (!file) {
            std::fprintf(stderr, "hollowick: cannot read the scenario %s\n",
                         settings.scenarioPath.c_str());
            return 64;
        }
        if (!ScenarioPlayer::parse(text.str(), steps, scenarioError)) {
            std::fprintf(stderr, "hollowick: %s: %s\n", settings.scenarioPath.c_str(),
                         scenarioError.c_str());
            return 64;
        }
        player = std::make_unique<ScenarioPlayer>(std::move(steps), stdout);
    }

    // Without its assets the game finds no text table and no signed data, and shows no scene.
    std::error_code checked;
    const std::string assets = std::filesystem::absolute(settings.resolvedAssetsFolder()).string();
    if (!std::filesystem::is_directory(assets, checked)) {
        std::fprintf(stderr,
                     "hollowick: the assets folder is missing: no folder %s%s; give the app's "
                     "assets with --assets (the sample's are in content/assets)\n",
                     assets.c_str(),
                     settings.assetsFolder.empty() ? " (without --assets: the data folder's assets)"
                                                   : "");
        return 1;
    }

    std::error_code created;
    std::filesystem::create_directories(settings.dataFolder, created);
    if (created) {
        std::fprintf(stderr, "hollowick: cannot create the data folder %s\n",
                     settings.dataFolder.c_str());
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(settings.dataFolder);
    // The game goes on when a save fails (the store keeps it for the next one), so a folder
    // that takes no writes would lose everything in silence: the run stops before it starts.
    if (!engine::UserDefault::getInstance()->flush()) {
        std::fprintf(stderr,
                     "hollowick: the data folder %s cannot be written, so the game could save "
                     "nothing; give a writable one with --data\n",
                     settings.dataFolder.c_str());
        return 1;
    }
    // Absolute, because the engine takes a relative full path for a name to look up again.
    files->setSearchPaths({assets});

    // The device clock: the system's, or one that starts where told and runs in real time (the
    // game's service ends at a fixed date, so a desk run sets the clock before it).
    time_t clockStart = 0;
    if (!settings.clockStart.empty()) {
        host::HostSettings::readClockStart(settings.clockStart, clockStart);
        engine::Clock::setNow(clockStart);
    }
    const auto clockBegan = std::chrono::steady_clock::now();

    host::AndroidApp android(settings);
    engine::log("hollowick: API server %s, asset server %s, data in %s",
                settings.apiServerUrl.c_str(), settings.assetServerUrl.c_str(),
                settings.dataFolder.c_str());
    android.activity().onCreate(android.mainEnvironment(), settings.certificatePath);

    // The engine's Android entry: the view the activity made, then the delegate.
    engine::log("main: creating the application delegate");
    AppDelegate delegate;
    delegate.initGLContextAttrs();
    engine::GLView* view = engine::GLView::create("hollowick");
    view->setFrameSize(static_cast<float>(settings.banner.screenWidth),
                       static_cast<float>(settings.banner.screenHeight));
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    // This machine has none of the game's art.
    engine::TextureCache::setPlaceholdersForMissingArt(true);
    ServerSettings::getInstance().setApiServer(settings.apiServerUrl);
    ServerSettings::getInstance().setAssetServer(settings.assetServerUrl);
    if (!delegate.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "hollowick: the game did not finish launching\n");
        return 1;
    }

    // The frame loop at the director's interval, from a real clock, until the game ends itself
    // or the frames asked for have run.
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    auto last = Clock::now();
    auto next = last + interval;
    int frames = 0;
    // Fast runs (tests) step the game a frame interval every millisecond, the device clock with it.
    const auto fastStep = std::chrono::milliseconds(1);
    // The phone would show the pages the game opens; the terminal says which they are.
    host::OpenedPages openedPages;
    while (!director->isEnded() && (settings.frameCount == 0 || frames < settings.frameCount) &&
           (player == nullptr || !player->isFinished())) {
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        const float dt = settings.fast ? director->getAnimationInterval()
                                       : std::chrono::duration<float>(now - last).count();
        if (clockStart != 0) {
            const auto elapsed =
                settings.fast
                    ? std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::duration<double>(frames * director->getAnimationInterval()))
                    : std::chrono::duration_cast<std::chrono::seconds>(now - clockBegan);
            engine::Clock::setNow(clockStart + static_cast<time_t>(elapsed.count()));
        }
        director->mainLoop(dt);
        last = now;
        next += settings.fast ? fastStep : interval;
        // After a stall, start counting again from now instead of running frames back to back.
        if (next < now)
            next = now + (settings.fast ? fastStep : interval);
        ++frames;
        if (player != nullptr)
            player->afterFrame();
        // After the player's lines, so that the tap that opened a page is told first.
        for (const std::string& line : openedPages.takeNewLines()) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
        // A person at the prompt takes their time: the frames after it run from then on.
        if (player != nullptr && player->waitedForInput())
            last = next = Clock::now();
    }
    if (player != nullptr && !player->isFinished())
        std::printf("scenario: stopped after %d frames (last mark: %s)\n", frames,
                    player->lastMark().empty() ? "none" : player->lastMark().c_str());
    engine::log("hollowick: ran %d frames", frames);
    // The running scene exits and is cleaned up while the Android side still exists. The window
    // queue lets go of the windows it still holds, as the start of a next scene would.
    WindowQueue::getInstance().init();
    director->end();
    director->mainLoop(0);
    return player != nullptr && !player->isCompleted() ? 3 : 0;
}
