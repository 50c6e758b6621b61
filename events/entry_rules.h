// The rules of the event editor as pure functions: which date field holds which part in each
// date order, how a typed number is read, the checks of a new entry in their order, and the
// category and priority tables of the category and priority dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/regional.h"
#include "events/event_record.h"
#include "resources/entry_names.h"

namespace events {

enum class DatePart { Day, Month, Year };

// The three date fields from left to right in a date order.
constexpr std::array<DatePart, 3> DateFieldParts(DateOrder order) {
    switch (order) {
        case DateOrder::DayMonthYear:
            return {DatePart::Day, DatePart::Month, DatePart::Year};
        case DateOrder::YearMonthDay:
            return {DatePart::Year, DatePart::Month, DatePart::Day};
        case DateOrder::MonthDayYear:
        default:
            return {DatePart::Month, DatePart::Day, DatePart::Year};
    }
}
// The position (0 to 2, left to right) of the field holding `part`.
constexpr int FieldOfPart(DateOrder order, DatePart part) {
    const auto parts = DateFieldParts(order);
    for (int i = 0; i < 3; ++i)
        if (parts[static_cast<std::size_t>(i)] == part) return i;
    return 0;
}
// "Day", "Month" or "Year".
std::string_view DatePartLabel(DatePart part);
// The characters a field for the part takes: 2 for a day or month, 4 for a year.
constexpr int DatePartLimit(DatePart part) {
    return part == DatePart::Year ? 4 : 2;
}

constexpr int kEarlyFieldLimit = 2;
constexpr int kNoticeLimit = static_cast<int>(kNoticeWidth) - 1;  // 42
// A year shown in the editor must be later than this; earlier years show as an empty field.
constexpr int kLastUnshownYear = 1988;
// Two-digit years in this range are taken as 1991 to 1999.
constexpr int kFirstShortYear = 91;
constexpr int kLastShortYear = 99;
constexpr int kShortYearCentury = 1900;

// A typed number: leading blanks, an optional sign and the digits that follow; 0 for empty or
// non-numeric text.
int ReadDecimal(std::string_view text);

// The editor's check messages, in the order the checks run.
namespace entry_message {
constexpr char kNoNotice[] = "No Event Was Entered";
constexpr char kMonth[] = "Illegal Month Was Entered";
constexpr char kDay[] = "Illegal Day Was Entered";
constexpr char kYear[] = "Illegal Year Was Entered";
constexpr char kDate[] = "Illegal Date Format Entered";
constexpr char kEarly[] = "Illegal Early Event (0-14) Entered";
}  // namespace entry_message
constexpr char kEntryErrorCaption[] = "Event NOT Added";
// A save that did not reach the disk (caption "Date Vog").
constexpr char kEventNotSaved[] = "This Event Could Not Be Saved To Disk";

// What the editor's fields hold when OK is pressed; the date fields from left to right.
struct EntryInput {
    std::array<std::string, 3> dateFields;
    std::string early;
    std::string notice;
};

// The first failing check's message, or none with the record built from the fields (a cleared
// record with the notice, date and early notice filled in; category and priority still 0).
struct EntryCheck {
    const char* message = nullptr;
    EventRecord record;
    bool Ok() const { return message == nullptr; }
};
EntryCheck CheckEntry(const EntryInput& input, DateOrder order);

// The texts the editor shows for a stored event: each date field (by the date order), the early
// notice and the entry number.
struct EntryTexts {
    std::array<std::string, 3> dateFields;
    std::string early;
    std::string entryNumber;
};
EntryTexts EntryTextsOf(const EventRecord& record, DateOrder order);

// ---- Categories and priorities -------------------------------------------------------------

struct CategoryInfo {
    std::int16_t value;
    const char* name;
    const char* icon;  // the icon resource's name
    int radio;         // the radio button of the category dialog
    std::int16_t defaultPriority;
};

constexpr std::int16_t kGeneralCategory = 8;
constexpr std::array<CategoryInfo, 10> kCategories{{
    {1, "Bill/Expenses", "BILL", DLG_CATAGORY_BILL, 4},
    {2, "Birthday/Anniversary", "BIRTHDAY", DLG_CATAGORY_BIRTHDAY, 3},
    {3, "Computer", "COMPUTER", DLG_CATAGORY_COMPUTER, 2},
    {4, "Income/Wages", "INCOME", DLG_CATAGORY_INCOME, 2},
    {5, "Legal/Court", "LAW", DLG_CATAGORY_LEGAL, 5},
    {6, "Medical/Dental", "MEDICAL", DLG_CATAGORY_MEDICAL, 5},
    {7, "Meeting/Appointment", "MEETING", DLG_CATAGORY_MEETING, 3},
    {8, "General/Misc.", "NOTEPAD", DLG_CATAGORY_GENERAL, 1},
    {9, "Sports/Hobbies", "SPORTS", DLG_CATAGORY_SPORTS, 1},
    {10, "Vehicle/Travel", "VEHICLE", DLG_CATAGORY_VEHICLE, 2},
}};

constexpr bool IsCategory(int value) {
    return value >= 1 && value <= static_cast<int>(kCategories.size());
}
// The category's row; General/Misc. for a value outside 1 to 10, as the dialogs count it.
constexpr const CategoryInfo& CategoryRow(int value) {
    return kCategories[static_cast<std::size_t>((IsCategory(value) ? value : kGeneralCategory) -
                                                1)];
}
// The category's name; empty outside 1 to 10 (as the editor shows it).
constexpr std::string_view CategoryName(int value) {
    return IsCategory(value) ? std::string_view(CategoryRow(value).name) : std::string_view();
}

struct PriorityButton {
    int radio;
    std::int16_t priority;
};
constexpr std::array<PriorityButton, 5> kPriorityButtons{{
    {DLG_PRIORITY_PRIORITY5, 5},
    {DLG_PRIORITY_PRIORITY4, 4},
    {DLG_PRIORITY_PRIORITY3, 3},
    {DLG_PRIORITY_PRIORITY2, 2},
    {DLG_PRIORITY_PRIORITY1, 1},
}};

}  // namespace events
