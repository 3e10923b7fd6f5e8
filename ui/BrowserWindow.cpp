/*
 * Shows a web page in a window and ties the page's visibility to the window's opening and its
 * button presses. init() has createPageColumn() build the content and hand back the web view,
 * wraps the caller's callback, and passes both to the content form of WindowBase::init. The open
 * callback set afterwards is what makes the page visible.
 */
#include "ui/BrowserWindow.h"

#include "engine/Label.h"
#include "engine/ui/WebView.h"
#include "framework/GroupSprite.h"
#include "framework/SpaceSprite.h"
#include "ui/CommonWindowButton.h"

BrowserWindow* BrowserWindow::create(const std::string& title, const std::string& url,
                                     const std::vector<std::string>& labels, float z,
                                     const Callback& callback) {
    auto* window = new BrowserWindow();
    return engine::finishCreate(window, window->init(title, url, labels, z, callback));
}

// webView is an output: whatever it held is overwritten. The view comes back hidden, so each
// caller has to show it.
vlt::GroupSprite* BrowserWindow::createPageColumn(const std::string& title,
                                                  const engine::Size& size, const std::string& url,
                                                  engine::ui::WebView*& webView) {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(engine::Label::createWithTTF(title, "scmarugo.ttf", 25), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    webView = engine::ui::WebView::create();
    webView->setCascadeOpacityEnabled(true);
    webView->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    webView->setContentSize(size);
    webView->loadURL(url);
    webView->setVisible(false);
    column->addSprite(webView, engine::Vec2::ZERO);
    return column;
}

bool BrowserWindow::init(const std::string& title, const std::string& url,
                         const std::vector<std::string>& labels, float z,
                         const Callback& callback) {
    engine::ui::WebView* webView = nullptr;
    vlt::GroupSprite* column = createPageColumn(title, engine::Size(552, 640), url, webView);
    // The lambda copies the pointer, so the column must be built first, or it would capture null.
    // The copy keeps nothing alive and is good only while the view exists. With an empty callback
    // a press just hides the page.
    const Callback pressed = [webView, callback](WindowBase* window, int index) {
        webView->setVisible(false);
        if (callback)
            callback(window, index);
    };
    if (!WindowBase::init(column, labels, z, pressed, "mui000101_11.png",
                          engine::Rect(16, 16, 8, 8), CommonWindowButton::create, 1))
        return false;
    setOpenCallBack([webView](WindowBase*) { webView->setVisible(true); });
    return true;
}
