#pragma once

#include "engine/ui/WebView.h"
#include "ui/WindowBase.h"

namespace vlt {
class GroupSprite;
}

// A window showing the web page at a URL under its title. The page appears once the pop-in has
// ended and is hidden as soon as a button is pressed, before the callback runs.
class BrowserWindow : public WindowBase {
public:
    static BrowserWindow* create(const std::string& title, const std::string& url,
                                 const std::vector<std::string>& labels, float z,
                                 const Callback& callback);

    virtual bool init(const std::string& title, const std::string& url,
                      const std::vector<std::string>& labels, float z, const Callback& callback);

    // The column of a web-page window: the title (size 25) and a 24-point gap, then the web view
    // (hidden until shown) of size at url.
    static vlt::GroupSprite* createPageColumn(const std::string& title, const engine::Size& size,
                                              const std::string& url,
                                              engine::ui::WebView*& webView);

protected:
    BrowserWindow() = default;

private:
    using WindowBase::init;
};
