#include "host/HostSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Clock.h"
#include "json/Json.h"

namespace host {

using json11::Json;

namespace {

void readString(const Json& value, std::string& target) {
    if (value.is_string())
        target = value.string_value();
}

void readInt(const Json& value, int& target) {
    if (value.is_number())
        target = value.int_value();
}

bool parseCount(const std::string& text, int& count) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 1000000000L)
        return false;
    count = static_cast<int>(value);
    return true;
}

}  // namespace

std::string HostSettings::resolvedAssetsFolder() const {
    return assetsFolder.empty() ? dataFolder + "/assets" : assetsFolder;
}

bool HostSettings::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read settings file " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string parseError;
    const Json settings = Json::parse(text, parseError);
    if (!settings.is_object()) {
        error = "settings file " + path + " is not a JSON object " + parseError;
        return false;
    }
    readString(settings["api_server_url"], apiServerUrl);
    readString(settings["asset_server_url"], assetServerUrl);
    readString(settings["data_folder"], dataFolder);
    readString(settings["assets_folder"], assetsFolder);
    readString(settings["certificate_path"], certificatePath);
    readInt(settings["frames"], frameCount);
    readString(settings["clock"], clockStart);
    readString(settings["scenario"], scenarioPath);
    if (frameCount < 0)
        frameCount = 0;

    const Json& deviceSettings = settings["device"];
    readString(deviceSettings["model"], device.model);
    readString(deviceSettings["name"], device.name);
    readString(deviceSettings["id"], device.id);
    readString(deviceSettings["uuid"], device.uuid);

    const Json& bannerSettings = settings["banner"];
    readInt(bannerSettings["bannerWidth"], banner.bannerWidth);
    readInt(bannerSettings["bannerHeight"], banner.bannerHeight);
    readInt(bannerSettings["screenWidth"], banner.screenWidth);
    readInt(bannerSettings["screenHeight"], banner.screenHeight);

    const Json& storeSettings = settings["store"];
    if (storeSettings["billing_supported"].is_bool()) {
        store.billingSupported = storeSettings["billing_supported"].bool_value();
    }
    for (const Json& entry : storeSettings["products"].array_items()) {
        GooglePlayPurchaseClass::Product product;
        product.productId = entry["productID"].string_value();
        product.name = entry["productName"].string_value();
        product.price = entry["priceString"].string_value();
        if (product.productId.empty())
            continue;
        store.products.push_back(product);
        if (entry["outcome"].is_number())
            store.outcomes[product.productId] = entry["outcome"].int_value();
    }
    return true;
}

bool HostSettings::parseCommandLine(int argc, const char* const* argv, bool& helpAsked,
                                    std::string& error) {
    helpAsked = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--settings" && !loadFile(argv[i + 1], error))
            return false;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            helpAsked = true;
            return true;
        }
        if (option == "--forever") {
            frameCount = 0;
            continue;
        }
        if (option == "--interactive") {
            interactive = true;
            continue;
        }
        if (option == "--verbose") {
            verbose = true;
            continue;
        }
        if (option == "--fast") {
            fast = true;
            continue;
        }
        static const char* const valued[] = {"--settings", "--api-server", "--asset-server",
                                             "--data",     "--assets",     "--certificates",
                                             "--frames",   "--clock",      "--scenario"};
        if (std::find(std::begin(valued), std::end(valued), option) == std::end(valued)) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--settings") {
            continue;
        } else if (option == "--api-server") {
            apiServerUrl = value;
        } else if (option == "--asset-server") {
            assetServerUrl = value;
        } else if (option == "--data") {
            dataFolder = value;
        } else if (option == "--assets") {
            assetsFolder = value;
        } else if (option == "--certificates") {
            certificatePath = value;
        } else if (option == "--clock") {
            clockStart = value;
        } else if (option == "--scenario") {
            scenarioPath = value;
        } else if (!parseCount(value, frameCount)) {
            error = "--frames needs a whole number of at least 1";
            return false;
        }
    }
    time_t start = 0;
    if (!clockStart.empty() && !readClockStart(clockStart, start)) {
        error = "--clock needs a local time of the form \"YYYY-MM-DD HH:MM:SS\"";
        return false;
    }
    return true;
}

bool HostSettings::readClockStart(const std::string& text, time_t& seconds) {
    std::tm local{};
    if (!engine::Clock::parse(text, "%Y-%m-%d %H:%M:%S", local))
        return false;
    local.tm_isdst = -1;
    seconds = engine::Clock::makeTime(local);
    return seconds != static_cast<time_t>(-1);
}

const char* HostSettings::usage() {
    return "usage: hollowick [options]\n"
           "  --settings FILE       JSON settings file (read first; options override it)\n"
           "  --api-server URL      game server\n"
           "  --asset-server URL    asset CDN\n"
           "  --data FOLDER         writable data folder (store, downloaded packs)\n"
           "  --assets FOLDER       the app's assets (default: DATA/assets)\n"
           "  --certificates FILE   CA bundle for the game's HTTPS requests\n"
           "  --frames N            run N frames, then end\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the device clock there (local time)\n"
           "  --forever             run until the app ends itself (default)\n"
           "  --scenario FILE       play the taps and waits of FILE, then end\n"
           "  --interactive         take taps from a prompt at the terminal\n"
           "  --fast                run a frame every millisecond (game time as at 60 a second)\n"
           "  --verbose             also print the game's trace lines (values, request banners)\n";
}

}  // namespace host
