/*
 * Builds the window's content top to bottom in one column: the page supplied by BrowserWindow,
 * then the lines made from stored player values. That column goes to WindowBase::init together
 * with a single button. The web view pointer obtained with the column is kept for the open
 * callback, which is registered after the base has been initialised.
 */
#include "ui/ServiceEndWindow.h"

#include "app/WebPageSettings.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "framework/GroupSprite.h"
#include "framework/SpaceSprite.h"
#include "platform/EncryptedUserDefault.h"
#include "ui/BrowserWindow.h"
#include "ui/CommonWindowButton.h"

#include <cstdio>

namespace {

constexpr float kGap = 24;

void addInfoLine(vlt::GroupSprite* column, const std::string& text) {
    column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
    column->addSprite(engine::Label::createWithSystemFont(text, "Helvetica", 28),
                      engine::Vec2::ZERO);
}

}  // namespace

ServiceEndWindow* ServiceEndWindow::create(float z) {
    auto* window = new ServiceEndWindow();
    return engine::finishCreate(window, window->init(z));
}

bool ServiceEndWindow::init(float z) {
    const WebPageSettings& pages = WebPageSettings::getInstance();
    engine::ui::WebView* webView = nullptr;
    vlt::GroupSprite* column = BrowserWindow::createPageColumn(
        "運営より", engine::Size(552, 480), pages.staticContentPage("/maintenance/index.html"),
        webView);

    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    const int userID = store.getIntegerForKey("user_id", 0);
    // 0 is also the default for a missing key, so both cases leave the line out.
    if (userID != 0) {
        char line[96];
        // Splits the ID into groups of three digits: 12345678 gives 012.345.678. The first group
        // is not reduced, so 1234567890 gives 1234.567.890.
        std::snprintf(line, sizeof line, "ユーザーID：%03d.%03d.%03d", userID / 1000000,
                      userID / 1000 % 1000, userID % 1000);
        addInfoLine(column, line);
    }
    const std::string contactCode = store.getStringForKey("contact_code", "");
    if (!contactCode.empty())
        addInfoLine(column, "お問い合わせコード：" + contactCode);

    const std::string officialSite =
        pages.makerSitePage("/iphone/jp/appli/hollowick/hollowick.html");
    const Callback openSite = [officialSite](WindowBase*, int) {
        engine::Application::getInstance()->openURL(officialSite);
    };
    // Option 1 lacks the interruptible bit, so WindowQueue keeps a newer window waiting behind
    // this one.
    if (!WindowBase::init(column, {"公式サイト"}, z, openSite, "mui000101_11.png",
                          engine::Rect(16, 16, 8, 8), CommonWindowButton::create, 1))
        return false;
    setOpenCallBack([webView](WindowBase*) { webView->setVisible(true); });
    return true;
}
