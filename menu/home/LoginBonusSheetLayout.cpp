/*
 * Computes the measurements, timings and texts of a login-bonus sheet without touching nodes or
 * keeping state. gridFor turns a cell count into a Grid, which showsTitle, cellOffset, stampDelay
 * and balloonDelay work from, so it has to be built first. For the texts, tomorrowCell picks the
 * reward that greeting puts into words, and greeting and bonusLine both insert their values
 * through fill. tap maps the current step to the following step and its effect.
 */
#include "menu/home/LoginBonusSheetLayout.h"

#include "framework/StringUtils.h"

namespace {

constexpr const char* kPlaceholder = "%s";

}  // namespace

// Ten cells give size 100, gap 20 and 5 columns, so rows = (10 + 4) / 5 = 2, width = 500 + 80 + 20
// + 30 = 630 and height = 200 + 20 + 60 + 15 = 295. Above 31 cells everything stands in one row.
LoginBonusSheetLayout::Grid LoginBonusSheetLayout::gridFor(int32_t count) {
    Grid grid;
    grid.count = count;
    if (count <= 3) {
        grid.cellSize = 135;
        grid.gap = 30;
        grid.extraWidth = 80;
        grid.extraHeight = 120;
        grid.columns = count;
    } else {
        grid.cellSize = count <= 8 ? 115 : 100;
        grid.gap = 20;
        grid.extraWidth = 20;
        grid.extraHeight = 60;
        grid.columns = count <= 8 ? 4 : count <= 31 ? 5 : count;
    }
    // Rounds up, so a short last row counts as a row; zero cells have zero columns, which must not
    // reach the division.
    grid.rows = grid.columns > 0 ? (count + grid.columns - 1) / grid.columns : 0;
    const float columns = static_cast<float>(grid.columns);
    const float rows = static_cast<float>(grid.rows);
    grid.width = columns * grid.cellSize + (columns - 1) * grid.gap + grid.extraWidth + 30;
    grid.height = rows * grid.cellSize + (rows - 1) * grid.gap + grid.extraHeight + 15;
    return grid;
}

bool LoginBonusSheetLayout::showsTitle(const Grid& grid) {
    // The count test comes first and keeps an empty grid's zero columns out of the remainder. 7
    // cells in 4 columns leave 3 over and show the title, 8 leave none.
    return grid.count > 6 && grid.count % grid.columns != 0;
}

std::optional<std::pair<float, float>> LoginBonusSheetLayout::cellOffset(const Grid& grid,
                                                                         int32_t index) {
    // Needs a grid with at least one column, since index is divided by the column count below. The
    // half pitch is a whole-number division: 115 + 20 = 135 gives 67, so four columns stand at
    // -202, -67, 68 and 203.
    const int32_t pitch = static_cast<int32_t>(grid.cellSize + grid.gap);
    const float p = static_cast<float>(pitch);
    const float h = static_cast<float>(pitch / 2);
    const float r = static_cast<float>(index / grid.columns);
    const float c = static_cast<float>(index % grid.columns);
    switch (grid.columns) {
        case 5:
            // Row 1 is the middle line at -20; with a pitch of 120, row 0 stands at 100 and row 2
            // at -140.
            return std::make_pair((c - 2) * p, grid.count > 5 ? (1 - r) * p - 20 : -20.0f);
        case 4:
            return std::make_pair((c - 1) * p - h, grid.count > 4 ? h - r * p - 20 : -20.0f);
        case 3:
            return std::make_pair((c - 1) * p, -20.0f);
        case 2:
            return std::make_pair(h + (c - 1) * p, -20.0f);
        case 1:
            return std::make_pair(0.0f, -20.0f);
        default:
            return std::nullopt;
    }
}

float LoginBonusSheetLayout::cellDelay(int32_t index) {
    // Cell 0 starts after 10 / 30 s, and each further cell 2 / 30 s later.
    return 2.0f * static_cast<float>(index + 5) / 30.0f;
}

float LoginBonusSheetLayout::stampDelay(const Grid& grid) {
    // Counts whole rows: 7 cells take a grid of 2 by 4, so this is (24 + 24) / 30 = 1.6 s.
    return static_cast<float>(3 * grid.rows * grid.columns + 24) / 30.0f;
}

float LoginBonusSheetLayout::balloonDelay(const Grid& grid) {
    return static_cast<float>(13 * grid.rows * grid.columns) / 30.0f;
}

const LoginSerifData* LoginBonusSheetLayout::greetingOf(
    const std::vector<LoginSerifData>& greetings, const LoginSheetData& sheet) {
    for (const LoginSerifData& greeting : greetings) {
        if (greeting.getSheetID() == sheet.getLoginSheetID() &&
            greeting.getNumber() == sheet.getSheetPosition())
            return &greeting;
    }
    return nullptr;
}

LoginSheetData::ContentsData LoginBonusSheetLayout::tomorrowCell(
    const LoginBonusInfo::LoginTotalData& sheet) {
    const std::vector<LoginSheetData::ContentsData> cells = sheet.sheet.getContents();
    const int32_t position = sheet.sheet.getSheetPosition();
    // The position counts days from 1, so used as an index it already points one cell past today.
    // When it equals the size, today is the last cell.
    if (position == static_cast<int32_t>(cells.size())) {
        const std::vector<LoginSheetData::ContentsData> next = sheet.nextSheet.getContents();
        return next.empty() ? LoginSheetData::ContentsData{} : next.front();
    }
    if (position < 0 || position >= static_cast<int32_t>(cells.size()))
        return {};
    return cells[static_cast<size_t>(position)];
}

std::string LoginBonusSheetLayout::fill(const std::string& text,
                                        const std::vector<std::string>& values) {
    // A text without a placeholder is returned as it is and does not pass through format.
    if (text.find(kPlaceholder) == std::string::npos)
        return text;
    // The texts hold at most three placeholders; missing values are empty texts.
    auto value = [&values](size_t i) { return i < values.size() ? values[i] : std::string(); };
    return vlt::StringUtils::format(text, {value(0), value(1), value(2)});
}

std::string LoginBonusSheetLayout::greeting(const std::string& text,
                                            const LoginSheetData::ContentsData& tomorrow,
                                            const std::function<std::string(int32_t)>& nameOf) {
    switch (tomorrow.type) {
        case 1:
            return fill(text, {nameOf(tomorrow.itemID)});
        case 2:
            return fill(text, {"ジェム", std::to_string(tomorrow.count), "個"});
        case 3:
            return fill(text, {"コイン", std::to_string(tomorrow.count), "枚"});
        default:
            return std::string();
    }
}

std::string LoginBonusSheetLayout::bonusLine(int32_t loginDay, const std::string& text1,
                                             const std::string& text2, const std::string& name) {
    // Login day 42 leaves 12, so text1 is filled with 18 and the name; day 60 leaves 0 and takes
    // text2, which gets the name alone.
    const int32_t day = loginDay % 30;
    if (day == 0)
        return text2.size() > 1 ? "<br>" + fill(text2, {name}) : std::string();
    return text1.size() > 1 ? "<br>" + fill(text1, {std::to_string(30 - day), name})
                            : std::string();
}

LoginBonusSheetLayout::Tap LoginBonusSheetLayout::tap(Step step, bool windowAnimating) {
    switch (step) {
        case Step::Appearing:
            return {Step::Shown, TapEffect::FinishPopIn};
        case Step::Shown:
            // The step stays Shown here, so closing the sheet takes another tap.
            if (windowAnimating)
                return {Step::Shown, TapEffect::SkipWindowAnimation};
            return {Step::Closing, TapEffect::Close};
        case Step::Closing:
            break;
    }
    return {Step::Closing, TapEffect::Close};
}
