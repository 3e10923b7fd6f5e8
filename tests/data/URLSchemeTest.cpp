/*
 * Checks how a link record is read from the url_scheme table and how its button opens a link. The
 * fixture writes the table to disk, load() picks the row of an episode, and openLink() hands URLs
 * to an opener that notes them, so the tests compare the exact sequence of attempts. The sibling
 * app's link is static state shared by the records of the process, so a test that changes it has
 * to put it back. The web and store checks are static and need no table.
 */
#include "data/URLScheme.h"

#include "MasterTableTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform = engine::Application::Platform;

// The table is read from tab-separated text, so the rows in SetUp list their values in this column
// order; a column added here needs a value in each full row.
const char* kSchemeHeader =
    "id\tepisode_id\tachieved_text_head\tachieved_text_body\tnot_achieved_text_head\t"
    "not_achieved_text_body\tinfo_url\tapp_url_ios\tapp_url_android";

// Answers every open with a fixed result on a fixed platform and records the URLs.
class RecordingOpener : public URLScheme::LinkOpener {
public:
    RecordingOpener(bool opens, Platform platform) : mOpens(opens), mPlatform(platform) {}

    // The URL is noted before the fixed answer is returned, so a refused open shows up in mOpened
    // as well.
    bool openURL(const std::string& url) override {
        mOpened.push_back(url);
        return mOpens;
    }
    Platform getTargetPlatform() const override { return mPlatform; }

    std::vector<std::string> mOpened;

private:
    bool mOpens;
    Platform mPlatform;
};

class URLSchemeTest : public MasterTableTest {
protected:
    // The rows after the first two are edge cases: a second row for episode 20, a row of a single
    // field, and rows whose URLs have schemes that the store check accepts or refuses.
    void SetUp() override {
        MasterTableTest::SetUp();
        writeLines("url_scheme.tsv",
                   {kSchemeHeader,
                    "1\t10\t達成\tおめでとう\t未達成\tまだです\thttps://info/10\thttps://ios/10\t"
                    "https://android/10",
                    "2\t20\tH\tB\tNH\tNB\thttps://info/20\thttps://ios/20\thttps://android/20",
                    "1\t20\tlater\t\t\t\t\t\t", "20",
                    "1\t50\tH\tB\tNH\tNB\tjavascript:x\tfile:///ios\tMARKET://details?id=a",
                    "1\t60\tH\tB\tNH\tNB\t\tintent://x\tmarket:"});
    }
};

TEST_F(URLSchemeTest, LoadFillsTheRecordFromTheEpisodesRow) {
    URLScheme scheme;
    ASSERT_TRUE(scheme.load(10));
    EXPECT_EQ(scheme.getSchemeID(), 1);
    // The link isn't a column of the table: it goes with scheme ID 1, which is why episodes 50 and
    // 60, also rows of scheme 1, expect the same one.
    EXPECT_EQ(scheme.getSchemeURL(), "velta-skyorchard4://velta/hollowick1");
    EXPECT_EQ(scheme.getEpisodeID(), 10);
    EXPECT_EQ(scheme.getAchievedTextHead(), "達成");
    EXPECT_EQ(scheme.getAchievedTextBody(), "おめでとう");
    EXPECT_EQ(scheme.getNotAchievedTextHead(), "未達成");
    EXPECT_EQ(scheme.getNotAchievedTextBody(), "まだです");
    EXPECT_EQ(scheme.getInfoURL(), "https://info/10");
    EXPECT_EQ(scheme.getIosURL(), "https://ios/10");
    EXPECT_EQ(scheme.getAndroidURL(), "https://android/10");
}

// Episode 20 has a row with ID 2 and, further down, one with ID 1. If the later row won, the head
// would read "later" and the link would not be empty.
TEST_F(URLSchemeTest, FirstRowOfTheEpisodeWinsAndUnknownSchemesHaveNoLink) {
    URLScheme scheme;
    ASSERT_TRUE(scheme.load(20));
    EXPECT_EQ(scheme.getSchemeID(), 2);
    EXPECT_EQ(scheme.getAchievedTextHead(), "H");
    EXPECT_EQ(scheme.getSchemeURL(), "");
}

TEST_F(URLSchemeTest, SiblingAppLinkIsASetting) {
    URLScheme scheme;
    ASSERT_TRUE(scheme.load(10));
    // Read before the setting changes, since this is the value that is put back at the end.
    const std::string ownLink = scheme.getSchemeURL();
    URLScheme::setSiblingAppLink("sibling://app/path");
    // The record was loaded before the change and still shows the new link, so the link is looked
    // up on each call and not kept at load.
    EXPECT_EQ(scheme.getSchemeURL(), "sibling://app/path");
    RecordingOpener opener(true, Platform::OS_ANDROID);
    scheme.openLink(0, opener);
    EXPECT_EQ(opener.mOpened, std::vector<std::string>{"sibling://app/path"});
    URLScheme other;
    ASSERT_TRUE(other.load(20));
    EXPECT_EQ(other.getSchemeURL(), "") << "scheme 2 has no link";
    // The setting outlives the test: the later tests of the process find the app's own link.
    URLScheme::setSiblingAppLink(ownLink);
}

TEST(URLSchemeLinks, WebAndStorePages) {
    const struct {
        const char* url;
        bool web;
        bool store;
    } cases[] = {
        {"https://info/1", true, true},  {"HTTP://info/1", true, true},
        {"market://details?id=a", false, true}, {"market:", false, false},
        {"https://", false, false},      {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},   {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLScheme::isWebPage(c.url), c.web) << c.url;
        EXPECT_EQ(URLScheme::isStorePage(c.url), c.store) << c.url;
    }
}

// A failed load leaves the record untouched: a new one stays at 0 and empty, a loaded one keeps
// episode 10.
TEST_F(URLSchemeTest, EpisodeWithoutRowKeepsWhatTheRecordHeld) {
    URLScheme empty;
    EXPECT_FALSE(empty.load(30));
    EXPECT_EQ(empty.getSchemeID(), 0);
    EXPECT_EQ(empty.getAchievedTextHead(), "");

    URLScheme loaded;
    ASSERT_TRUE(loaded.load(10));
    EXPECT_FALSE(loaded.load(30));
    EXPECT_EQ(loaded.getEpisodeID(), 10);
    EXPECT_EQ(loaded.getInfoURL(), "https://info/10");
}

TEST_F(URLSchemeTest, CopyKeepsTheTextsAfterTheOriginalIsGone) {
    auto original = std::make_unique<URLScheme>();
    ASSERT_TRUE(original->load(10));
    original->retain();  // a copy starts with its own count, whatever the original's
    const URLScheme copy(*original);
    // The move takes from a second copy, so the original stays whole until it is released and
    // destroyed below.
    URLScheme temporary(*original);
    const URLScheme moved(std::move(temporary));
    // Undoes the retain above; the reset then destroys the original, so the checks below would
    // expose texts that still belonged to it.
    original->release();
    original.reset();
    for (const URLScheme* scheme : {&copy, &moved}) {
        EXPECT_EQ(scheme->getSchemeURL(), "velta-skyorchard4://velta/hollowick1");
        EXPECT_EQ(scheme->getNotAchievedTextBody(), "まだです");
        EXPECT_EQ(scheme->getAndroidURL(), "https://android/10");
        EXPECT_EQ(scheme->getReferenceCount(), 1u);
    }
}

TEST_F(URLSchemeTest, OpenLinkFallsBackToTheStorePageOfThePlatform) {
    const struct {
        const char* name;
        int32_t episodeID;
        int32_t buttonIndex;
        bool opens;
        Platform platform;
        std::vector<std::string> opened;
    } cases[] = {
        {"AppTakesTheLink",
         10,
         0,
         true,
         Platform::OS_ANDROID,
         {"velta-skyorchard4://velta/hollowick1"}},
        {"NoAppOnAndroid",
         10,
         0,
         false,
         Platform::OS_ANDROID,
         {"velta-skyorchard4://velta/hollowick1", "https://android/10"}},
        {"NoAppElsewhere",
         10,
         0,
         false,
         Platform::OS_IPHONE,
         {"velta-skyorchard4://velta/hollowick1", "https://ios/10"}},
        {"UnknownSchemeAsksWithTheEmptyLink",
         20,
         0,
         false,
         Platform::OS_ANDROID,
         {"", "https://android/20"}},
        {"NoButton", 10, 1, true, Platform::OS_ANDROID, {}},
        {"StoreLinkOfTheMarketScheme",
         50,
         0,
         false,
         Platform::OS_ANDROID,
         {"velta-skyorchard4://velta/hollowick1", "MARKET://details?id=a"}},
        {"StorePageThatIsNoWebOrStoreLink",
         50,
         0,
         false,
         Platform::OS_IPHONE,
         {"velta-skyorchard4://velta/hollowick1"}},
        {"BareMarketPrefix", 60, 0, false, Platform::OS_ANDROID,
         {"velta-skyorchard4://velta/hollowick1"}},
    };
    for (const auto& c : cases) {
        URLScheme scheme;
        ASSERT_TRUE(scheme.load(c.episodeID)) << c.name;
        // The opener gives the same answer to each URL, so in the fallback cases the store page is
        // refused too and the expected list also shows that nothing is tried after it.
        RecordingOpener opener(c.opens, c.platform);
        scheme.openLink(c.buttonIndex, opener);
        EXPECT_EQ(opener.mOpened, c.opened) << c.name;
    }
}

TEST_F(URLSchemeTest, OpenLinkAsksTheApplication) {
    // The application's list is shared by the process, so URLs from earlier tests have to go
    // first.
    engine::Application::clearOpenedURLs();
    URLScheme scheme;
    ASSERT_TRUE(scheme.load(10));
    // Button 1 must leave no entry; the single URL expected below comes from button 0.
    scheme.openLink(1);
    scheme.openLink(0);
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              std::vector<std::string>{"velta-skyorchard4://velta/hollowick1"});
}

}  // namespace
