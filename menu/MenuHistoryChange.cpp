/*
 * Works out a screen change on a copy of the history and returns the result, leaving the caller's
 * history untouched. Each operation edits the copy and, where the screen is not the number passed
 * in, sets the one to show. When None asks for a screen the history cannot supply, tooShort()
 * replaces the whole plan, operation included.
 */
#include "menu/MenuHistoryChange.h"

namespace {

MenuHistoryChange tooShort(std::vector<MenuState> history, bool battleShop) {
    if (battleShop) {
        history.push_back(MenuState::PopScene);
        return {MenuStateHistory::Push, MenuState::PopScene, std::move(history), true};
    }
    return {MenuStateHistory::Reset, MenuState::Home, {MenuState::Home}, false};
}

}  // namespace

MenuHistoryChange planHistoryChange(const std::vector<MenuState>& history,
                                    MenuStateHistory operation, MenuState number,
                                    bool battleShop) {
    MenuHistoryChange change{operation, number, history, false};
    std::vector<MenuState>& entries = change.history;
    switch (operation) {
        case MenuStateHistory::Replace:
            if (!entries.empty())
                entries.pop_back();
            entries.push_back(number);
            break;
        case MenuStateHistory::Push:
            entries.push_back(number);
            break;
        case MenuStateHistory::Back:
            if (number == MenuState::None) {
                // Two entries are needed, the one left and the one returned to: [Home, A] gives
                // [Home] and shows Home, while [Home] alone is too short.
                if (entries.size() < 2)
                    return tooShort(history, battleShop);
                entries.pop_back();
                change.shown = entries.back();
                break;
            }
            // The last entry goes even when it is the number; an earlier equal entry stays last.
            if (!entries.empty())
                entries.pop_back();
            // Back to A on [Home, A, B, C] drops C, then B, and stops at [Home, A]; on [A, B, A]
            // it ends at the first A.
            while (!entries.empty() && entries.back() != number)
                entries.pop_back();
            break;
        case MenuStateHistory::Reset:
            if (number == MenuState::None) {
                if (entries.empty())
                    return tooShort(history, battleShop);
                // Read before the history is overwritten: [Home, A] shows Home and shrinks to
                // [Home].
                change.shown = entries.front();
            }
            entries.assign(1, change.shown);
            break;
        case MenuStateHistory::Exit:
            // The history is passed on unchanged.
            change.shown = MenuState::None;
            break;
    }
    return change;
}
