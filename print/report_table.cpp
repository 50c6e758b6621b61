// The report table, the frame every report is collected and printed in, and the event reports'
// collectors.
#include "print/report_table.h"

#include <algorithm>
#include <array>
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
#include "records/data_paths.h"
#include "support/custom_controls.h"
#include "support/notify_box.h"
#include "support/winmem/mem_heap.h"

namespace print {

namespace {

using shared_texts::kCaption;
constexpr const char* kNoteCaption = shared_texts::kShortCaption;
constexpr std::string_view kPendingHeading = "Pending Events";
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

std::uint32_t Count(std::int32_t n) {
    return n > 0 ? static_cast<std::uint32_t>(n) : 0U;
}

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

std::string EventText(const EventRecord& event, bool withEarly) {
    const RegionalSettings& regional = Regional();
    return EventLine(event, regional.Order(), regional.dateSeparator, withEarly);
}

// The event file a report lists. A file that is not there has no records; one that is there
// and cannot be read through is told, and the report is not printed.
std::optional<events::EventFileImage> ReportImage(const ReportBuilder& report,
                                                  const std::string& path, bool& readable) {
    auto image = events::EventFileImage::Load(path);
    readable = image.has_value() || GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (!readable) {
        const std::string text = shared_texts::kEventFileNotRead + path;
        CCLMessageBox(report.Owner(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    return image;
}

// Every in-use event of a file in the ordered index list, then a line each in the list's order.
bool CollectEvents(ReportBuilder& report, const std::string& path) {
    bool readable = true;
    const auto image = ReportImage(report, path, readable);
    if (!image) return readable;
    const CalDate today = Today();
    for (std::int32_t n = 0; n < image->Count(); ++n) {
        const EventRecord event = image->Record(n);
        if (event.inUse == 0) continue;
        events::DueCheckOn(event, today);
        if (!ListInsert(n, LastSortKey())) return false;
    }
    for (std::int32_t n = ListNext(); n >= 0; n = ListNext()) {
        if (!report.AddEntry(EventText(image->Record(n), true))) return false;
    }
    return true;
}

int TodaysWeekday() {
    const CalDate today = Today();
    YearInfo info{};
    return (FirstWeekday(today.month, today.year, info) + today.day - 1) % 7;
}

// Today's current events, its pending events, today's ticklers and today's Weekly+ events.
bool CollectToday(ReportBuilder& report) {
    const RegionalSettings& regional = Regional();
    bool readable = true;
    const auto image = ReportImage(report, DataFilePaths().eventFile, readable);
    if (!readable) return false;
    const CalDate today = Today();
    const std::int32_t count = image ? image->Count() : 0;
    for (std::int32_t n = 1; n < count; ++n) {
        const EventRecord event = image->Record(n);
        if (events::DueCheckOn(event, today) != events::kCurrent) continue;
        if (report.Entries() == 0 &&
            !report.Add(
                {EventColumnHeader(regional.Order(), regional.dateSeparator, false), kBlankLine})) {
            return false;
        }
        if (!report.AddEntry(EventText(event, false))) return false;
    }
    if (!report.AddSection(kPendingHeading)) return false;
    for (std::int32_t n = 1; n < count; ++n) {
        const EventRecord event = image->Record(n);
        if (event.inUse == 0 || events::DueCheckOn(event, today) != events::kPending) continue;
        if (!ListInsert(n, LastSortKey())) return false;
    }
    // The pending lines carry the early column: they get their own header, current events or not.
    bool pendingHeader = false;
    for (std::int32_t n = ListNext(); n >= 0; n = ListNext()) {
        if (!pendingHeader &&
            !report.Add(
                {EventColumnHeader(regional.Order(), regional.dateSeparator, true), kBlankLine})) {
            return false;
        }
        pendingHeader = true;
        if (!report.AddEntry(EventText(image->Record(n), true))) return false;
    }
    const int weekday = TodaysWeekday();
    if (!report.AddSection(std::string(kTicklerHeading) + std::string(WeekdayName(weekday))))
        return false;
    return AddTodaysTicklers(report, weekday) && AddTodaysWeekly(report, kWeeklyHeading);
}

PoolSize AllEventsPool() {
    return EventReportPool(CountRecords(DataFilePaths().eventFile));
}
bool CollectAllEvents(ReportBuilder& report) {
    return CollectEvents(report, DataFilePaths().eventFile);
}

PoolSize OldEventsPool() {
    return EventReportPool(CountRecords(DataFilePaths().oldEventFile));
}
bool CollectOldEvents(ReportBuilder& report) {
    return CollectEvents(report, DataFilePaths().oldEventFile);
}

PoolSize TodaysPool() {
    return TodaysReportPool(CountRecords(DataFilePaths().eventFile), TicklerCount(),
                            WeeklyDueTodayCount());
}

PoolSize WeeklyPool() {
    return WeeklyReportPool(WeeklyRecordCount());
}

constexpr char kNothingToday[] = "There Were No Events Or Ticklers To Print";

// Kind, title, document name, progress note, page columns, pool, collector, the notice for a
// report without entries.
constexpr std::array<ReportRow, 4> kReports = {{
    {ReportKind::AllEvents, "All Events", "All Vog Events", "Processing Event File",
     PageColumns::Events, AllEventsPool, CollectAllEvents, nullptr},
    {ReportKind::OldEvents, "Old Events", "Old Vog Events", "Processing Old Event File",
     PageColumns::Events, OldEventsPool, CollectOldEvents, nullptr},
    {ReportKind::TodaysEvents, "Today's Events", "Today's Events", "Processing Today's Events",
     PageColumns::None, TodaysPool, CollectToday, kNothingToday},
    {ReportKind::WeeklyEvents, "Weekly+ Events", "Weekly+ Events", "Processing Weekly+ File",
     PageColumns::Weekly, WeeklyPool, CollectWeeklyLines, nullptr},
}};

}  // namespace

const ReportRow& Report(ReportKind kind) {
    const auto* const row = std::ranges::find(kReports, kind, &ReportRow::kind);
    return row != kReports.end() ? *row : kReports.front();
}

namespace {

// The report's pool and its lines, given back when the report is over however it ends.
class ReportPool {
  public:
    ReportPool() = default;
    ReportPool(const ReportPool&) = delete;
    ReportPool& operator=(const ReportPool&) = delete;
    ReportPool(ReportPool&&) = delete;
    ReportPool& operator=(ReportPool&&) = delete;
    ~ReportPool() {
        FreePrintLines();
        MemDestroyHeap();
    }
};

}  // namespace

// The frame every report shares: the progress note and the hourglass while the lines are
// collected in a pool of the report's size; the lines printed when they were all collected (and,
// for a report that says so, when there is an entry); the lines and the pool gone afterwards on
// every path.
void PrintReportOf(ReportKind kind, HWND owner) {
    const ReportRow& row = Report(kind);
    const PoolSize size = row.poolSize();
    NoteBoxOpenClose(nullptr, row.note, kNoteCaption, Program().instance);
    ResetPrintLines();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ListReset();
    const auto closeNote = [&] {
        NoteBoxClose();
        Repaint(owner);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    };
    if (MemCreateHeap(size.bytes, size.blocks) != winmem::kMemOk) {
        closeNote();
        return;
    }
    bool collected = false;
    bool empty = false;
    {
        // The lines and the pool go on every path, also when the run ends inside the job.
        const ReportPool pool;
        ReportBuilder report(owner);
        collected = row.collect(report);
        ListFree();
        closeNote();
        empty = row.nothingToPrint != nullptr && report.Entries() == 0;
        if (collected && !empty) PrintReport(owner, row);
    }
    if (collected && empty && Opt().notice) {
        CCLMessageBox(owner, row.nothingToPrint, kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

PoolSize EventReportPool(std::int32_t records) {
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
    return {(e + 1) * kEventBytes + (t + 1) * kTodayTicklerBytes + (w + 1) * kTodayWeeklyBytes +
                kTodayExtraBytes,
            kBlocksPerEvent * e + kBlocksPerTickler * t + kBlocksPerWeekly * w + kTodayExtraBlocks};
}

}  // namespace print
