/*
 * Checks the application singleton: the URLs it is asked to open, the platform it reports and the
 * object getInstance returns. The URL record is read and cleared through static calls, so the
 * instances share one list.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

using engine::Application;

namespace {

TEST(Application, OpenURLIsRecordedAndReportedOpened) {
    Application* application = Application::getInstance();
    EXPECT_TRUE(application->openURL("market://details?id=example"));
    EXPECT_TRUE(application->openURL("https://example.test/help/howto.html"));
    EXPECT_EQ(Application::getOpenedURLs(),
              (std::vector<std::string>{"market://details?id=example",
                                        "https://example.test/help/howto.html"}));
    Application::clearOpenedURLs();
    EXPECT_TRUE(Application::getOpenedURLs().empty());
}

TEST(Application, TargetPlatformIsAndroid) {
    EXPECT_EQ(Application::getInstance()->getTargetPlatform(), Application::Platform::OS_ANDROID);
}

class Delegate : public Application {
public:
    bool applicationDidFinishLaunching() override { return false; }
};

TEST(Application, DelegateIsTheInstanceWhileItLives) {
    Application* fallback = Application::getInstance();
    EXPECT_TRUE(fallback->applicationDidFinishLaunching());
    {
        // Constructing a subclass object is enough to make it the current instance. Its scope
        // closes before the later checks, when the earlier fallback must be current again.
        Delegate delegate;
        EXPECT_EQ(Application::getInstance(), &delegate);
        EXPECT_FALSE(Application::getInstance()->applicationDidFinishLaunching());
        delegate.openURL("https://example.test/a");
    }
    EXPECT_EQ(Application::getInstance(), fallback);
    fallback->openURL("https://example.test/b");
    // One URL went through the delegate and one through the fallback, yet both stand in one list
    // in call order.
    EXPECT_EQ(Application::getOpenedURLs(),
              (std::vector<std::string>{"https://example.test/a", "https://example.test/b"}));
}

}  // namespace
