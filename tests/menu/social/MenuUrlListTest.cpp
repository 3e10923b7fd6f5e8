/*
 * Checks how tab-separated text becomes title and URL links, and which URLs may be opened. Both
 * tests are plain tables that need no scene or server.
 */
#include <gtest/gtest.h>

#include "menu/social/MenuUrlList.h"

namespace {

using Links = std::vector<MenuUrlList::Link>;

TEST(MenuUrlListTest, ReadsTheTitleAndUrlColumnsOfEachRow) {
    struct Case {
        const char* name;
        const char* text;
        Links links;
    };
    // Columns are found by header name, not by place. A row with a single cell is skipped, while a
    // row of two cells under three columns still gives a link. Without either named column there
    // are no links at all.
    const Case cases[] = {
        {"header only", "title\tandroid_url\n", {}},
        {"empty file", "", {}},
        {"trailing tab", "title\tandroid_url\nA\tB\t\n", {{"A", "B"}}},
        {"one cell skipped", "title\tandroid_url\nA\nC\thttps://c\n", {{"C", "https://c"}}},
        {"columns by name, blanks trimmed",
         " no\tandroid_url\ttitle \r\n1\thttps://x\tX\r\n", {{"X", "https://x"}}},
        {"short row reads empty", "no\ttitle\tandroid_url\n1\tA\n", {{"A", ""}}},
        {"no title column", "name\tandroid_url\nA\tB\n", {}},
        {"no url column", "title\turl\nA\tB\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuUrlList::parse(c.text), c.links) << c.name;
}

TEST(MenuUrlListTest, OnlyWebAndStorePagesAreOpened) {
    for (const char* url : {"https://a.test/p", "http://a.test", "market://details?id=x"})
        EXPECT_TRUE(MenuUrlList::isOpenable(url)) << url;
    // The last entry has the scheme's letters without the rest of an address, so a bare scheme
    // name isn't enough.
    for (const char* url : {"", "javascript:alert(1)", "file:///data", "intent://x", "HTTPS"})
        EXPECT_FALSE(MenuUrlList::isOpenable(url)) << url;
}

}  // namespace
