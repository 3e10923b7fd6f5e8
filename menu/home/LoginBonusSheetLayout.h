#pragma once

#include "data/LoginBonusInfo.h"
#include "data/LoginSerifData.h"
#include "data/LoginSheetData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The arithmetic and texts of a login-bonus sheet, apart from its nodes: the grid by cell
// count, where each cell stands, when each part pops in, the greeting row of a sheet, the
// balloon's greeting and bonus line, and what a tap on a shown sheet does.
class LoginBonusSheetLayout {
public:
    // Cell size, gap, extras and columns by cell count; rows and the window's size follow.
    struct Grid {
        int32_t count = 0;
        float cellSize = 0;
        float gap = 0;
        float extraWidth = 0;
        float extraHeight = 0;
        int32_t columns = 0;
        int32_t rows = 0;
        float width = 0;
        float height = 0;
    };
    static Grid gridFor(int32_t count);
    // The title picture stands on sheets of more than six cells whose last row is short.
    static bool showsTitle(const Grid& grid);
    // Offset of cell index from the frame's centre; none (the cell stays at the frame's
    // origin) for more than five columns.
    static std::optional<std::pair<float, float>> cellOffset(const Grid& grid, int32_t index);

    // Seconds from the first frame: cell index starts popping in, today's stamp starts falling,
    // the balloon and today's enlarged reward start popping in.
    static float cellDelay(int32_t index);
    static float stampDelay(const Grid& grid);
    static float balloonDelay(const Grid& grid);

    // The first greeting whose sheet ID and number are the sheet's ID and position; null when
    // none.
    static const LoginSerifData* greetingOf(const std::vector<LoginSerifData>& greetings,
                                            const LoginSheetData& sheet);
    // The cell of the day after today: cell 0 of the following sheet on the sheet's last day,
    // else the cell at the position; type 0 when there is no such cell.
    static LoginSheetData::ContentsData tomorrowCell(const LoginBonusInfo::LoginTotalData& sheet);
    // The greeting text filled by tomorrow's reward; nameOf gives a chara ID's name.
    static std::string greeting(const std::string& text,
                                const LoginSheetData::ContentsData& tomorrow,
                                const std::function<std::string(int32_t)>& nameOf);
    // "<br>" and the bonus character's line for this login day; empty when the day's text is
    // one byte or less.
    static std::string bonusLine(int32_t loginDay, const std::string& text1,
                                 const std::string& text2, const std::string& name);
    // Fills each "%s" with the next value; one without a value stays empty.
    static std::string fill(const std::string& text, const std::vector<std::string>& values);

    // Where a shown sheet is in its tap sequence.
    enum class Step : int32_t { Appearing = 0, Shown = 1, Closing = 2 };
    // What a tap does besides its sound.
    enum class TapEffect { FinishPopIn, SkipWindowAnimation, Close };
    struct Tap {
        Step next;
        TapEffect effect;
    };
    static Tap tap(Step step, bool windowAnimating);
};
