/*
 * Records what each view is asked to show. A URL and an HTML string replace each other and both
 * raise the load count, but only URLs join the process-wide list that all views share.
 */
#include "engine/ui/WebView.h"

namespace engine {
namespace ui {

namespace {

std::vector<std::string>& loadedURLs() {
    static std::vector<std::string> urls;
    return urls;
}

}  // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    return finishCreate(view, view->init());
}

void WebView::loadURL(const std::string& url) {
    mURL = url;
    mHTML.clear();
    ++mLoadCount;
    loadedURLs().push_back(url);
}

std::vector<std::string> WebView::getLoadedURLs() {
    return loadedURLs();
}

void WebView::clearLoadedURLs() {
    loadedURLs().clear();
}

void WebView::loadHTMLString(const std::string& html, const std::string& /*baseURL*/) {
    mURL.clear();
    mHTML = html;
    ++mLoadCount;
}

}  // namespace ui
}  // namespace engine
