/*
 * Tests the ready-made window kinds built on WindowBase: how they look when created, how the queue
 * pops them in, and what a press does. The common checks run over a table of factories, while the
 * browser and service-end windows have tests of their own for their web page. A window is created
 * first, then handed to WindowQueue with a layer and a position, and needs some simulated time
 * before it is at full size and can be tapped. The window queue and the order manager are
 * singletons, so the fixtures initialise both before each test.
 */
#include "app/WebPageSettings.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/WebView.h"
#include "framework/MultiLineLabel.h"
#include "support/AndroidUiTest.h"
#include "support/UiTest.h"
#include "ui/AlertWindow.h"
#include "ui/BrowserWindow.h"
#include "ui/CommonWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/GoldFrameWindow.h"
#include "ui/MenuTutorialWindow.h"
#include "ui/ServiceEndWindow.h"
#include "ui/WindowQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using Labels = std::vector<std::string>;

// Searches depth first, the root included, and returns the first web view found or null when the
// tree has none.
engine::ui::WebView* findWebView(engine::Node* root) {
    if (auto* view = dynamic_cast<engine::ui::WebView*>(root))
        return view;
    for (engine::Node* child : root->getChildren()) {
        if (engine::ui::WebView* view = findWebView(child))
            return view;
    }
    return nullptr;
}

// Collects the texts with each node before its children and siblings in child order, so expected
// lists have to follow the tree. Visibility is not looked at: a hidden label is listed too.
std::vector<std::string> labelTexts(const engine::Node* root) {
    std::vector<std::string> texts;
    // A std::function and not a plain lambda, because the body calls itself through the captured
    // name.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) {
            texts.push_back(label->getString());
        }
        for (const engine::Node* child : node->getChildren())
            walk(child);
    };
    walk(root);
    return texts;
}

class StandardWindowsTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GZOrderManager::getInstance().init();
        WindowQueue::getInstance().init();
    }
};

// One window kind: the factory passes the test's callback on to create(), and frame and option are
// what the finished window must report.
struct FamilyCase {
    std::string name;
    std::function<WindowBase*(WindowBase::Callback)> make;
    std::string frame;
    int32_t option;
};

void PrintTo(const FamilyCase& family, std::ostream* out) {
    *out << family.name;
}

class WindowFamilyTest : public StandardWindowsTest,
                         public testing::WithParamInterface<FamilyCase> {};

TEST_P(WindowFamilyTest, FrameOptionAndVisibilityAtCreation) {
    int presses = 0;
    WindowBase* window = GetParam().make([&](WindowBase*, int) { ++presses; });
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetParam().frame)));
    EXPECT_EQ(window->getOption(), GetParam().option);
    // Bit 8 of the option makes a window start invisible. 9 is 8 + 1, so those kinds begin at
    // opacity 0 and scale 0; options 0 and 1 lack the bit and begin at 255 and 1.
    const bool startsHidden = (GetParam().option & 8) != 0;
    EXPECT_EQ(window->getOpacity(), startsHidden ? 0 : 255);
    EXPECT_FLOAT_EQ(window->getScale(), startsHidden ? 0 : 1);

    // The queue pops every kind in from scale 0.
    WindowQueue::getInstance().add(window, layer, Vec2(320, 480));
    // Holds for the kinds that were created at scale 1 as well: adding them resets the scale.
    EXPECT_FLOAT_EQ(window->getScale(), 0);
    // Long enough for the pop-in to finish; the button is tapped only at full size.
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(window->getScale(), 1);
    tapNode(window->getButton(0));
    EXPECT_EQ(presses, 1);
    // The whole list is compared, so a second sound from the pop-in or the press would fail as
    // well.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"mn_m00.ogg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowFamilyTest,
    testing::Values(FamilyCase{"AlertText",
                               [](WindowBase::Callback callback) {
                                   return AlertWindow::create("T", "text", {"ok"}, 1001, callback);
                               },
                               "mui000101_11.png", 9},
                    FamilyCase{"AlertContent",
                               [](WindowBase::Callback callback) {
                                   engine::Node* content = engine::Node::create();
                                   content->setContentSize(Size(300, 100));
                                   return AlertWindow::create(content, {"ok"}, 1001, callback);
                               },
                               "mui000101_11.png", 9},
                    FamilyCase{"GoldFrame",
                               [](WindowBase::Callback callback) {
                                   return GoldFrameWindow::create(engine::Node::create(), {"ok"},
                                                                  1001, callback);
                               },
                               "mui000101_16.png", 9},
                    FamilyCase{"Common",
                               [](WindowBase::Callback callback) {
                                   return CommonWindow::create("T", "text", {"ok"}, 1001, callback);
                               },
                               "mui000101_11.png", 0},
                    FamilyCase{"MenuTutorial",
                               [](WindowBase::Callback callback) {
                                   return MenuTutorialWindow::create(engine::Node::create(), {"ok"},
                                                                     1001, callback);
                               },
                               "mui000101_02.png", 0},
                    FamilyCase{"Browser",
                               [](WindowBase::Callback callback) {
                                   return BrowserWindow::create("T", "https://example.test/",
                                                                {"ok"}, 1001, callback);
                               },
                               "mui000101_11.png", 1}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

TEST_F(StandardWindowsTest, AlertWithEmptyTitleShowsTheTextAndOneButton) {
    AlertWindow* window = AlertWindow::create("", "message", {"ok"}, 1001, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getButtonCount(), 1);
    // Looks the text up by its place in the node tree, so renaming one of these nodes breaks the
    // lookup.
    auto* text = findNode<vlt::MultiLineLabel>("WindowBase/group/label", window);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getParent()->getChildrenCount(), 1u) << "no title and no gap";
    // The button's caption is a label too and comes last; an empty title label would appear here
    // as an extra entry.
    EXPECT_EQ(labelTexts(window), (std::vector<std::string>{"message", "ok"}));
}

TEST_F(StandardWindowsTest, BrowserPageShowsAfterThePopInAndHidesBeforeTheCallback) {
    // Starts as true, so only a callback that really ran and found the page hidden can turn it
    // false.
    bool visibleInCallback = true;
    BrowserWindow* window = BrowserWindow::create(
        "Terms", "https://example.test/terms", {"ok"}, GZOrderManager::getInstance().pushBack(),
        [&](WindowBase* pressed, int) {
            visibleInCallback = findWebView(pressed)->isVisible();
            // Closing from inside the callback starts the pop-out, which is why the page has to be
            // hidden before the callback is reached.
            WindowQueue::getInstance().closeCurrentWindow(nullptr);
        });
    ASSERT_NE(window, nullptr);
    engine::ui::WebView* webView = findWebView(window);
    ASSERT_NE(webView, nullptr);
    EXPECT_EQ(webView->getURL(), "https://example.test/terms");
    EXPECT_EQ(webView->getContentSize(), Size(552, 640));
    // The page stays hidden from creation until the pop-in is over; three frames after the window
    // is added it must still be hidden.
    EXPECT_FALSE(webView->isVisible());

    WindowQueue::getInstance().add(window, layer, Vec2(320, 480));
    runFrames(3);
    EXPECT_FALSE(webView->isVisible());
    runSeconds(0.1f);
    EXPECT_TRUE(webView->isVisible());

    // Closing takes the window off its parent, which could free it. The extra reference keeps the
    // pointer valid for the checks after the pop-out and is given back at the end.
    window->retain();
    tapNode(window->getButton(0));
    EXPECT_FALSE(visibleInCallback);
    EXPECT_TRUE(window->getAnimationFlag()) << "the window pops out after the page is hidden";
    runSeconds(0.2f);
    EXPECT_EQ(window->getParent(), nullptr);
    window->release();
}

// The service-end notice reads the player's IDs from the preference store on the Android side.
class ServiceEndWindowTest : public AndroidUiTest {
protected:
    void SetUp() override {
        AndroidUiTest::SetUp();
        GZOrderManager::getInstance().init();
        WindowQueue::getInstance().init();
        // The list of opened URLs is static and would otherwise carry entries from one test into
        // the next.
        engine::Application::clearOpenedURLs();
    }
};

// What the store holds and which ID lines the notice should then show, between the title and the
// button caption.
struct NoticeCase {
    int userID;
    std::string contactCode;
    std::vector<std::string> lines;
};

void PrintTo(const NoticeCase& notice, std::ostream* out) {
    *out << notice.userID << " \"" << notice.contactCode << "\"";
}

class ServiceEndNoticeTest : public ServiceEndWindowTest,
                             public testing::WithParamInterface<NoticeCase> {};

TEST_P(ServiceEndNoticeTest, ShowsTheIDsThatAreKnown) {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // 0 and an empty code mean that the key is not written at all, so these cases test an absent
    // entry and not a stored zero or blank.
    if (GetParam().userID != 0)
        store.setIntegerForKey("user_id", GetParam().userID);
    if (!GetParam().contactCode.empty())
        store.setStringForKey("contact_code", GetParam().contactCode);
    ServiceEndWindow* window = ServiceEndWindow::create(1001);
    ASSERT_NE(window, nullptr);
    // Title first, then the known IDs, then the button: the order in which labelTexts walks the
    // window.
    std::vector<std::string> expected = {"運営より"};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    expected.push_back("公式サイト");
    EXPECT_EQ(labelTexts(window), expected);
    // Title 25, gap 24, page 480, then 24 + 28 per line, gap 30, button 64, margin 60.
    const float lines = static_cast<float>(GetParam().lines.size());
    // Each line adds 24 + 28 = 52 to a base of 683: no line gives 683, one gives 735 and two give
    // 787. An unknown ID therefore leaves no gap behind.
    EXPECT_FLOAT_EQ(window->getContentSize().height, 25 + 24 + 480 + lines * 52 + 30 + 64 + 60);
}

// The user ID is padded to nine digits and split into groups of three, so 5 becomes 000.000.005.
// The contact code is shown as stored. The four cases cover both IDs, each one alone, and neither.
INSTANTIATE_TEST_SUITE_P(
    IDs, ServiceEndNoticeTest,
    testing::Values(NoticeCase{123456789,
                               "ABC-123",
                               {"ユーザーID：123.456.789", "お問い合わせコード：ABC-123"}},
                    NoticeCase{5, "", {"ユーザーID：000.000.005"}},
                    NoticeCase{0, "XYZ", {"お問い合わせコード：XYZ"}}, NoticeCase{0, "", {}}));

TEST_F(ServiceEndWindowTest, OfficialSiteOpensInTheBrowserAndTheNoticeStays) {
    // Both bases are set before the window is created, because the page address is already built
    // from one of them by then. Two different hosts make it visible which base each address uses:
    // the page inside the window takes the static one, the button the maker's.
    WebPageSettings::getInstance().setMakerSiteBase("https://maker.example");
    WebPageSettings::getInstance().setStaticContentBase("https://static.example");
    ServiceEndWindow* window = ServiceEndWindow::create(GZOrderManager::getInstance().pushBack());
    engine::ui::WebView* webView = findWebView(window);
    ASSERT_NE(webView, nullptr);
    EXPECT_EQ(webView->getURL(), "https://static.example/maintenance/index.html");
    EXPECT_EQ(window->getOption(), 1);

    WindowQueue::getInstance().add(window, layer, Vec2(320, 480));
    runSeconds(0.2f);
    EXPECT_TRUE(webView->isVisible());
    tapNode(window->getButton(0));
    // A closing window is gone after 0.2 seconds in the browser test, so half a second would be
    // enough to show if this press closed the notice.
    runSeconds(0.5f);
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              (std::vector<std::string>{
                  "https://maker.example/iphone/jp/appli/hollowick/hollowick.html"}));
    EXPECT_EQ(window->getParent(), layer);
    EXPECT_TRUE(window->isVisible());
    // The window is still on its layer and also still counted by the queue, so the press has not
    // even started to take it away.
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 1);
}

}  // namespace
