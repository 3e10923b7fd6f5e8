/*
 * Checks how host settings are put together from defaults, JSON files and command line options,
 * and which input is refused. Each test writes its files into a temporary folder, passes their
 * paths as options through parse and then looks at the settings object or at the error text.
 * Parsing changes the object it is called on, so a second parse builds on the first; the tables of
 * cases therefore start each case with a fresh one.
 */
#include "host/HostSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Clock.h"

#include "HostTestSupport.h"

namespace {

struct Parsed {
    bool ok;
    bool help;
    std::string error;
};

// Puts a program name in front, as argv[0] is not an option, so callers list options alone. The
// vector is taken by value and the caller's list stays as it was. It holds bare pointers, so the
// strings behind them must outlive the call.
Parsed parse(host::HostSettings& settings, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "hollowick");
    Parsed parsed{};
    parsed.ok = settings.parseCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                          parsed.help, parsed.error);
    return parsed;
}

TEST(HostSettingsTest, CommandLineOverridesTheSettingsFile) {
    hosttest::TemporaryFolder folder;
    const std::string file = folder.file("settings.json");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before parse opens it.
    std::ofstream(file)
        << R"({"api_server_url": "https://api.example.test", "asset_server_url": "https://cdn.example.test",
        "data_folder": "/var/game", "frames": 120, "device": {"id": "0011223344556677"},
        "banner": {"bannerHeight": 50}, "store": {"billing_supported": false,
        "products": [{"productID": "gem_a", "productName": "A", "priceString": "$1", "outcome": 1}]}})";
    host::HostSettings settings;
    // The --api-server option stands before --settings and still wins: options take effect over
    // files whatever their position.
    const Parsed parsed =
        parse(settings, {"--api-server", "http://127.0.0.1:9000", "--settings", file.c_str()});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(settings.apiServerUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(settings.assetServerUrl, "https://cdn.example.test");
    EXPECT_EQ(settings.dataFolder, "/var/game");
    // No assets folder has been given, so it is derived from the data folder.
    EXPECT_EQ(settings.resolvedAssetsFolder(), "/var/game/assets");
    EXPECT_EQ(settings.frameCount, 120);
    EXPECT_EQ(settings.device.id, "0011223344556677");
    EXPECT_EQ(settings.device.model, "Linux");
    EXPECT_EQ(settings.banner.bannerHeight, 50);
    // The file's banner gives the height alone and the width keeps its default, so nested objects
    // are merged key by key.
    EXPECT_EQ(settings.banner.bannerWidth, 640);
    EXPECT_FALSE(settings.store.billingSupported);
    ASSERT_EQ(settings.store.products.size(), 1u);
    EXPECT_EQ(settings.store.products[0].price, "$1");
    EXPECT_EQ(settings.store.outcomes.at("gem_a"), 1);

    // Parsed on top of the same settings. The --forever option is held as a frame count of 0 in
    // place of 120, and an assets folder that is given is used as it stands, not placed below the
    // data folder.
    ASSERT_TRUE(parse(settings, {"--forever", "--data", "here", "--assets", "art"}).ok);
    EXPECT_EQ(settings.frameCount, 0);
    EXPECT_EQ(settings.resolvedAssetsFolder(), "art");
}

TEST(HostSettingsTest, BadCommandLinesAreRefused) {
    hosttest::TemporaryFolder folder;
    const std::string notJson = folder.file("bad.json");
    std::ofstream(notJson) << "[1, 2";
    // A count of 0 is refused here although the settings hold 0 for running forever, which is
    // asked for with --forever. The last clock has the right form but names month 13 and day 40.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frames"},
        {"--bogus"},
        {"--settings", "/nonexistent/settings.json"},
        {"--settings", notJson.c_str()},
        {"--clock", "yesterday"},
        {"--clock", "2016-13-40 10:00:00"},
    };
    for (const auto& arguments : cases) {
        host::HostSettings settings;
        const Parsed parsed = parse(settings, arguments);
        EXPECT_FALSE(parsed.ok) << arguments[0];
        EXPECT_FALSE(parsed.error.empty());
    }
    host::HostSettings settings;
    // Help counts as a success with a flag of its own, so a caller has to look at both.
    const Parsed help = parse(settings, {"--help"});
    EXPECT_TRUE(help.ok && help.help);
}

// A key of no setting or a value of another type is refused, naming the setting, so that a typo
// does not leave the default in place without a word.
TEST(HostSettingsTest, UnknownKeysAndWrongTypesAreRefusedByName) {
    hosttest::TemporaryFolder folder;
    const std::string file = folder.file("settings.json");
    // The expected name is a dotted path in quotes, with list positions counted from 0:
    // products[1] is the second product. The quotes keep "device" from being found in
    // "device.idd". Among the values, 1.5 is no whole number and 1e99 fits no int, and productId
    // differs from productID in case alone.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"clok": "2016-12-01 12:00:00"})", "\"clok\""},
        {R"({"clock": 20161201})", "\"clock\""},
        {R"({"frames": "120"})", "\"frames\""},
        {R"({"frames": 1.5})", "\"frames\""},
        {R"({"scenario": null})", "\"scenario\""},
        {R"({"device": {"idd": "0011"}})", "\"device.idd\""},
        {R"({"device": []})", "\"device\""},
        {R"({"banner": {"bannerHeight": 1e99}})", "\"banner.bannerHeight\""},
        {R"({"store": {"billing_supported": "no"}})", "\"store.billing_supported\""},
        {R"({"store": {"products": {}}})", "\"store.products\""},
        {R"({"store": {"products": [{"productID": "a"}, {"productId": "b"}]}})",
         "\"store.products[1].productId\""},
        {R"({"store": {"products": [{"productID": "a", "outcome": "1"}]}})",
         "\"store.products[0].outcome\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Opening the stream truncates the file, so each case replaces the text of the one before.
        std::ofstream(file) << c.text;
        host::HostSettings settings;
        const Parsed parsed = parse(settings, {"--settings", file.c_str()});
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(file), std::string::npos) << parsed.error;
    }
}

// Files are read in their order, a later one over an earlier, then the options; what they gave
// of the plain settings is told apart from the defaults (a script fills in only the others).
TEST(HostSettingsTest, TheSettingsGivenAreToldApartFromTheDefaults) {
    hosttest::TemporaryFolder folder;
    const std::string defaults = folder.file("defaults.json");
    const std::string mine = folder.file("mine.json");
    std::ofstream(defaults) << R"({"clock": "2016-12-01 12:00:00", "data_folder": "run-data"})";
    std::ofstream(mine) << R"({"clock": "2017-01-20 09:00:00", "asset_server_url": "http://cdn",
        "frames": 50})";
    host::HostSettings settings;
    const Parsed parsed = parse(settings, {"--settings", defaults.c_str(), "--settings",
                                           mine.c_str(), "--scenario", "walk.txt", "--fast"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(settings.clockStart, "2017-01-20 09:00:00");
    EXPECT_EQ(settings.dataFolder, "run-data");
    // The list has an order of its own, not that of the files or options. The clock stands in it
    // once, with its final value, and --fast does not appear.
    EXPECT_EQ(settings.givenSettings(),
              "asset_server_url=http://cdn\ndata_folder=run-data\nframes=50\n"
              "clock=2017-01-20 09:00:00\nscenario=walk.txt\n");
    EXPECT_FALSE(settings.showSettings);

    host::HostSettings plain;
    ASSERT_TRUE(parse(plain, {"--show-settings"}).ok);
    EXPECT_TRUE(plain.showSettings);
    EXPECT_EQ(plain.givenSettings(), "");
}

// A later file's list of store products stands in place of an earlier one's, outcomes with it,
// as a later file's value of any setting does; a file that gives no list leaves the one before.
TEST(HostSettingsTest, ALaterFilesProductsReplaceTheEarlierList) {
    hosttest::TemporaryFolder folder;
    const std::string earlier = folder.file("earlier.json");
    const std::string later = folder.file("later.json");
    std::ofstream(earlier) << R"({"store": {"products": [
        {"productID": "gem_a", "productName": "A", "priceString": "$1", "outcome": 1},
        {"productID": "gem_b", "productName": "B", "priceString": "$2"}]}})";
    // The earlier file gives gem_a the outcome 1 and gem_b none. In the first case gem_a comes
    // back without an outcome, and its old 1 must not survive. An empty list clears products and
    // outcomes, while the last case has no list and keeps both.
    const struct {
        const char* laterText;
        std::vector<std::string> products;
        std::map<std::string, int> outcomes;
    } cases[] = {
        {R"({"store": {"products": [{"productID": "gem_c", "priceString": "$3"},
            {"productID": "gem_a", "priceString": "$4"}]}})",
         {"gem_c", "gem_a"},
         {}},
        {R"({"store": {"products": [{"productID": "gem_b", "outcome": 2}]}})",
         {"gem_b"},
         {{"gem_b", 2}}},
        {R"({"store": {"products": []}})", {}, {}},
        {R"({"store": {"billing_supported": false}})", {"gem_a", "gem_b"}, {{"gem_a", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laterText);
        std::ofstream(later) << c.laterText;
        host::HostSettings settings;
        const Parsed parsed =
            parse(settings, {"--settings", earlier.c_str(), "--settings", later.c_str()});
        ASSERT_TRUE(parsed.ok) << parsed.error;
        std::vector<std::string> products;
        for (const auto& product : settings.store.products)
            products.push_back(product.productId);
        EXPECT_EQ(products, c.products);
        EXPECT_EQ(settings.store.outcomes, c.outcomes);
    }
}

TEST(HostSettingsTest, TheClockStartIsALocalTime) {
    // Set before the clock is read, so that the expected number does not depend on the zone of the
    // machine running the test.
    engine::Clock::setTimeZone("Asia/Tokyo");
    host::HostSettings settings;
    ASSERT_TRUE(parse(settings, {"--clock", "2016-12-01 12:00:00"}).ok);
    time_t start = 0;
    // The settings keep the start as text, and this call turns it into a time in the current zone:
    // noon in Tokyo, which is nine hours ahead of UTC.
    ASSERT_TRUE(host::HostSettings::readClockStart(settings.clockStart, start));
    // 03:00 UTC.
    EXPECT_EQ(start, 1480561200);
    engine::Clock::setTimeZone("");
}

}  // namespace
