// The event editor's rules: field layout, number reading and the checks of a new entry.
#include "events/entry_rules.h"

#include <algorithm>
#include <limits>

#include "calendar/month_days.h"

namespace events {

namespace {

// The bound for any month, 0 included; DayFitsMonth then judges the day against the month itself.
constexpr int kLongestMonth = 31;
constexpr int kLeapDay = 29;

// 29 February of a leap year, or of every year (year 0): a real day, which the event keeps; in a
// common year the due check brings it on the 28th.
bool LeapDay(int month, int day, int year) {
    return month == calendar::kFebruary && day == kLeapDay &&
           (year == 0 || IsGregorianLeapYear(year));
}

}  // namespace

std::string_view DatePartLabel(DatePart part) {
    switch (part) {
        case DatePart::Day:
            return "Day";
        case DatePart::Month:
            return "Month";
        case DatePart::Year:
        default:
            return "Year";
    }
}

// Reading stops at the first character that is no digit: "12a" gives 12, " -7" gives -7, and a
// lone sign gives 0.
int ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    constexpr long kCap = std::numeric_limits<int>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kCap, value * 10 + (text[i] - '0'));
    }
    return static_cast<int>(negative ? -value : value);
}

EntryCheck CheckEntry(const EntryInput& input, DateOrder order) {
    EntryCheck check;
    ClearEvent(check.record);
    // Looks a part up by its place on screen: in day-month-year order the month is read from field
    // 1, in month-day-year order from field 0.
    const auto field = [&](DatePart part) {
        return ReadDecimal(input.dateFields[static_cast<std::size_t>(FieldOfPart(order, part))]);
    };
    const int month = field(DatePart::Month);
    const int day = field(DatePart::Day);
    const int year = field(DatePart::Year);
    // 95 becomes 1995, while 90 and 100 stay as typed.
    const int fullYear =
        year >= kFirstShortYear && year <= kLastShortYear ? year + kShortYearCentury : year;
    const std::string_view notice =
        std::string_view(input.notice).substr(0, static_cast<std::size_t>(kNoticeLimit));

    // The first failure wins, so the order of the branches decides which message is shown. Zero
    // passes the month, day and year ranges, which is how an empty field gets through.
    // DayFitsMonth comes last because only then are month and day known to be in range.
    if (notice.empty()) {
        check.message = entry_message::kNoNotice;
    } else if (month < 0 || month > kMonthsPerYear) {
        check.message = entry_message::kMonth;
    } else if (day < 0 || day > kLongestMonth) {
        check.message = entry_message::kDay;
    } else if (year < 0 || year > std::numeric_limits<std::int16_t>::max()) {
        // The typed year is tested, not fullYear; the two differ only for 91 to 99, so fullYear
        // fits the record's 16 bits as well.
        check.message = entry_message::kYear;
    } else if (!DayFitsMonth(month, day) && !LeapDay(month, day, fullYear)) {
        check.message = entry_message::kDate;
    }
    if (check.message) return check;
    // Read only once the date has passed, so a wrong date is reported before a wrong early notice.
    const int early = ReadDecimal(input.early);
    if (early < 0 || early > kMaxEarlyDays) {
        check.message = entry_message::kEarly;
        return check;
    }
    check.record.SetNotice(notice);
    // The casts lose nothing, as the checks above have bounded every value.
    check.record.month = static_cast<std::int8_t>(month);
    check.record.day = static_cast<std::int8_t>(day);
    check.record.year = static_cast<std::int16_t>(fullYear);
    check.record.early = static_cast<std::int8_t>(early);
    return check;
}

EntryTexts EntryTextsOf(const EventRecord& record, DateOrder order) {
    EntryTexts texts;
    const auto put = [&](DatePart part, bool shown, int value) {
        if (shown)
            texts.dateFields[static_cast<std::size_t>(FieldOfPart(order, part))] =
                std::to_string(value);
    };
    // A zero part leaves its field empty, and CheckEntry reads an empty field back as 0.
    put(DatePart::Month, record.month > 0, record.month);
    put(DatePart::Day, record.day > 0, record.day);
    put(DatePart::Year, record.year > kLastUnshownYear, record.year);
    // Clamped so that a stored value out of range is shown as one CheckEntry accepts.
    texts.early = std::to_string(std::clamp<int>(record.early, 0, kMaxEarlyDays));
    if (record.recordNumber > 0) texts.entryNumber = std::to_string(record.recordNumber);
    return texts;
}

}  // namespace events
