// The 47-byte Weekly+ record of "vog.wee": a reminder that recurs on a weekday by rule, either on
// a given week of every month (Stationary) or every one to four weeks (Moving).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/date_types.h"
#include "records/fixed_text.h"

namespace recurring {

constexpr std::size_t kWeeklyRecordSize = 47;
constexpr std::size_t kWeeklyNoticeWidth = 31;  // 30 characters and a zero byte
constexpr std::size_t kWeeklyNoticeLength = kWeeklyNoticeWidth - 1;

namespace weekly_offset {
constexpr std::size_t kNotice = 0;
constexpr std::size_t kYear = 31;
constexpr std::size_t kDay = 33;
constexpr std::size_t kMonth = 34;
constexpr std::size_t kKind = 35;
constexpr std::size_t kMovement = 37;
constexpr std::size_t kWeekday = 39;
constexpr std::size_t kLocation = 41;
constexpr std::size_t kInUse = 43;
constexpr std::size_t kAppearsEarly = 45;
}  // namespace weekly_offset
static_assert(weekly_offset::kYear == weekly_offset::kNotice + kWeeklyNoticeWidth);
static_assert(weekly_offset::kAppearsEarly + 2 == kWeeklyRecordSize);

// The kinds of rule; every stored kind other than Stationary is taken as Moving.
constexpr std::int16_t kBlankKind = 0;
constexpr std::int16_t kMovingKind = 1;
constexpr std::int16_t kStationaryKind = 2;
// Stationary locations: the first to fourth week, and the last week of the month.
constexpr std::int16_t kFirstWeek = 1;
constexpr std::int16_t kFourthWeek = 4;
constexpr std::int16_t kLastWeek = 5;
// Moving: every one to four weeks.
constexpr std::int16_t kFewestWeeks = 1;
constexpr std::int16_t kMostWeeks = 4;

using WeeklyBytes = std::array<std::uint8_t, kWeeklyRecordSize>;

}  // namespace recurring

struct WeeklyRecord {
    records::FixedText<recurring::kWeeklyNoticeWidth> notice;
    CalDate date{};                     // the next occurrence; all 0 in a blank record
    std::int16_t kind = 0;              // 2 Stationary, 1 (or anything else) Moving, 0 blank
    std::int16_t movement = 0;          // Moving: [1, 4] weeks
    std::int16_t weekday = kNoWeekday;  // [0, 6], 0 = Sunday; 7 in a blank record
    std::int16_t location = 0;          // Stationary: [1, 5], 5 = the last week
    std::int16_t inUse = 0;             // 1 = a live event, 0 = a free slot
    std::int16_t appearsEarly = 0;      // 1 = shown on the day before as well

    bool Stationary() const { return kind == recurring::kStationaryKind; }
    std::string_view Notice() const;
    // Copies at most 30 characters and ends the field with zeros.
    void SetNotice(std::string_view value);
    friend bool operator==(const WeeklyRecord&, const WeeklyRecord&) = default;
};

namespace recurring {

// Empty notice, date 0, kind, movement and location 0, weekday 7, not in use, not early.
constexpr WeeklyRecord BlankWeekly() {
    return WeeklyRecord{};
}

WeeklyBytes EncodeWeekly(const WeeklyRecord& record);
void EncodeWeekly(const WeeklyRecord& record, std::span<std::uint8_t, kWeeklyRecordSize> out);
// A notice without a zero byte in its field keeps the 30 characters the field can hold.
WeeklyRecord DecodeWeekly(std::span<const std::uint8_t, kWeeklyRecordSize> bytes);
// The in-use word straight from stored bytes.
std::int16_t StoredWeeklyInUse(std::span<const std::uint8_t, kWeeklyRecordSize> bytes);

// The record codec of the Weekly+ slot file.
struct WeeklyCodec {
    using Record = WeeklyRecord;
    static constexpr std::size_t kSize = kWeeklyRecordSize;
    static void Encode(const Record& record, std::span<std::uint8_t, kSize> out) {
        EncodeWeekly(record, out);
    }
    static Record Decode(std::span<const std::uint8_t, kSize> in) { return DecodeWeekly(in); }
    static bool InUse(std::span<const std::uint8_t, kSize> in) {
        return StoredWeeklyInUse(in) != 0;
    }
};

}  // namespace recurring
