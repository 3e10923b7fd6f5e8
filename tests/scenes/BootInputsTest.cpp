#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "json/Json.h"
#include "scenes/AssetPackName.h"
#include "scenes/ReviewServer.h"

namespace {

using json11::Json;

TEST(AssetPackName, OnlyPlainFileNamesAreSafe) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"chara_001.pack", true},
        {"bg-02", true},
        {"a.b.c", true},
        {"キャラ", true},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"../etc", false},
        {"dir/pack", false},
        {"/abs", false},
        {"dir\\pack", false},
        {"pack\n", false},
        {"pa\tck", false},
        {std::string("pa\0ck", 5), false},
        {"pack\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetPackName::isSafe(c.name), c.safe) << Json(c.name).dump();
}

TEST(AssetPackName, SafeNamesKeepsTheOrderAndLogsWhatItDrops) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const Json list = Json::array{"a", "", 3, "../b", "c", Json::object{}, "d/e", "f"};
    EXPECT_EQ(AssetPackName::safeNames(list, "test list"),
              (std::vector<std::string>{"a", "c", "f"}));
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_TRUE(AssetPackName::safeNames(Json(), "none").empty());
    EXPECT_TRUE(AssetPackName::safeNames(Json("a"), "text").empty());
}

TEST(ReviewServer, AcceptsOnlyAbsoluteHttpsUrlsWithAHostAndNoUserInfo) {
    const struct {
        const char* url;
        bool acceptable;
    } cases[] = {
        {"https://review.example.com", true},
        {"https://review.example.com:8443", true},
        {"https://review.example.com/prefix", true},
        {"HTTPS://review.example.com", true},
        {"http://review.example.com", false},
        {"ftp://review.example.com", false},
        {"review.example.com", false},
        {"//review.example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443", false},
        {"https://host:", false},
        {"https://host:44x3", false},
        {"https://user@host", false},
        {"https://user:pass@host/x", false},
        {"https://host?x=1", false},
        {"https://host/#frag", false},
        {"https://host\\x", false},
        {"https://ho st", false},
        {"https://host\r\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReviewServer::isAcceptable(c.url), c.acceptable) << c.url;
}

TEST(ReviewServer, ApiBaseIsTheUrlFollowedByThePathAsItStands) {
    EXPECT_EQ(ReviewServer::apiBaseUrl("https://review.example.com"),
              "https://review.example.com/API/debug/api/");
    // A "%s" in the address is not a format: it stays as it is.
    EXPECT_EQ(ReviewServer::apiBaseUrl("https://h/%s%n"), "https://h/%s%n/API/debug/api/");
}

}  // namespace
