// The three record-file patterns over a toy codec: a 6-byte record with an in-use word and a value.
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "records/data_paths.h"
#include "records/little_endian.h"

namespace {

struct Toy {
    std::int16_t inUse = 1;
    std::int32_t value = 0;
    friend bool operator==(const Toy&, const Toy&) = default;
};

// A record is the in-use word in bytes 0 and 1, then the value in bytes 2 to 5, low byte first:
// Toy{1, 9} is stored as 01 00 09 00 00 00. Toy itself may be padded in memory, so records must go
// through the codec and never be copied whole.
struct ToyCodec {
    using Record = Toy;
    static constexpr std::size_t kSize = 6;
    static void Encode(const Toy& toy, std::span<std::uint8_t, kSize> out) {
        records::PutLE16(out, 0, toy.inUse);
        records::PutLE32(out, 2, toy.value);
    }
    static Toy Decode(std::span<const std::uint8_t, kSize> in) {
        return {records::GetLE16<std::int16_t>(in, 0), records::GetLE32<std::int32_t>(in, 2)};
    }
    // Looks at the in-use word alone, without decoding the value; anything but 0 counts as taken.
    static bool InUse(std::span<const std::uint8_t, kSize> in) {
        return records::GetLE16<std::int16_t>(in, 0) != 0;
    }
};
static_assert(records::SlotCodec<ToyCodec>);

// Serves as a cleared slot and also as the header in slot 0. The header therefore looks free, and
// only the 1 passed to Slots(p, 1) keeps FirstFree from returning 0.
constexpr Toy kFree{0, 0};

std::vector<std::uint8_t> Encode(const std::vector<Toy>& toys) {
    std::vector<std::uint8_t> bytes(toys.size() * ToyCodec::kSize);
    for (std::size_t i = 0; i < toys.size(); ++i) {
        ToyCodec::Encode(toys[i], std::span<std::uint8_t, ToyCodec::kSize>(
                                      bytes.data() + i * ToyCodec::kSize, ToyCodec::kSize));
    }
    return bytes;
}

struct Case {
    // Becomes part of the test's name and of its directory, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::optional<std::vector<Toy>> file;  // nothing: the file is missing
    std::size_t partialTail;               // bytes of a broken record after the whole ones
    // Runs the operation on the file's path; its result (a position, a count, or -1 for a
    // failure) is compared with `result`.
    std::function<std::int64_t(const std::string&)> operation;
    std::int64_t result;
    // Nothing here means the contents are not compared, not that the file should be missing.
    std::optional<std::vector<Toy>> after;  // the file's whole records afterwards
};

// Toys whose values are their record numbers.
std::vector<Toy> ManyToys(std::int32_t count) {
    std::vector<Toy> toys;
    toys.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 0; n < count; ++n) toys.push_back(Toy{1, n});
    return toys;
}

// Positions start at 0, so -1 cannot be mistaken for one.
std::int64_t Position(std::optional<std::int32_t> at) {
    return at ? *at : -1;
}

using Slots = records::SlotFile<ToyCodec>;
using Log = records::AppendLog<ToyCodec>;
using Compact = records::CompactFile<ToyCodec>;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        // (a) Slots, with slot 0 as a header that is never free.
        {"SlotFirstFreeIsTheFirstClearedSlot", std::vector{kFree, Toy{1, 1}, kFree, Toy{1, 3}}, 0,
         [](const std::string& p) { return Position(Slots(p, 1).FirstFree()); }, 2, std::nullopt},
        {"SlotFirstFreeOfAFullFileIsItsEnd", std::vector{kFree, Toy{1, 1}}, 3,
         [](const std::string& p) { return Position(Slots(p, 1).FirstFree()); }, 2, std::nullopt},
        {"SlotFirstFreeOfAHeaderOnlyFileIsSlotOne", std::vector{kFree}, 0,
         [](const std::string& p) { return Position(Slots(p, 1).FirstFree()); }, 1, std::nullopt},
        {"SlotWriteReplacesOneSlot", std::vector{kFree, Toy{1, 1}, Toy{1, 2}}, 0,
         [](const std::string& p) { return std::int64_t{Slots(p, 1).Write(1, kFree)}; }, 1,
         std::vector{kFree, kFree, Toy{1, 2}}},
        {"SlotReadPastTheEndFails", std::vector{kFree, Toy{1, 1}}, 3,
         [](const std::string& p) { return Slots(p).Read(2) ? std::int64_t{1} : -1; }, -1,
         std::nullopt},
        {"SlotAppendOverwritesABrokenTail", std::vector{kFree, Toy{1, 1}}, 4,
         [](const std::string& p) {
             // The file is 2 * 6 + 4 = 16 bytes, which holds two whole records. The new one goes
             // to offset 12 as record 2 and covers the four stray bytes.
             Toy toy{1, 9};
             return Position(Slots(p).Append(toy));
         },
         2, std::vector{kFree, Toy{1, 1}, Toy{1, 9}}},
        {"SlotFileMissing", std::nullopt, 0,
         [](const std::string& p) {
             // Tries both operations: a Write that succeeds gives 1 and fails the case, otherwise
             // FirstFree must also find nothing and give -1.
             return Slots(p).Write(1, Toy{}) ? 1 : Position(Slots(p).FirstFree());
         },
         -1, std::nullopt},
        // (b) Append-only logs.
        {"LogAppendsAfterTheLastWholeRecord", std::vector{Toy{1, 1}}, 5,
         [](const std::string& p) {
             // 6 + 5 = 11 bytes hold one whole record, so the new one starts at offset 6 and its
             // position is 1.
             return Position(Log(p).Append(Toy{1, 2}));
         },
         1, std::vector{Toy{1, 1}, Toy{1, 2}}},
        {"LogReadAllSkipsABrokenTail", std::vector{Toy{1, 1}, Toy{1, 2}}, 1,
         [](const std::string& p) {
             const auto all = Log(p).ReadAll();
             return all ? static_cast<std::int64_t>(all->size()) : -1;
         },
         2, std::nullopt},
        {"LogMissingIsNotCreatedByAnAppend", std::nullopt, 0,
         [](const std::string& p) {
             return Position(Log(p).Append(Toy{1, 1}));
         },
         -1, std::nullopt},
        // A pass for several readers, over a file many blocks long with a broken tail:
        // each reader sees every whole record once, in order, and no more.
        {"ScanHandsEveryRecordToEveryReaderOnceInOrder", ManyToys(5000), 4,
         [](const std::string& p) {
             const records::FileHandle file = records::FileHandle::Open(p.c_str(), OF_READ);
             std::vector<std::int32_t> seen[2];
             // Makes a reader that collects values into the given vector. It keeps a reference, so
             // the vector must outlive the scan.
             auto reader = [](std::vector<std::int32_t>& out) {
                 return [&out](std::int32_t first, std::span<const std::uint8_t> bytes) {
                     for (std::size_t i = 0; i < bytes.size() / ToyCodec::kSize; ++i) {
                         const Toy toy =
                             ToyCodec::Decode(std::span<const std::uint8_t, ToyCodec::kSize>(
                                 bytes.data() + i * ToyCodec::kSize, ToyCodec::kSize));
                         // A value equals its record number, so with first at 1000 the entry at i
                         // = 2 must be 1002. This ties the number handed to the reader to the
                         // bytes that came with it.
                         if (toy.value != first + static_cast<std::int32_t>(i)) return false;
                         out.push_back(toy.value);
                     }
                     return true;
                 };
             };
             if (!records::ScanOpenBlocks<ToyCodec>(file, reader(seen[0]), reader(seen[1])) ||
                 seen[0] != seen[1]) {
                 return std::int64_t{-1};
             }
             // The readers' own check would miss a skipped or repeated block, because first and
             // the values would jump together. Comparing with a count from 0 catches that, and the
             // returned size shows whether records are missing at the end.
             for (std::size_t i = 0; i < seen[0].size(); ++i) {
                 if (seen[0][i] != static_cast<std::int32_t>(i)) return std::int64_t{-1};
             }
             return static_cast<std::int64_t>(seen[0].size());
         },
         5000, std::nullopt},
        // (c) Compact files.
        {"CompactRemoveRewritesWithoutTheRecord", std::vector{Toy{1, 1}, Toy{1, 2}, Toy{1, 3}}, 0,
         [](const std::string& p) { return std::int64_t{Compact(p).Remove(1)}; }, 1,
         std::vector{Toy{1, 1}, Toy{1, 3}}},
        {"CompactRemoveOutOfRangeChangesNothing", std::vector{Toy{1, 1}}, 0,
         [](const std::string& p) { return std::int64_t{Compact(p).Remove(1)}; }, 0,
         std::vector{Toy{1, 1}}},
        {"CompactRewriteCreatesAMissingFile", std::nullopt, 0,
         [](const std::string& p) {
             // Unlike an append to a log, a rewrite must create the file when there is none.
             const std::vector<Toy> toys{Toy{1, 7}};
             return std::int64_t{Compact(p).Rewrite(toys)};
         },
         1, std::vector{Toy{1, 7}}},
    };
    return cases;
}

class RecordFiles : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        platform::StartForTests();
        dir = std::filesystem::temp_directory_path() /
              (std::string("vog-records-") + GetParam().name);
        // A run that was cut short may have left its directory behind; an old toy.dat there would
        // spoil the cases that need the file to be missing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Puts the shared work file's path inside this case's directory, where the last check of
        // the test looks for it.
        BuildDataPaths(dir.string() + "/");
    }
    // The data paths are global, so they are reset before the directory they point into is
    // removed.
    void TearDown() override {
        records::ResetDataPaths();
        platform::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

TEST_P(RecordFiles, Pattern) {
    const Case& c = GetParam();
    const std::filesystem::path path = dir / "toy.dat";
    // Without a file in the case nothing is created, and the operation gets a path that does not
    // exist.
    if (c.file) {
        std::vector<std::uint8_t> bytes = Encode(*c.file);
        // Adds the broken tail. It must stay below 6 bytes, or it would count as a whole record.
        bytes.resize(bytes.size() + c.partialTail, 0xEE);
        // The stream closes at the end of this block, which flushes the bytes before the operation
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(c.operation(path.string()), c.result);
    if (c.after) {
        // ReadAll returns cleared records too, so a freed slot has to appear as kFree in the
        // expected list. It drops a broken tail, so leftover bytes at the end do not show here.
        const auto all = Log(path.string()).ReadAll();
        // Stops the test here on a failed read, as the next line dereferences the result.
        ASSERT_TRUE(all.has_value());
        EXPECT_EQ(*all, *c.after);
    }
    EXPECT_FALSE(std::filesystem::exists(DataFilePaths().workFile)) << "the work file is left over";
}

INSTANTIATE_TEST_SUITE_P(Records, RecordFiles, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
