#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/GooglePlayPurchaseClass.h"

namespace host {

// What the desktop app is told: the servers, where its data lives, how long to run, and what
// the phone would report (device data, banner size, store products). Read from a JSON settings
// file and the command line, which overrides the file.
struct HostSettings {
    std::string apiServerUrl = "http://127.0.0.1:8080";
    std::string assetServerUrl = "http://127.0.0.1:8080";
    // The writable folder: the key-value store and the downloaded packs ("packs/").
    std::string dataFolder = "hollowick-data";
    // The app's own assets; "" means "<dataFolder>/assets".
    std::string assetsFolder;
    // The CA bundle handed to the game through setPemFilePath.
    std::string certificatePath = "/etc/ssl/certs/ca-certificates.crt";
    // Frames to run; 0 runs until the app ends itself.
    int frameCount = 0;
    // The device clock's start ("YYYY-MM-DD HH:MM:SS", local time), from which it runs on in
    // real time; "" keeps the system clock.
    std::string clockStart;
    // A file of taps and waits the desktop app plays; "" plays none.
    std::string scenarioPath;
    // The app prints givenSettings() and ends.
    bool showSettings = false;
    // Taps come from a prompt at the terminal.
    bool interactive = false;
    // Frames run a millisecond apart, each a frame interval of game time (tests).
    bool fast = false;
    // The game's trace lines reach the terminal too.
    bool verbose = false;

    struct Device {
        std::string model = "Linux";
        std::string name = "hollowick-host";
        // "" gives a random ID for the life of the process.
        std::string id;
        // "" gives a new random UUID on every request, as the phone's UUID call does.
        std::string uuid;
    } device;

    struct Banner {
        int bannerWidth = 640;
        int bannerHeight = 100;
        int screenWidth = 640;
        int screenHeight = 1136;
    } banner;

    struct Store {
        bool billingSupported = true;
        std::vector<GooglePlayPurchaseClass::Product> products;
        std::map<std::string, int> outcomes;
    } store;

    // The keys of the settings of text and numbers (servers, folders, frames, clock, scenario)
    // that a settings file or an option gave.
    std::set<std::string> given;

    std::string resolvedAssetsFolder() const;
    // The unix seconds of clockStart; false when it is not a local time of that form.
    static bool readClockStart(const std::string& text, time_t& seconds);

    // Reads the members a settings file holds; false, with a reason that names the setting, when
    // it cannot be read, is not a JSON object, or holds a key of no setting or a value of
    // another type than its setting takes.
    bool loadFile(const std::string& path, std::string& error);
    // "--settings FILE" is read first, then every other option overrides it. False, with a
    // reason, for an unknown option or a missing or bad value. helpAsked is set for "--help".
    bool parseCommandLine(int argc, const char* const* argv, bool& helpAsked, std::string& error);
    static const char* usage();
    // "KEY=VALUE" a line, in the file's keys, for each of the settings given.
    std::string givenSettings() const;

private:
    struct Plain;
    static const std::vector<Plain>& plainSettings();
};

}  // namespace host
