// The list-parameter dialog DLG_SEARCH (SEARCHPROC) and the search-value dialog DLG_GETSEARCH
// (GETSEARCHPROC), with the search kind and value they leave for the event list and the month
// calendar.
#include <array>
#include <string>

#include "calendar/regional.h"
#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "events/entry_rules.h"
#include "events/event_dialogs.h"
#include "events/list_line.h"
#include "resources/entry_names.h"

namespace {

// The value dialog opens while this one is still on the screen, so the two need different guard
// slots.
constexpr GuardedDialog kParameterDialog{"DLG_SEARCH", GuardSlot::One};
constexpr GuardedDialog kValueDialog{"DLG_GETSEARCH", GuardSlot::Two};

struct KindButton {
    int radio;
    std::int16_t kind;
};
constexpr std::array<KindButton, 4> kKindButtons{{
    {DLG_SEARCH_ALL, events::kSearchAll},
    {DLG_SEARCH_BY_DAY, events::kSearchByDay},
    {DLG_SEARCH_BY_MONTH, events::kSearchByMonth},
    {DLG_SEARCH_BY_YEAR, events::kSearchByYear},
}};

// The value fields and their labels from left to right.
constexpr std::array<int, 3> kValueFields{DLG_GETSEARCH_FIRST, DLG_GETSEARCH_SECOND,
                                          DLG_GETSEARCH_THIRD};
// Fields, labels and the date parts of the regional order share one index: entry i of each belongs
// to the same column.
constexpr std::array<int, 3> kValueLabels{DLG_GETSEARCH_FIRST_LABEL, DLG_GETSEARCH_SECOND_LABEL,
                                          DLG_GETSEARCH_THIRD_LABEL};
// Enough for a full year such as 1995; both the dialog's buffer and SetSearchValue cut to this
// length.
constexpr std::size_t kSearchValueLength = 4;

// The kind being picked is held apart from the kind in force, so cancelling DLG_SEARCH leaves the
// earlier kind as it was.
struct SearchState {
    std::int16_t kind = 0;
    std::string value;
    std::int16_t chosenKind = events::kSearchAll;  // while DLG_SEARCH is open
};

SearchState& State() {
    static SearchState state;
    return state;
}

BOOL SEARCHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            for (const KindButton& button : kKindButtons)
                CheckDlgButton(dialog, button.radio,
                               button.kind == events::kSearchAll ? BST_CHECKED : BST_UNCHECKED);
            // Each opening starts from All, whatever was searched for last, and the state must
            // agree with the button checked above.
            State().chosenKind = events::kSearchAll;
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            for (const KindButton& button : kKindButtons) {
                if (button.radio != id) continue;
                for (const KindButton& other : kKindButtons)
                    CheckDlgButton(dialog, other.radio,
                                   other.radio == id ? BST_CHECKED : BST_UNCHECKED);
                State().chosenKind = button.kind;
                return TRUE;
            }
            switch (id) {
                case IDOK:
                    // Help is closed before the value dialog can open, so the exits below use
                    // plain EndDialog.
                    CloseHelp(dialog);
                    // The kind must be in force before SearchValueDialog runs, because
                    // ArrangeValueFields reads it to decide which field to enable.
                    State().kind = State().chosenKind;
                    // A day, month or year is asked for; cancelling it cancels the search.
                    if (State().kind != events::kSearchAll && SearchValueDialog(dialog) == 0) {
                        State().kind = events::kSearchCancelled;
                        EndDialog(dialog, 0);
                        return TRUE;
                    }
                    // For All the value dialog is skipped, and the stored value is still the one
                    // from an earlier search; it means nothing for this kind.
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}

// Every kind other than day and month comes out as Year, even All and Cancelled, so the caller has
// to rule those out first.
events::DatePart PartOfKind(std::int16_t kind) {
    switch (kind) {
        case events::kSearchByDay:
            return events::DatePart::Day;
        case events::kSearchByMonth:
            return events::DatePart::Month;
        default:
            return events::DatePart::Year;
    }
}

int TodaysPart(events::DatePart part) {
    const CalDate today = Today();
    switch (part) {
        case events::DatePart::Day:
            return today.day;
        case events::DatePart::Month:
            return today.month;
        case events::DatePart::Year:
        default:
            return today.year;
    }
}

// Labels all three columns in regional order but enables only the one asked for, filled with
// today's value. If the parts are Day, Month, Year and the kind is by month, i = 1 matches: the
// second field is enabled and shows 7 in July, while the first and third stay disabled.
void ArrangeValueFields(HWND dialog) {
    const DateOrder order = Regional().Order();
    const auto parts = events::DateFieldParts(order);
    const std::int16_t kind = State().kind;
    // Without this test PartOfKind would turn All or Cancelled into Year and enable the year
    // field.
    const bool asksPart = kind == events::kSearchByDay || kind == events::kSearchByMonth ||
                          kind == events::kSearchByYear;
    HWND focus = nullptr;
    for (std::size_t i = 0; i < kValueFields.size(); ++i) {
        SetDlgItemText(dialog, kValueLabels[i],
                       std::string(events::DatePartLabel(parts[i])).c_str());
        const bool asked = asksPart && parts[i] == PartOfKind(kind);
        EnableWindow(GetDlgItem(dialog, kValueLabels[i]), asked ? TRUE : FALSE);
        EnableWindow(GetDlgItem(dialog, kValueFields[i]), asked ? TRUE : FALSE);
        if (!asked) continue;
        // The limit holds for what the user types; text set by the program, as on the next
        // statement, is not cut by it.
        SendDlgItemMessage(dialog, kValueFields[i], EM_LIMITTEXT,
                           static_cast<WPARAM>(events::DatePartLimit(parts[i])), 0);
        SetDlgItemText(dialog, kValueFields[i], std::to_string(TodaysPart(parts[i])).c_str());
        focus = GetDlgItem(dialog, kValueFields[i]);
    }
    // Stays null when no field is asked for, and then the focus is not moved.
    if (focus) SetFocus(focus);
}

// The text of the one enabled field.
std::string EnabledFieldText(HWND dialog) {
    for (int id : kValueFields) {
        HWND field = GetDlgItem(dialog, id);
        // ArrangeValueFields enables at most one field, so the first enabled one is the answer.
        if (!field || !IsWindowEnabled(field)) continue;
        // One byte more than the text for the closing zero: GetDlgItemText copies at most 4
        // characters into these 5 bytes.
        std::array<char, kSearchValueLength + 1> text{};
        GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
        return text.data();
    }
    // No field was enabled, so there is no value to read.
    return {};
}

BOOL GETSEARCHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ArrangeValueFields(dialog);
            return FALSE;  // the focus is set
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    // The text is kept as typed and not turned into a number here.
                    State().value = EnabledFieldText(dialog);
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    State().value.clear();
                    // Set here as well as in SEARCHPROC, so a caller that opens this dialog
                    // directly also finds the search cancelled.
                    State().kind = events::kSearchCancelled;
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

std::int16_t SearchKind() {
    return State().kind;
}
// Lets a caller choose the kind without DLG_SEARCH, which it must do before calling
// SearchValueDialog on its own.
void SetSearchKind(std::int16_t kind) {
    State().kind = kind;
}
// The reference is to the shared state and shows a new text after the next search; copy it to keep
// the old one.
const std::string& SearchValue() {
    return State().value;
}
void SetSearchValue(std::string_view value) {
    // Longer text loses its end: "19955" becomes "1995". Shorter text is taken whole.
    State().value = std::string(value.substr(0, kSearchValueLength));
}

// The dialog ends with 1 when a kind, and a value where one is needed, was accepted, and with 0
// when either dialog was cancelled.
int ListParameterDialog(HWND owner) {
    return OpenGuardedDialog(kParameterDialog, owner, SEARCHPROC);
}

// The current search kind decides which field the user can fill, so it has to be set first.
int SearchValueDialog(HWND owner) {
    return OpenGuardedDialog(kValueDialog, owner, GETSEARCHPROC);
}

namespace events {
void ResetSearchState() {
    // The kind goes back to 0, which equals kSearchCancelled, and the value becomes empty.
    State() = SearchState{};
}
}  // namespace events
