#pragma once

#include <string>
#include <vector>

// The links of the system menu's "other" list, read from "menu_url.tsv": tab-separated rows
// under a header of column names, of which "title" (the cell's text) and "android_url" (the page
// opened) are read.
class MenuUrlList {
public:
    struct Link {
        std::string title;
        std::string url;
        bool operator==(const Link& other) const {
            return title == other.title && url == other.url;
        }
    };

    // The links of the file's text in row order. Rows of fewer than two cells are skipped; a
    // row shorter than a column's position reads that cell as empty; a header without either
    // column gives no link.
    static std::vector<Link> parse(const std::string& text);
    // Whether the device may open url: only web pages (http, https) and store pages ("market:").
    static bool isOpenable(const std::string& url);
};
