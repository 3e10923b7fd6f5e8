#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/AndroidApp.h"
#include "host/HostSettings.h"

// The desktop app plays the part of the Android activity: it reads its settings, prepares the
// app's folders and Android side, runs the activity's start-up, and then hands over to the
// application delegate.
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

    std::error_code created;
    std::filesystem::create_directories(settings.dataFolder, created);
    if (created) {
        std::fprintf(stderr, "hollowick: cannot create the data folder %s\n",
                     settings.dataFolder.c_str());
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(settings.dataFolder);
    files->setSearchPaths({settings.resolvedAssetsFolder()});

    host::AndroidApp android(settings);
    engine::log("hollowick: API server %s, asset server %s, data in %s",
                settings.apiServerUrl.c_str(), settings.assetServerUrl.c_str(),
                settings.dataFolder.c_str());
    android.activity().onCreate(android.mainEnvironment(), settings.certificatePath);

    // FIXME: create the application delegate here, let it finish launching, and drive the
    // engine's frame loop at 60 frames a second (settings.frameCount frames, 0 = until the app
    // ends itself) once the game and the engine's Director are part of the build.
    const std::string length = settings.frameCount > 0
                                   ? std::to_string(settings.frameCount) + " frames"
                                   : std::string("until the app ends");
    engine::log(
        "hollowick: the application delegate is not part of this build yet, so the game "
        "does not start (asked to run %s)",
        length.c_str());
    return 0;
}
