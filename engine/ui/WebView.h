#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine {
namespace ui {

// A web page shown in a rectangle. The stand-in loads nothing: it records what it was asked to
// show, each view its own and every URL of every view in the order asked.
class WebView : public Widget {
public:
    static WebView* create();

    void loadURL(const std::string& url);
    // Every URL a web view was asked to load in this process, oldest first.
    static std::vector<std::string> getLoadedURLs();
    // Forgets them, as a new process starts (tests).
    static void clearLoadedURLs();
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    // The last URL asked for ("" before any, or after an HTML string).
    const std::string& getURL() const { return mURL; }
    const std::string& getHTMLString() const { return mHTML; }
    int getLoadCount() const { return mLoadCount; }
    void reload() { ++mLoadCount; }
    void stopLoading() {}
    bool canGoBack() const { return false; }
    bool canGoForward() const { return false; }
    void goBack() {}
    void goForward() {}
    void setScalesPageToFit(bool scales) { mScalesPageToFit = scales; }
    bool isScalesPageToFit() const { return mScalesPageToFit; }

protected:
    WebView() = default;

private:
    std::string mURL;
    std::string mHTML;
    int mLoadCount = 0;
    bool mScalesPageToFit = false;
};

}  // namespace ui
}  // namespace engine
