#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Types.h"

// The application delegate: the engine hands the game its process lifecycle through it. Once
// launched it has set the design resolution, seeded the C library's generator, keyed the
// encrypted preference store with the device ID, given the API client the app version, set
// the frame interval and run the boot scene; afterwards it only stops and restarts the frame
// loop and the sound around the background. It keeps no state of its own.
class AppDelegate : public engine::Application {
public:
    // "%d.%d.%d" of the app version, sent with every request.
    static std::string appVersion();
    // The design size for a window of width × height pixels: 960 points of height on screens
    // wider than 2:3 (width 640 to 720), else 640 points of width (height 960 to 1136).
    static engine::Size designResolutionFor(float width, float height);

    // The surface the game asks for: RGB 5-6-5, no alpha, depth 16, stencil 8.
    void initGLContextAttrs();

    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses all sound; nothing is saved.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The app opened through a URL: ignored.
    bool applicationOpenURL(const std::string& url);
};
