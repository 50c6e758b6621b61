// The month calendar DLG_MONTH (MONTHPROC): one month as a grid of owner-drawn day buttons, each
// day with the icon of its highest-priority event, weekend days in red and today in brackets;
// two buttons step to the previous and the next month, and pressing a day with an icon lists its
// events in DLG_MULTIDATES.
#include <array>
#include <optional>
#include <string>

#include "calendar/today.h"
#include "calview/calendar_dialogs.h"
#include "calview/calview_help.h"
#include "calview/month_build.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/multi_dates.h"
#include "records/data_paths.h"
#include "resources/calendar_names.h"
#include "support/3dbutt/button3d.h"

namespace {

using calview::kCellCount;

constexpr GuardedDialog kMonthDialog{"DLG_MONTH", GuardSlot::One};
constexpr calview::Keyword kHelpKeyword = "Show Event Calendar";

// Posted to the calendar by a pressed day that carries an icon.
constexpr int kOpenDayList = 1025;

constexpr POINT kLabelOrigin{6, 5};
// The day buttons are numbered by their cell, 0 to 41.
static_assert(DLG_MONTH_DAY1 == 0 && DLG_MONTH_DAY42 == 41, "a day button's number is its cell");
constexpr int kFocusInset = 4;  // the focus frame inside the outline and the bevel
constexpr COLORREF kWeekendColor = RGB(255, 0, 0);
constexpr COLORREF kWorkdayColor = RGB(0, 0, 0);

// The ten category icons, loaded together and destroyed together.
class CategoryIcons {
  public:
    CategoryIcons() {
        const auto& names = calview::CategoryIconNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            icons[i] = LoadIcon(nullptr, std::string(names[i]).c_str());
        }
    }
    ~CategoryIcons() {
        for (HICON icon : icons) {
            if (icon) DestroyIcon(icon);
        }
    }
    CategoryIcons(const CategoryIcons&) = delete;
    CategoryIcons& operator=(const CategoryIcons&) = delete;
    CategoryIcons(CategoryIcons&&) = delete;
    CategoryIcons& operator=(CategoryIcons&&) = delete;

    // The icon of a category; none for 0.
    HICON For(int category) const {
        const std::string_view name = calview::CategoryIconName(category);
        const auto& names = calview::CategoryIconNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return icons[i];
        }
        return nullptr;
    }

  private:
    std::array<HICON, calview::kCategoryCount> icons{};
};

// What the open calendar knows between its messages; rebuilt at every opening.
struct OpenCalendar {
    calview::MonthGrid grid;
    std::optional<CategoryIcons> icons;
    int focusedCell = -1;  // the cell that last received the focus
    bool pending = false;  // it received the focus and has not been pressed since
};

struct CalviewState {
    std::string month;  // the shown month and year as texts
    std::string year;
    std::optional<OpenCalendar> open;
    bool stepped = false;  // the last calendar ended with a month step
};

CalviewState& State() {
    static CalviewState state;
    return state;
}

bool IsCell(HWND control) {
    return control && (GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

void InitCalendar(HWND dialog) {
    OpenCalendar& open = State().open.emplace();
    open.icons.emplace();
    open.grid =
        calview::BuildMonth(State().month, State().year, Today(), DataFilePaths().eventFile);
    SetWindowText(dialog, open.grid.caption.c_str());
    SetFocus(GetDlgItem(dialog, kCommandCancel));
}

void DrawCell(HWND dialog, const DRAWITEMSTRUCT& item) {
    if (!State().open || item.CtlID >= static_cast<UINT>(kCellCount)) return;
    OpenCalendar& open = *State().open;
    const int index = static_cast<int>(item.CtlID);
    const calview::Cell& cell = open.grid.cells[static_cast<std::size_t>(index)];

    // A day opens its list when it is pressed after it received the focus.
    const UINT focusAndSelected = ODS_FOCUS | ODS_SELECTED;
    if (item.itemAction == ODA_FOCUS && item.itemState == ODS_FOCUS) {
        open.focusedCell = index;
        open.pending = true;
    } else if ((item.itemState & focusAndSelected) == focusAndSelected && open.pending) {
        open.pending = false;
        if (open.focusedCell == index && cell.category != 0) {
            PostMessage(dialog, WM_COMMAND, kOpenDayList, 0);
        }
    }

    const COLORREF color =
        calview::IsWeekendDay(cell.weekday, Opt().weekend) ? kWeekendColor : kWorkdayColor;
    const HICON icon = open.icons ? open.icons->For(cell.category) : nullptr;
    const std::string label = cell.LabelText();
    // The whole cell again when only its focus changed, then the focus frame inside its bevel
    // when it has the focus: a keyboard user sees which day the keys act on.
    DRAWITEMSTRUCT whole = item;
    if (item.itemAction == ODA_FOCUS) whole.itemAction = ODA_DRAWENTIRE;
    DrawDayButton(whole, label.c_str(), kLabelOrigin, color, icon);
    if (item.itemState & ODS_FOCUS) {
        RECT mark = item.rcItem;
        InflateRect(&mark, -kFocusInset, -kFocusInset);
        DrawFocusRect(item.hDC, &mark);
    }
}

// The events of the focused day, in DLG_MULTIDATES; the calendar stays open.
void ListDay(HWND dialog) {
    if (!State().open) return;
    OpenCalendar& open = *State().open;
    if (open.focusedCell < 0 || open.focusedCell >= kCellCount) return;
    const int day = open.grid.cells[static_cast<std::size_t>(open.focusedCell)].Day();
    const int month = open.grid.month;
    const int year = open.grid.year;
    events::MultiDatesRequest request;
    request.opener = events::MultiDatesOpener::MonthCalendar;
    request.listed = [=](const EventRecord& event) {
        return calview::PlacedOn(event, day, month, year);
    };
    events::OpenMultiDates(dialog, request);
    // The focus comes back to the day as the list closes, so it can be pressed again.
    if (State().open) State().open->pending = true;
}

void StepMonth(HWND dialog, int step) {
    if (!State().open) return;
    int month = State().open->grid.month + step;
    int year = State().open->grid.year;
    if (month < 1) {
        month = kMonthsPerYear;
        --year;
    } else if (month > kMonthsPerYear) {
        month = 1;
        ++year;
    }
    calview::SetShownMonth(std::to_string(month), std::to_string(year));
    State().open->icons.reset();
    State().stepped = true;
    EndDialog(dialog, 0);
}

void CloseCalendar(HWND dialog) {
    if (State().open) State().open->icons.reset();
    EndDialogClosingHelp(dialog, 1);
}

}  // namespace

BOOL MONTHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitCalendar(dialog);
            return FALSE;  // the focus is set
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!item || item->CtlType != ODT_BUTTON) return FALSE;
            DrawCell(dialog, *item);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandCancel:
                    // The third day button shares its number with the close button.
                    if (IsCell(reinterpret_cast<HWND>(lParam))) return TRUE;
                    CloseCalendar(dialog);
                    return TRUE;
                case DLG_MONTH_LAST_MONTH:
                    StepMonth(dialog, -1);
                    return TRUE;
                case DLG_MONTH_NEXT_MONTH:
                    StepMonth(dialog, 1);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(kHelpKeyword, dialog);
                    return TRUE;
                case kOpenDayList:
                    ListDay(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            State().open.reset();
            return FALSE;
        default:
            return FALSE;
    }
}

namespace calview {

void SetShownMonth(std::string_view month, std::string_view year) {
    State().month = std::string(month);
    State().year = std::string(year);
}

int OpenMonthCalendar(HWND owner) {
    if (GuardSlotTaken(kMonthDialog.Slot())) return 0;
    for (;;) {
        State().stepped = false;
        const int result = OpenGuardedDialog(kMonthDialog, owner, MONTHPROC);
        if (result == 1) return 1;
        // Only a month step shows the calendar again; a dialog that could not open ends here.
        if (!State().stepped) return 0;
    }
}

void ResetCalview() {
    CalviewState& state = State();
    state.open.reset();
    state.month.clear();
    state.year.clear();
    state.stepped = false;
}

}  // namespace calview
