#pragma once

#include <string>
#include <vector>

namespace host {

// Tells the pages the game has opened since it was last asked, as the phone would show them:
// an address given to the phone's browser (openURL) or loaded into the app's web view. Counts
// from its construction. Main thread only.
class OpenedPages {
public:
    OpenedPages();

    // A line for each page opened since the last call, oldest first within each kind: those of
    // the browser first, then those of the web view.
    std::vector<std::string> takeNewLines();

private:
    size_t mBrowserPagesTold;
    size_t mWebViewPagesTold;
};

}  // namespace host
