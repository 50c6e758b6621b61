// Today's ticklers and Weekly+ events, and the Weekly+ report, from the recurring reminders'
// files.
#include "print/recurring_sections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/regional.h"
#include "calendar/today.h"
#include "common/shared_texts.h"
#include "events/due_check.h"
#include "events/order_list.h"
#include "print/report_lines.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_file.h"
#include "recurring/weekly_record.h"
#include "recurring/weekly_rule.h"
#include "support/custom_controls.h"

namespace print {

namespace {

WeeklyLineFields FieldsOf(const WeeklyRecord& record) {
    WeeklyLineFields fields;
    // Any stored value widens as it is; one out of range prints as "??".
    fields.month = record.date.month;  // NOLINT(bugprone-signed-char-misuse)
    fields.day = record.date.day;      // NOLINT(bugprone-signed-char-misuse)
    fields.year = record.date.year;
    fields.notice = record.Notice();
    fields.kind = record.kind;
    fields.movement = record.movement;
    fields.location = record.location;
    fields.weekday = record.weekday;
    // Any non-zero stored value counts as set.
    fields.appearsEarly = record.appearsEarly != 0;
    return fields;
}

// The Weekly+ record's date as an event on that date, for the ordered list's key.
std::int32_t SortKeyOf(const WeeklyRecord& record, CalDate today) {
    // A temporary event that is never stored; it only carries the date into the due check.
    EventRecord event;
    event.inUse = 1;
    event.month = record.date.month;
    event.day = record.date.day;
    event.year = record.date.year;
    event.early = 0;
    // Called for its side effect: the check leaves the key that LastSortKey reads back, so nothing
    // may run another check between the two.
    events::DueCheckOn(event, today);
    return LastSortKey();
}

// A file that is there and cannot be read through is told, and nothing of the report is printed.
bool ReadThrough(const ReportBuilder& report, bool found, bool readable, const char* text) {
    // A missing file is no error and simply adds nothing. Only a file that was found but not
    // readable shows the box and returns false, which makes the callers stop.
    if (!found || readable) return true;
    CCLMessageBox(report.Owner(), text, shared_texts::kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

std::int32_t TicklerCount() {
    return CountTicklers();
}

std::int32_t WeeklyDueTodayCount() {
    return CountWeeklyDueToday();
}

// Adds the ticklers of one weekday in file order and, unlike AddTodaysWeekly, no heading. False
// means the file could not be read or an entry could not be added.
bool AddTodaysTicklers(ReportBuilder& report, int weekday) {
    const recurring::TicklerFile file = recurring::ReadAllTicklers();
    if (!ReadThrough(report, file.found, file.readable, recurring::kTicklerFileNotRead))
        return false;
    for (const TicklerRecord& tickler : file.records) {
        if (tickler.weekday != weekday) continue;
        if (!report.AddEntry(TicklerLine(tickler.Text()))) return false;
    }
    return true;
}

bool AddTodaysWeekly(ReportBuilder& report, std::string_view heading) {
    // Worked out once, so all records are judged against the same day.
    const std::int32_t today = recurring::DayCount(Today());
    const recurring::WeeklyFile file = recurring::ReadAllWeekly();
    if (!ReadThrough(report, file.found, file.readable, recurring::kWeeklyFileNotRead))
        return false;
    // The due records are gathered before anything is added, so the heading appears only when at
    // least one line will follow it.
    std::vector<WeeklyRecord> due;
    for (const recurring::NumberedWeekly& entry : file.inUse) {
        if (recurring::DueOn(entry.record, today)) due.push_back(entry.record);
    }
    if (due.empty()) return true;
    if (!report.AddSection(heading)) return false;
    // Stops at the first entry that fails: if the second of three is refused, the third is not
    // tried and the result is false.
    return std::ranges::all_of(due, [&](const WeeklyRecord& record) {
        return report.AddEntry(TodayWeeklyLine(record.weekday, record.Notice()));
    });
}

std::int32_t WeeklyRecordCount() {
    return CountWeeklySlots();
}

// Sorts by way of the ordered list: the first loop inserts each record's index with its date key,
// the second takes the indexes back in the list's order and adds the lines.
bool CollectWeeklyLines(ReportBuilder& report) {
    const recurring::WeeklyFile file = recurring::ReadAllWeekly();
    if (!ReadThrough(report, file.found, file.readable, recurring::kWeeklyFileNotRead))
        return false;
    const CalDate today = Today();
    for (std::size_t i = 0; i < file.inUse.size(); ++i) {
        // The index is the place in file.inUse, not the record's number in the file, so file.inUse
        // must stay unchanged until the second loop ends.
        if (!ListInsert(static_cast<std::int32_t>(i), SortKeyOf(file.inUse[i].record, today)))
            return false;
    }
    const RegionalSettings& regional = Regional();
    // A negative index marks the end of the list. Index 0 is a valid record, hence the test for i
    // >= 0.
    for (std::int32_t i = ListNext(); i >= 0; i = ListNext()) {
        const WeeklyRecord& record = file.inUse[static_cast<std::size_t>(i)].record;
        if (!report.AddEntry(
                WeeklyLine(FieldsOf(record), regional.Order(), regional.dateSeparator)))
            return false;
    }
    return true;
}

}  // namespace print
