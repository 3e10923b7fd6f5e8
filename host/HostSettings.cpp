/*
 * Builds the program's settings from JSON files and command line options, starting from the
 * defaults in the object. One table, plainSettings, ties each text or number setting to its file
 * key, its option and its field, and serves loading, option parsing and printing alike. Settings
 * files are loaded before the options are applied, so options win wherever they stand. Nested
 * settings go through readMembers, which calls itself through Reader functions and names the full
 * path of a bad value. The set given remembers which plain settings were supplied, for
 * givenSettings to print.
 */
#include "host/HostSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/Clock.h"
#include "json/Json.h"

namespace host {

using json11::Json;

namespace {

// Reads a setting of its own kind (an object, a list) named setting; false, with a reason.
using Reader = std::function<bool(const Json& value, const std::string& setting, std::string&)>;
// A setting's place in HostSettings, by the type its value takes.
using Target = std::variant<std::string*, int*, bool*, Reader>;

// Pairs a key with the place its value goes. The targets can be bare pointers into a HostSettings
// or a local, so a list of members must not outlive them.
struct Member {
    const char* key;
    Target target;
};

// The members of an object read into their targets; false, naming the setting, for a key the
// members lack or a value of another type. where names the object ("" or "device.").
bool readMembers(const Json& object, const std::string& where, const std::vector<Member>& members,
                 std::string& error) {
    // Drops the final dot of where: "device." is reported as "device". The top-level call passes
    // an empty where, but loadFile has already made sure that value is an object.
    if (!object.is_object()) {
        error = "setting \"" + where.substr(0, where.size() - 1) + "\" takes an object, not " +
                object.dump();
        return false;
    }
    // Values are stored as they are read, so when a later key fails, the earlier ones keep their
    // new values. The json11 object is a sorted map, so keys come in sorted order, not file order.
    for (const auto& [key, value] : object.object_items()) {
        // The init-capture gives the key a name of its own, since C++17 lambdas cannot capture a
        // structured binding directly.
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&name = key](const Member& m) { return name == m.key; });
        const std::string setting = where + key;
        if (member == members.end()) {
            error = "unknown setting \"" + setting + "\"";
            return false;
        }
        const char* wanted = nullptr;
        if (auto text = std::get_if<std::string*>(&member->target)) {
            if (value.is_string())
                **text = value.string_value();
            else
                wanted = "a string";
        } else if (auto number = std::get_if<int*>(&member->target)) {
            // number_value is 0 for anything that is not a number, so is_number must be asked too.
            // 60 and 60.0 pass; 2.5 fails the floor test and 3000000000 the range test, which also
            // keeps the cast defined.
            const double whole = value.number_value();
            if (value.is_number() && whole == std::floor(whole) &&
                std::fabs(whole) <= std::numeric_limits<int>::max())
                **number = static_cast<int>(whole);
            else
                wanted = "a whole number";
        } else if (auto flag = std::get_if<bool*>(&member->target)) {
            if (value.is_bool())
                **flag = value.bool_value();
            else
                wanted = "true or false";
        } else if (!std::get<Reader>(member->target)(value, setting, error)) {
            return false;
        }
        if (wanted != nullptr) {
            error = "setting \"" + setting + "\" takes " + wanted + ", not " + value.dump();
            return false;
        }
    }
    return true;
}

bool parseCount(const std::string& text, int& count) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An empty text leaves end at the terminator, so it needs its own test; "12x" stops at the x
    // and is refused. On overflow strtol returns the largest or smallest long, and both fall
    // outside the range.
    if (text.empty() || *end != '\0' || value < 1 || value > 1000000000L)
        return false;
    count = static_cast<int>(value);
    return true;
}

}  // namespace

// The settings of text and numbers: their keys in a settings file and their options.
struct HostSettings::Plain {
    const char* key;
    const char* option;
    // Pointers to members rather than to values, so one shared table serves any HostSettings
    // object.
    std::variant<std::string HostSettings::*, int HostSettings::*> member;
};

const std::vector<HostSettings::Plain>& HostSettings::plainSettings() {
    // Built once, on the first call, and shared; callers may therefore compare iterators from
    // separate calls. The order here is the order givenSettings prints.
    static const std::vector<Plain> plain = {
        {"api_server_url", "--api-server", &HostSettings::apiServerUrl},
        {"asset_server_url", "--asset-server", &HostSettings::assetServerUrl},
        {"data_folder", "--data", &HostSettings::dataFolder},
        {"assets_folder", "--assets", &HostSettings::assetsFolder},
        {"certificate_path", "--certificates", &HostSettings::certificatePath},
        {"frames", "--frames", &HostSettings::frameCount},
        {"clock", "--clock", &HostSettings::clockStart},
        {"scenario", "--scenario", &HostSettings::scenarioPath},
    };
    return plain;
}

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

    const auto readProducts = [this](const Json& value, const std::string& where,
                                     std::string& reason) {
        if (!value.is_array()) {
            reason = "setting \"" + where + "\" takes a list of products, not " + value.dump();
            return false;
        }
        // The list stands in place of an earlier file's, as any setting a later file gives.
        store.products.clear();
        store.outcomes.clear();
        for (size_t index = 0; index < value.array_items().size(); ++index) {
            const Json& entry = value[index];
            GooglePlayPurchaseClass::Product product;
            int outcome = 0;
            // The path grows with the nesting, so a wrong outcome in the second product is
            // reported as "store.products[1].outcome".
            if (!readMembers(entry, where + "[" + std::to_string(index) + "].",
                             {{"productID", &product.productId},
                              {"productName", &product.name},
                              {"priceString", &product.price},
                              {"outcome", &outcome}},
                             reason))
                return false;
            if (product.productId.empty())
                continue;
            store.products.push_back(product);
            // Stored only when the entry has the key, so the map tells a missing outcome from a
            // given 0.
            if (entry.object_items().count("outcome") != 0)
                store.outcomes[product.productId] = outcome;
        }
        return true;
    };
    const auto object = [](std::vector<Member> members) {
        return [members = std::move(members)](const Json& value, const std::string& where,
                                              std::string& reason) {
            return readMembers(value, where + ".", members, reason);
        };
    };
    std::vector<Member> members = {
        {"device", object({{"model", &device.model},
                           {"name", &device.name},
                           {"id", &device.id},
                           {"uuid", &device.uuid}})},
        {"banner", object({{"bannerWidth", &banner.bannerWidth},
                           {"bannerHeight", &banner.bannerHeight},
                           {"screenWidth", &banner.screenWidth},
                           {"screenHeight", &banner.screenHeight}})},
        {"store", object({{"billing_supported", &store.billingSupported},
                          {"products", readProducts}})},
    };
    for (const Plain& plain : plainSettings()) {
        std::visit([&](auto member) { members.push_back({plain.key, &(this->*member)}); },
                   plain.member);
    }
    if (!readMembers(settings, "", members, error)) {
        error = "settings file " + path + ": " + error;
        return false;
    }
    // Runs only once the whole file has been accepted. The nested groups are not noted, so
    // givenSettings does not print them.
    for (const Plain& plain : plainSettings()) {
        if (settings.object_items().count(plain.key) != 0)
            given.insert(plain.key);
    }
    // Zero is the value --forever sets, so a negative count in a file is taken as running without
    // a frame limit.
    if (frameCount < 0)
        frameCount = 0;
    return true;
}

bool HostSettings::parseCommandLine(int argc, const char* const* argv, bool& helpAsked,
                                    std::string& error) {
    helpAsked = false;
    // First pass: loads the files in the order named, a later one overriding an earlier one. The
    // bound leaves a final --settings without a value to the second pass, which reports it.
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
        if (option == "--show-settings") {
            showSettings = true;
            continue;
        }
        const auto plain =
            std::find_if(plainSettings().begin(), plainSettings().end(),
                         [&option](const Plain& p) { return option == p.option; });
        if (option != "--settings" && plain == plainSettings().end()) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        // Loaded in the first pass. This must come before plain is used, which is the end iterator
        // for --settings.
        if (option == "--settings")
            continue;
        given.insert(plain->key);
        // frameCount is the one int in the table, so the other branch writes it directly; a second
        // int setting would need its own case here.
        if (auto text = std::get_if<std::string HostSettings::*>(&plain->member)) {
            this->**text = value;
        } else if (!parseCount(value, frameCount)) {
            error = "--frames needs a whole number of at least 1";
            return false;
        }
    }
    time_t start = 0;
    // Checks a clock from a settings file as well as from --clock. Only the form matters here:
    // start is dropped and clockStart stays text.
    if (!clockStart.empty() && !readClockStart(clockStart, start)) {
        error = "--clock needs a local time of the form \"YYYY-MM-DD HH:MM:SS\"";
        return false;
    }
    return true;
}

std::string HostSettings::givenSettings() const {
    std::string lines;
    for (const Plain& plain : plainSettings()) {
        if (given.count(plain.key) == 0)
            continue;
        lines += plain.key;
        lines += '=';
        std::visit(
            [&](auto member) {
                const auto& value = this->*member;
                // The lambda is compiled for both member types, so the choice must be made at
                // compile time: to_string does not take a string. A given frame count of 60 prints
                // as "frames=60".
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
                    lines += std::to_string(value);
                else
                    lines += value;
            },
            plain.member);
        lines += '\n';
    }
    return lines;
}

bool HostSettings::readClockStart(const std::string& text, time_t& seconds) {
    std::tm local{};
    if (!engine::Clock::parse(text, "%Y-%m-%d %H:%M:%S", local))
        return false;
    // A negative tm_isdst asks the C library to work out daylight saving for that date; the zero
    // from the braces would claim standard time.
    local.tm_isdst = -1;
    seconds = engine::Clock::makeTime(local);
    return seconds != static_cast<time_t>(-1);
}

// Nothing ties this text to plainSettings, so a new option must be added in both.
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
           "  --verbose             also print the game's trace lines (values, request banners)\n"
           "  --show-settings       print the settings that files and options gave (KEY=VALUE\n"
           "                        lines: servers, folders, frames, clock, scenario) and end\n";
}

}  // namespace host
