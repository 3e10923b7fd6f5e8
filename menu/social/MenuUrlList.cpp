/*
 * Turns the text of a tab-separated table into pairs of title and address, and decides which
 * addresses may be opened. Columns are looked up by their header name, so their order in the table
 * is free and further columns are ignored. parse does not filter by address: isOpenable is a
 * separate check for the caller to make before it opens a link.
 */
#include "menu/social/MenuUrlList.h"

#include "framework/StringUtils.h"

#include <map>

namespace {

std::vector<std::string> cellsOf(const std::string& line) {
    return vlt::StringUtils::split(vlt::StringUtils::trim(line), '\t');
}

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

}  // namespace

std::vector<MenuUrlList::Link> MenuUrlList::parse(const std::string& text) {
    const std::vector<std::string> lines = vlt::StringUtils::split(text, '\n');
    if (lines.empty())
        return {};
    std::map<std::string, size_t> columns;
    const std::vector<std::string> header = cellsOf(lines.front());
    for (size_t position = 0; position < header.size(); ++position)
        columns.emplace(header[position], position);
    const auto title = columns.find("title");
    const auto url = columns.find("android_url");
    if (title == columns.end() || url == columns.end())
        return {};

    std::vector<Link> links;
    for (size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string> cells = cellsOf(lines[row]);
        if (cells.size() < 2)
            continue;
        const auto cell = [&cells](size_t position) {
            return position < cells.size() ? cells[position] : std::string();
        };
        // With the header id, title, android_url the positions are 1 and 2. A row holding just 7
        // and Help has two cells, so it is kept, with the title Help and an empty url.
        links.push_back(Link{cell(title->second), cell(url->second)});
    }
    return links;
}

bool MenuUrlList::isOpenable(const std::string& url) {
    return startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "market:");
}
