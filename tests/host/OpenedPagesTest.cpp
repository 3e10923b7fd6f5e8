#include "host/OpenedPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/WebView.h"

namespace {

// Each page the game opens is told once, with its address and where the phone shows it; pages
// opened before the report began are not told.
TEST(OpenedPagesTest, TellsEachPageOnceWithWhereItShows) {
    engine::Application::getInstance()->openURL("https://example.test/before");
    host::OpenedPages pages;
    EXPECT_TRUE(pages.takeNewLines().empty());

    engine::Application::getInstance()->openURL("https://example.test/help/");
    engine::ui::WebView* view = engine::ui::WebView::create();
    ASSERT_NE(view, nullptr);
    view->retain();
    view->loadURL("https://example.test/news/1");
    engine::Application::getInstance()->openURL("market://details?id=example");
    EXPECT_EQ(pages.takeNewLines(),
              (std::vector<std::string>{
                  "host: the game opened https://example.test/help/ in the phone's browser",
                  "host: the game opened market://details?id=example in the phone's browser",
                  "host: the game loaded https://example.test/news/1 into the app's web view"}));
    EXPECT_TRUE(pages.takeNewLines().empty());

    view->loadURL("https://example.test/news/2");
    EXPECT_EQ(pages.takeNewLines(),
              (std::vector<std::string>{
                  "host: the game loaded https://example.test/news/2 into the app's web view"}));
    view->release();
}

}  // namespace
