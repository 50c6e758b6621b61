/*
 * Runs each printed report from sizing its memory pool to giving the pool back. The Print
 * functions count the records, work out the pool size and hand RunReport a collector, which fills
 * the print line list that PrintReport then prints. Events that need sorting pass through the
 * shared ordered index list: record numbers go in with a sort key and come back in order. The line
 * list, the index list and the pool are shared by all reports, so one run has to finish before the
 * next starts.
 */
#include "print/reports.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calendar/regional.h"
#include "calendar/today.h"
#include "calendar/year_table.h"
#include "common/options.h"
#include "common/program_state.h"
#include "common/shared_texts.h"
#include "events/due_check.h"
#include "events/event_file.h"
#include "events/order_list.h"
#include "print/print_job.h"
#include "print/print_lines.h"
#include "print/recurring_sections.h"
#include "print/report_lines.h"
#include "records/data_paths.h"
#include "support/custom_controls.h"
#include "support/notify_box.h"
#include "support/winmem/mem_heap.h"

namespace print {

namespace {

constexpr char kNoteCaption[] = "vog";
constexpr char kEventFileNote[] = "Processing Event File";
constexpr char kOldEventFileNote[] = "Processing Old Event File";
constexpr char kWeeklyFileNote[] = "Processing Weekly+ File";
constexpr char kTodayNote[] = "Processing Today's Events";
using shared_texts::kCaption;
constexpr char kNothingToday[] = "There Were No Events Or Ticklers To Print";
constexpr std::string_view kTicklerHeading = "Tickler Events For ";
constexpr std::string_view kWeeklyHeading = "Weekly+ Events";

// Per record of each report: bytes and blocks of the pool.
constexpr std::uint32_t kEventBytes = 106;
constexpr std::uint32_t kWeeklyBytes = 137;
constexpr std::uint32_t kTodayTicklerBytes = 82;
constexpr std::uint32_t kTodayWeeklyBytes = 82;
constexpr std::uint32_t kTodayExtraBytes = 364;
constexpr std::uint32_t kBlocksPerRecord = 3;
constexpr std::uint32_t kBlocksPerEvent = 3;
constexpr std::uint32_t kBlocksPerTickler = 2;
constexpr std::uint32_t kBlocksPerWeekly = 2;
// Today's headings and blank lines take up to 17 lines of two blocks each, and the pool hands
// out one block less than its table holds.
constexpr std::uint32_t kTodayExtraBlocks = 40;
constexpr int kSectionGap = 3;  // blank lines before a section

// A negative count becomes 0; cast directly, -1 would turn into 4294967295 and ruin the pool size.
std::uint32_t Count(std::int32_t n) {
    return n > 0 ? static_cast<std::uint32_t>(n) : 0U;
}

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop, so the area the note covered is
    // redrawn before printing starts.
    UpdateWindow(window);
}

// The frame every report shares: the progress note and the hourglass while the lines are
// collected in a pool of the given size; the lines printed as `kind` when `collect` succeeded
// and `shouldPrint` agrees; the lines and the pool gone afterwards on every path.
template <typename Collect, typename ShouldPrint>
void RunReport(HWND mainWindow, const char* note, PoolSize size, ReportKind kind, Collect collect,
               ShouldPrint shouldPrint) {
    NoteBoxOpenClose(nullptr, note, kNoteCaption, Program().instance);
    ResetPrintLines();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The index list is shared, so it is reset before the collector inserts anything.
    ListReset();
    const auto closeNote = [&] {
        NoteBoxClose();
        Repaint(mainWindow);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    };
    // Without a pool nothing is collected or printed; only the note and the hourglass have to be
    // undone.
    if (MemCreateHeap(size.bytes, size.blocks) != winmem::kMemOk) {
        closeNote();
        return;
    }
    const bool collected = collect();
    // The index list serves collecting only, so it goes before printing, and also after a
    // collector that failed.
    ListFree();
    closeNote();
    // shouldPrint is asked after collecting, because its answer may rest on what the collector
    // counted.
    if (collected && shouldPrint()) PrintReport(mainWindow, kind);
    // The lines are released before the pool they were collected in.
    FreePrintLines();
    MemDestroyHeap();
}

std::string EventText(const EventRecord& event, bool withEarly) {
    const RegionalSettings& regional = Regional();
    return EventLine(event, regional.Order(), regional.dateSeparator, withEarly);
}

// Every in-use event of a file in the ordered index list, then a line each in the list's order.
bool CollectEvents(HWND owner, const std::string& path) {
    const auto image = events::EventFileImage::Load(path);
    if (!image) return true;  // a file that cannot be opened has no records
    const CalDate today = Today();
    for (std::int32_t n = 0; n < image->Count(); ++n) {
        const EventRecord event = image->Record(n);
        if (event.inUse == 0) continue;
        // Called for the sort key that LastSortKey hands to the insert below; the verdict itself
        // is not used. No other check may come between the two.
        events::DueCheckOn(event, today);
        if (!ListInsert(n, LastSortKey())) return false;
    }
    // Record numbers start at 0, so only a negative number ends the list.
    for (std::int32_t n = ListNext(); n >= 0; n = ListNext()) {
        if (!AddPrintLine(owner, EventText(image->Record(n), true))) return false;
    }
    return true;
}

bool AddLines(HWND owner, std::initializer_list<std::string_view> lines) {
    return std::ranges::all_of(lines,
                               [&](std::string_view line) { return AddPrintLine(owner, line); });
}

bool AddSection(HWND owner, std::string_view heading) {
    for (int i = 0; i < kSectionGap; ++i) {
        if (!AddPrintLine(owner, kBlankLine)) return false;
    }
    return AddLines(owner, {SectionHeading(heading), kBlankLine});
}

// Gives 0 for Sunday, as WeekdayName expects. In a month that starts on a Wednesday (3), the 15th
// gives (3 + 15 - 1) % 7 = 3, a Wednesday again.
int TodaysWeekday() {
    const CalDate today = Today();
    YearInfo info{};
    return (FirstWeekday(today.month, today.year, info) + today.day - 1) % 7;
}

// Today's current events, its pending events, today's ticklers and today's Weekly+ events.
bool CollectToday(HWND owner, int& added, std::int32_t weeklyToday) {
    const RegionalSettings& regional = Regional();
    const auto image = events::EventFileImage::Load(DataFilePaths().eventFile);
    const CalDate today = Today();
    const std::int32_t count = image ? image->Count() : 0;
    for (std::int32_t n = 1; n < count; ++n) {
        const EventRecord event = image->Record(n);
        if (events::DueCheckOn(event, today) != events::kCurrent) continue;
        // added is still 0 only before the first current event, so the header is printed once, and
        // not at all when no event is current.
        if (added == 0 &&
            !AddLines(owner, {EventColumnHeader(regional.Order(), regional.dateSeparator, false),
                              kBlankLine})) {
            return false;
        }
        if (!AddPrintLine(owner, EventText(event, false))) return false;
        ++added;
    }
    if (!AddSection(owner, ReportTitle(ReportKind::PendingEvents))) return false;
    // A second pass over the file: current events were printed in file order, while pending ones
    // go through the index list to be sorted first.
    for (std::int32_t n = 1; n < count; ++n) {
        const EventRecord event = image->Record(n);
        if (event.inUse == 0 || events::DueCheckOn(event, today) != events::kPending) continue;
        if (!ListInsert(n, LastSortKey())) return false;
    }
    bool pendingHeader = false;
    for (std::int32_t n = ListNext(); n >= 0; n = ListNext()) {
        if (!pendingHeader && added == 0 &&
            !AddLines(owner, {EventColumnHeader(regional.Order(), regional.dateSeparator, true),
                              kBlankLine})) {
            return false;
        }
        pendingHeader = true;
        if (!AddPrintLine(owner, EventText(image->Record(n), true))) return false;
        ++added;
    }
    const int weekday = TodaysWeekday();
    if (!AddSection(owner, std::string(kTicklerHeading) + std::string(WeekdayName(weekday))))
        return false;
    if (!AddTodaysTicklers(owner, weekday, added)) return false;
    // Unlike the pending and tickler sections, this one is left out, heading included, when
    // nothing is due.
    if (weeklyToday > 0) {
        if (!AddSection(owner, kWeeklyHeading)) return false;
        if (!AddTodaysWeekly(owner, added)) return false;
    }
    return true;
}

}  // namespace

PoolSize EventReportPool(std::int32_t records) {
    // The extra record keeps the pool from being empty: no records still give 106 bytes and 3
    // blocks, and 100 records give 10706 bytes and 303 blocks.
    const std::uint32_t n = Count(records) + 1;
    return {n * kEventBytes, n * kBlocksPerRecord};
}

PoolSize WeeklyReportPool(std::int32_t records) {
    const std::uint32_t n = Count(records) + 1;
    return {n * kWeeklyBytes, n * kBlocksPerRecord};
}

PoolSize TodaysReportPool(std::int32_t events, std::int32_t ticklers, std::int32_t weekly) {
    const std::uint32_t e = Count(events);
    const std::uint32_t t = Count(ticklers);
    const std::uint32_t w = Count(weekly);
    // For 10 events, 2 ticklers and 1 Weekly+ event this is 1166 + 246 + 164 + 364 = 1940 bytes
    // and 30 + 4 + 2 + 40 = 76 blocks. The 17 extra lines are one column header with its blank
    // line and three sections of five lines.
    return {(e + 1) * kEventBytes + (t + 1) * kTodayTicklerBytes + (w + 1) * kTodayWeeklyBytes +
                kTodayExtraBytes,
            kBlocksPerEvent * e + kBlocksPerTickler * t + kBlocksPerWeekly * w + kTodayExtraBlocks};
}

void PrintAllEvents(HWND mainWindow) {
    // The same path sizes the pool and feeds the collector, so the pool fits the file that is
    // read.
    const std::string& path = DataFilePaths().eventFile;
    RunReport(
        mainWindow, kEventFileNote, EventReportPool(CountRecords(path)), ReportKind::AllEvents,
        [&] { return CollectEvents(mainWindow, path); }, [] { return true; });
}

void PrintOldEvents(HWND mainWindow) {
    const std::string& path = DataFilePaths().oldEventFile;
    RunReport(
        mainWindow, kOldEventFileNote, EventReportPool(CountRecords(path)), ReportKind::OldEvents,
        [&] { return CollectEvents(mainWindow, path); }, [] { return true; });
}

void PrintWeeklyEvents(HWND mainWindow) {
    RunReport(
        mainWindow, kWeeklyFileNote, WeeklyReportPool(WeeklyRecordCount()),
        ReportKind::WeeklyEvents, [&] { return CollectWeeklyLines(mainWindow); },
        [] { return true; });
}

void PrintTodaysReport(HWND mainWindow) {
    // Counted once, so the pool size and the decision to print the Weekly+ section rest on the
    // same number.
    const std::int32_t weeklyToday = WeeklyDueTodayCount();
    const PoolSize size =
        TodaysReportPool(CountRecords(DataFilePaths().eventFile), TicklerCount(), weeklyToday);
    int added = 0;
    bool collected = false;
    RunReport(
        mainWindow, kTodayNote, size, ReportKind::TodaysEvents,
        [&] { return collected = CollectToday(mainWindow, added, weeklyToday); },
        [&] { return added > 0; });
    // The notice is for a day that was collected in full and had no entries; after a failure it
    // would be untrue. It also needs the notice option to be on.
    if (collected && added == 0 && Opt().notice) {
        CCLMessageBox(mainWindow, kNothingToday, kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

}  // namespace print
