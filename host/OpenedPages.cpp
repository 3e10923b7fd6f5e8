/*
 * Turns two address lists kept by the engine into printable lines, remembering for each list how
 * many entries have been told.
 */
#include "host/OpenedPages.h"

#include "engine/Application.h"
#include "engine/ui/WebView.h"

namespace host {

OpenedPages::OpenedPages()
    : mBrowserPagesTold(engine::Application::getOpenedURLs().size()),
      mWebViewPagesTold(engine::ui::WebView::getLoadedURLs().size()) {}

std::vector<std::string> OpenedPages::takeNewLines() {
    std::vector<std::string> lines;
    const std::vector<std::string> browser = engine::Application::getOpenedURLs();
    // The counter doubles as the index of the first untold entry: with 2 told and 5 listed,
    // entries 2, 3 and 4 are reported.
    for (; mBrowserPagesTold < browser.size(); ++mBrowserPagesTold)
        lines.push_back("host: the game opened " + browser[mBrowserPagesTold] +
                        " in the phone's browser");
    const std::vector<std::string> webView = engine::ui::WebView::getLoadedURLs();
    for (; mWebViewPagesTold < webView.size(); ++mWebViewPagesTold)
        lines.push_back("host: the game loaded " + webView[mWebViewPagesTold] +
                        " into the app's web view");
    return lines;
}

}  // namespace host
