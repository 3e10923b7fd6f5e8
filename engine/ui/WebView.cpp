#include "engine/ui/WebView.h"

namespace engine {
namespace ui {

WebView* WebView::create() {
    auto* view = new WebView();
    return finishCreate(view, view->init());
}

void WebView::loadURL(const std::string& url) {
    mURL = url;
    mHTML.clear();
    ++mLoadCount;
}

void WebView::loadHTMLString(const std::string& html, const std::string& /*baseURL*/) {
    mURL.clear();
    mHTML = html;
    ++mLoadCount;
}

}  // namespace ui
}  // namespace engine
