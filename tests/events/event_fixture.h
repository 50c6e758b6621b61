// A fresh headless platform, a temporary data directory and reset event state for each test.
#pragma once

#include "tests/scenario/event_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "events/due_check.h"
#include "events/event_file.h"
#include "events/events.h"
#include "events/order_list.h"
#include "platform/platform.h"
#include "platform/system/trace.h"
#include "records/data_paths.h"
#include "support/winmem/mem_heap.h"

// Base for tests that work on real files in dir. Each test gets its own directory, and the trace
// sink collects the message boxes the code under test opens.
class EventFiles : public testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        // The sink runs for every trace line but keeps those for message boxes only. It captures
        // this, and emplace_back copies the text, so boxes does not depend on the view staying
        // valid.
        platform::trace::SetSink([this](std::string_view line) {
            if (line.starts_with("msgbox")) boxes.emplace_back(line);
        });
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("vog-events-") + info->test_suite_name() + "-" + info->name());
        // A run that was killed leaves its directory behind, so old files are cleared before the
        // test starts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // This resets the data paths too, so it must come before BuildDataPaths.
        ResetAll();
        BuildDataPaths(dir.string() + "/");
    }
    void TearDown() override {
        ResetAll();
        platform::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    static void ResetAll() {
        events::ResetEvents();
        records::ResetDataPaths();
        winmem::ResetMemoryPool();
    }

    std::filesystem::path File(const char* name) const { return dir / name; }
    // A missing file reads as an empty vector, the same as an empty file, so check existence
    // separately where it matters.
    static std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir;
    std::vector<std::string> boxes;
};

using scenario::MakeEvent;
