// The event record and the event file. The input is the file: every way of reading it agrees on
// its records, a record decodes to what it encodes to, and the due check takes any record, with
// any date in it, on any of a few todays.
#include <cstdint>
#include <string>
#include <string_view>

#include "events/due_check.h"
#include "events/event_file.h"
#include "events/event_record.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_dir.h"
#include "records/data_paths.h"

namespace {

bool SameRecord(const EventRecord& a, const EventRecord& b) {
    return events::EncodeEvent(a) == events::EncodeEvent(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        BuildDataPaths(fuzz::ScratchDir());
        return true;
    }();
    (void)ready;
    const std::string& path = DataFilePaths().eventFile;
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    const auto whole = static_cast<std::int32_t>(size / events::kEventRecordSize);
    fuzz::Check(CountRecords(path) == whole, "CountRecords counts whole records");
    const auto image = events::EventFileImage::Load(path);
    fuzz::Check(image.has_value() && image->Count() == whole, "the image holds every record");

    std::int32_t visited = 0;
    constexpr CalDate kTodays[] = {{2026, 21, 12}, {2024, 29, 2}, {1, 1, 1}, {2037, 31, 12}};
    const bool scanned = events::ScanEventFile(path, [&](std::int32_t n, const EventRecord& r) {
        fuzz::Check(n == visited, "the scan visits records in order");
        fuzz::Check(SameRecord(r, image->Record(n)), "the scan and the image agree");
        const auto direct = events::ReadRecordAt(path, n);
        fuzz::Check(direct.has_value() && SameRecord(*direct, r), "a direct read agrees");
        const EventRecord again = events::DecodeEvent(events::EncodeEvent(r));
        fuzz::Check(SameRecord(again, r), "a decoded record encodes and decodes to itself");
        fuzz::Check(r.Notice().size() < events::kNoticeWidth, "a notice fits its field");
        for (const CalDate today : kTodays) {
            const int due = events::DueCheckOn(r, today);
            fuzz::Check(due >= events::kNotDue && due <= events::kPending, "a due state");
            if (r.inUse == 0) fuzz::Check(due == events::kNotDue, "a free slot is never due");
        }
        ++visited;
        return true;
    });
    fuzz::Check(scanned && visited == whole, "the scan reads the file through");
    fuzz::Check(!events::ReadRecordAt(path, whole).has_value(), "no record after the last");
    return 0;
}
