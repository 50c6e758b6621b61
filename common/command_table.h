// The rows of the main window's command dispatch. Each subsystem exports its commands as a
// constexpr CommandSet (its rows: command number, handler, status-line text and help keyword; and
// its menu refresh); the shell joins the sets into one table and checks, when the program is
// compiled, that no number is taken twice.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "common/help_keywords.h"
#include "platform/win.h"

struct CommandRow {
    WORD command = 0;
    void (*handler)(HWND) = nullptr;
    // Shown on the status line while the command's menu item is selected; none for a command
    // that no menu holds.
    const char* statusText = nullptr;
    // The help topic of the dialog the command opens, if it has one.
    std::optional<HelpKeyword> helpKeyword = std::nullopt;
};

// Sets the checkmarks and enabling of the subsystem's items on `bar`, the attached menu bar, for
// `currentMenu` (1 Vog menu, 2 Job menu).
using MenuRefresh = void (*)(HMENU bar, WORD currentMenu);

template <std::size_t N>
struct CommandSet {
    std::array<CommandRow, N> rows;
    MenuRefresh refreshMenu;
};
template <std::size_t N>
CommandSet(std::array<CommandRow, N>, MenuRefresh) -> CommandSet<N>;

// A menu refresh for a subsystem whose items need none.
inline void NoMenuRefresh(HMENU, WORD) {}

// Every set's rows in one array, in the order given, and every set's menu refresh.
template <std::size_t Rows, std::size_t Sets>
struct JoinedCommands {
    std::array<CommandRow, Rows> rows;
    std::array<MenuRefresh, Sets> menuRefreshes;
};

template <std::size_t... N>
constexpr JoinedCommands<(N + ... + 0), sizeof...(N)> JoinCommandSets(
    const CommandSet<N>&... sets) {
    JoinedCommands<(N + ... + 0), sizeof...(N)> joined{};
    std::size_t row = 0;
    std::size_t set = 0;
    const auto add = [&](const auto& one) {
        for (const CommandRow& r : one.rows) joined.rows[row++] = r;
        joined.menuRefreshes[set++] = one.refreshMenu;
    };
    (add(sets), ...);
    return joined;
}

// True when no command number appears in two rows.
template <std::size_t N>
constexpr bool CommandNumbersUnique(const std::array<CommandRow, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (rows[i].command == rows[j].command) return false;
        }
    }
    return true;
}

// The row of `command`, or nothing for a number no row names.
template <std::size_t N>
constexpr const CommandRow* FindCommandRow(const std::array<CommandRow, N>& rows, WORD command) {
    const auto* row = std::ranges::find(rows, command, &CommandRow::command);
    return row == rows.end() ? nullptr : row;
}

// The handler of `command`, or nothing for a number no row names.
template <std::size_t N>
constexpr void (*FindCommand(const std::array<CommandRow, N>& rows, WORD command))(HWND) {
    const auto* row = std::ranges::find(rows, command, &CommandRow::command);
    return row == rows.end() ? nullptr : row->handler;
}
