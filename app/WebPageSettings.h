#pragma once

#include "framework/Singleton.h"

#include <string>

// Where the web pages that the game opens live: the maker's web site and the static content
// server. Both are settings of the host, given as a scheme and host name (https by default);
// the pages keep their fixed paths.
class WebPageSettings : public vlt::Singleton<WebPageSettings> {
public:
    void setMakerSiteBase(const std::string& base) { mMakerSiteBase = base; }
    void setStaticContentBase(const std::string& base) { mStaticContentBase = base; }

    // The page at path ("/..."), on the maker's web site or on the static content server.
    std::string makerSitePage(const std::string& path) const { return mMakerSiteBase + path; }
    std::string staticContentPage(const std::string& path) const {
        return mStaticContentBase + path;
    }

private:
    std::string mMakerSiteBase = "https://localhost";
    std::string mStaticContentBase = "https://localhost";
};
