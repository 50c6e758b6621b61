/*
 * Asks for a date in three edit fields and sets the computer's clock to it. The regional date
 * order decides which field means day, month or year, both when the labels are set and when the
 * text is read back. On OK the text becomes numbers, the numbers are range-checked, and only then
 * is the system asked to change. Success sets the shell's date-changed flag and ends the dialog
 * with 1; a failure at either step shows a message and leaves the dialog open.
 */
#include "shell/system_date_dialog.h"

#include <array>
#include <charconv>

#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "resources/shell_names.h"
#include "shell/shell_help.h"
#include "shell/shell_state.h"
#include "support/custom_controls.h"

namespace sysdate {

namespace {

constexpr int kFirstTwoDigitYear = 91;
constexpr int kLastTwoDigitYear = 99;
constexpr int kTwoDigitCentury = 1900;
constexpr int kLastDay = 31;
constexpr int kLastMonth = 12;
constexpr int kFirstYear = 1989;

}  // namespace

// Parsing stops at the first character that is not a digit, so "7x" reads as 7. Leading spaces are
// not skipped: " 7" reads as 0, as does an empty field, and 0 then fails DateFieldError for day,
// month and year alike.
int FieldNumber(std::string_view text, std::size_t width) {
    const std::string_view digits = text.substr(0, width);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    return error == std::errc{} ? value : 0;
}

// 95 becomes 1995, while 90 or 5 stays as typed and is then rejected by DateFieldError as earlier
// than 1989.
int FullYear(int year) {
    return year >= kFirstTwoDigitYear && year <= kLastTwoDigitYear ? year + kTwoDigitCentury : year;
}

// The day is compared with 31 whatever the month, so 31 April passes here and is left to
// SetComputerDate. The result points to a string literal and needs no freeing.
const char* DateFieldError(int day, int month, int year) {
    if (day < 1 || day > kLastDay) return "Illegal Day Was Entered";
    if (month < 1 || month > kLastMonth) return "Illegal Month Was Entered";
    if (year < kFirstYear) return "Illegal Year Was Entered";
    return nullptr;
}

}  // namespace sysdate

namespace {

constexpr shell::Keyword kHelpKeyword = "Set system date";
constexpr char kRejectCaption[] = "System Date NOT Changed";
// The system may refuse a new date (no permission, or a day the month does not have).
constexpr char kRefused[] = "The System Refused To Set This Date";

enum class Field { Day, Month, Year };

// Ties a field's meaning to its label and length. The width serves twice: as the typing limit of
// the edit control and as the number of characters FieldNumber reads.
struct FieldLayout {
    Field field;
    const char* label;
    std::size_t width;
};

constexpr FieldLayout kDayField{Field::Day, " Day", 2};
constexpr FieldLayout kMonthField{Field::Month, " Month", 2};
constexpr FieldLayout kYearField{Field::Year, " Year", 4};

// The three edit fields with their labels, left to right.
constexpr std::array kEditIds{DLG_ENTERDATE_FIRST, DLG_ENTERDATE_SECOND, DLG_ENTERDATE_THIRD};
constexpr std::array kLabelIds{DLG_ENTERDATE_FIRST_LABEL, DLG_ENTERDATE_SECOND_LABEL,
                               DLG_ENTERDATE_THIRD_LABEL};
constexpr std::size_t kFieldCount = kEditIds.size();
// Leaves room for the widest field, four characters, and its terminating zero.
constexpr std::size_t kFieldTextSize = 8;

using FieldOrder = std::array<FieldLayout, kFieldCount>;

constexpr FieldOrder kDayFirst{kDayField, kMonthField, kYearField};
constexpr FieldOrder kYearFirst{kYearField, kMonthField, kDayField};
constexpr FieldOrder kMonthFirst{kMonthField, kDayField, kYearField};

// LayOutFields and ReadFields both ask here, and they must get the same order, or a number typed
// under one label would be stored as another part of the date.
const FieldOrder& OrderOfFields() {
    switch (Regional().Order()) {
        case DateOrder::DayMonthYear:
            return kDayFirst;
        case DateOrder::YearMonthDay:
            return kYearFirst;
        default:
            return kMonthFirst;
    }
}

void LayOutFields(HWND dialog) {
    const FieldOrder& order = OrderOfFields();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        SetDlgItemText(dialog, kLabelIds[i], order[i].label);
        SendDlgItemMessage(dialog, kEditIds[i], EM_LIMITTEXT, order[i].width, 0);
    }
}

struct EnteredDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// With the year first, "1995", "3" and "7" from left to right give day 7, month 3 and year 1995.
EnteredDate ReadFields(HWND dialog) {
    const FieldOrder& order = OrderOfFields();
    EnteredDate date;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        std::array<char, kFieldTextSize> text{};
        GetDlgItemText(dialog, kEditIds[i], text.data(), static_cast<int>(text.size()));
        const int value = sysdate::FieldNumber(text.data(), order[i].width);
        switch (order[i].field) {
            case Field::Day:
                date.day = value;
                break;
            case Field::Month:
                date.month = value;
                break;
            case Field::Year:
                date.year = sysdate::FullYear(value);
                break;
        }
    }
    return date;
}

void Reject(HWND dialog, const char* message) {
    CCLMessageBox(dialog, message, kRejectCaption, MB_OK | MB_ICONQUESTION);
}

// Sets the computer's date to `date`, keeping the time of day; false when the system refuses.
bool SetComputerDate(const EnteredDate& date) {
    SYSTEMTIME now;
    // SetLocalTime takes date and time together, so the current time is fetched first and only the
    // date members are replaced.
    GetLocalTime(&now);
    now.wYear = static_cast<WORD>(date.year);
    now.wMonth = static_cast<WORD>(date.month);
    now.wDay = static_cast<WORD>(date.day);
    return SetLocalTime(&now) != FALSE;
}

void OnOk(HWND dialog) {
    CloseHelp(dialog);
    const EnteredDate date = ReadFields(dialog);
    if (const char* error = sysdate::DateFieldError(date.day, date.month, date.year)) {
        Reject(dialog, error);
        return;
    }
    if (!SetComputerDate(date)) {
        Reject(dialog, kRefused);
        return;
    }
    Shell().dateChanged = 1;
    EndDialog(dialog, 1);
}

// SYSDATEPROC
BOOL SYSDATEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            LayOutFields(dialog);
            return TRUE;
        case WM_COMMAND:
            // OK is handled before the standard buttons because the entry must be checked and may
            // keep the dialog open.
            if (LOWORD(wParam) == kCommandOk) {
                OnOk(dialog);
                return TRUE;
            }
            return HandleStandardButtons(dialog, LOWORD(wParam), kHelpKeyword);
        default:
            return FALSE;
    }
}

}  // namespace

// Any dialog result other than the 1 from OnOk is returned as 0.
int SetSystemDateDialog(HWND owner) {
    return OpenGuardedDialog(GuardedDialog{"DLG_ENTERDATE", GuardSlot::One}, owner, SYSDATEPROC) ==
                   1
               ? 1
               : 0;
}
