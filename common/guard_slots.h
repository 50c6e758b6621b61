// The five guard slots and which dialog may run in which. The slots follow the nesting of the
// dialogs, so that a dialog opened from within another uses a different slot. A dialog is named
// together with its slot, and the pair is checked against the table when the program is compiled.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

enum class GuardSlot { One = 1, Two, Three, Four, Five };

inline constexpr std::size_t kGuardSlotCount = 5;

struct GuardSlotEntry {
    std::string_view templateName;
    GuardSlot slot;
};

// Template names by slot. DLG_MULTIDATES runs in slot 1 for the start-up checks and Check Date,
// and in slot 4 when the month calendar opens it. The time logger keeps its dialogs' slots in its
// own table (worklog/worklog_guards.h).
inline constexpr std::array kGuardSlotTable{
    GuardSlotEntry{"DLG_SETOPTIONS", GuardSlot::One},
    GuardSlotEntry{"DLG_ENTERDATE", GuardSlot::One},
    GuardSlotEntry{"DLG_SEARCH", GuardSlot::One},
    GuardSlotEntry{"DLG_LISTDATE", GuardSlot::One},
    GuardSlotEntry{"DLG_MULTIDATES", GuardSlot::One},
    GuardSlotEntry{"DLG_MONTH", GuardSlot::One},
    GuardSlotEntry{"DLG_TICKLEREDIT", GuardSlot::One},
    GuardSlotEntry{"DLG_ONEWEEKDAY", GuardSlot::One},
    GuardSlotEntry{"DLG_ONETICKLER", GuardSlot::One},
    GuardSlotEntry{"DLG_LISTTICKLER", GuardSlot::One},
    GuardSlotEntry{"DLG_SETTONE", GuardSlot::One},
    GuardSlotEntry{"DLG_LISTTIME", GuardSlot::One},
    GuardSlotEntry{"DLG_MULTIMONTHLY", GuardSlot::One},
    GuardSlotEntry{"DLG_LISTWEEKLY", GuardSlot::One},
    GuardSlotEntry{"DLG_GETSEARCH", GuardSlot::Two},
    GuardSlotEntry{"DLG_CATAGORY", GuardSlot::Two},
    GuardSlotEntry{"DLG_SHOWDATE", GuardSlot::Two},
    GuardSlotEntry{"DLG_EDITTIME", GuardSlot::Two},
    GuardSlotEntry{"DLG_WEEKLY", GuardSlot::Two},
    GuardSlotEntry{"DLG_PRIORITY", GuardSlot::Three},
    GuardSlotEntry{"DLG_VIEWALARM", GuardSlot::Three},
    GuardSlotEntry{"DLG_MULTIDATES", GuardSlot::Four},
    GuardSlotEntry{"DLG_WEEKEND", GuardSlot::Four},
    GuardSlotEntry{"DLG_CAVEAT", GuardSlot::Four},
    GuardSlotEntry{"DLG_EDITDATE", GuardSlot::Five},
};

template <std::size_t N>
constexpr bool IsGuardedIn(const std::array<GuardSlotEntry, N>& table,
                           std::string_view templateName, GuardSlot slot) {
    return std::ranges::any_of(table, [&](const GuardSlotEntry& entry) {
        return entry.templateName == templateName && entry.slot == slot;
    });
}

constexpr bool IsGuardedIn(std::string_view templateName, GuardSlot slot) {
    return IsGuardedIn(kGuardSlotTable, templateName, slot);
}

// Fails the compilation (a throw in a constant expression) for a pair the table does not hold.
template <std::size_t N>
consteval void CheckGuarded(const std::array<GuardSlotEntry, N>& table, std::string_view name,
                            GuardSlot slot) {
    if (!IsGuardedIn(table, name, slot)) {
        throw std::logic_error("this dialog does not run in this guard slot");
    }
}

// A dialog template with its slot. Made only at compile time, and only from a pair the table
// holds: `GuardedDialog{"DLG_WEEKEND", GuardSlot::Two}` does not compile.
class GuardedDialog {
  public:
    consteval GuardedDialog(const char* name, GuardSlot guardSlot)
        : templateName(name), slot(guardSlot) {
        CheckGuarded(kGuardSlotTable, name, guardSlot);
    }

    constexpr const char* TemplateName() const { return templateName; }
    constexpr GuardSlot Slot() const { return slot; }

  protected:
    // Checked against a subsystem's own table (GuardedDialogOf).
    template <std::size_t N>
    consteval GuardedDialog(const char* name, GuardSlot guardSlot,
                            const std::array<GuardSlotEntry, N>& table)
        : templateName(name), slot(guardSlot) {
        CheckGuarded(table, name, guardSlot);
    }

  private:
    const char* templateName;
    GuardSlot slot;
};

// A dialog template with its slot from a subsystem's own table, so that a new dialog of the
// subsystem adds its row there: `using Guarded = GuardedDialogOf<kGuardSlots>;`.
template <const auto& Table>
class GuardedDialogOf : public GuardedDialog {
  public:
    consteval GuardedDialogOf(const char* name, GuardSlot guardSlot)
        : GuardedDialog(name, guardSlot, Table) {}
};
