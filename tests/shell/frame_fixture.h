// A fresh headless platform on a fresh VOG_HOME for each test, with the transcript in memory
// and the program's shell state, options and regional settings back at their start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/regional.h"
#include "calendar/year_table.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "platform/automation/driver.h"
#include "platform/automation/script.h"
#include "platform/core/backend.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/system/trace.h"
#include "shell/program_reset.h"
#include "shell/shell_state.h"
#include "support/3dbutt/panel.h"
#include "support/custom_controls.h"

// Derived tests begin in a directory whose name joins the suite, the test and the process id, with
// the clock at 09:00 on 22 December 2026. SetUp points VOG_HOME there before it starts the
// platform and resets the program. From then on each trace line is appended to transcript, which
// Lines filters by prefix. A test places settings with WriteIni and dialog answers with Script
// before it acts, then reads results from the transcript, the raw file or IniValue.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home = std::filesystem::temp_directory_path() /
               ("vog-frame-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        // A run that had the same process id may have left files here.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("VOG_HOME", home.c_str(), 1);
        platform::StartForTests();
        platform::clock::Init(std::string_view("2026-12-22 09:00"));
        // The sink captures this fixture, and each view is copied into a string that the
        // transcript owns.
        platform::trace::SetSink([this](std::string_view line) { transcript.emplace_back(line); });
        ResetProgramState();
        LoadControlLibrary();
    }
    void TearDown() override {
        ResetProgramState();
        platform::ResetForTests();
        std::filesystem::remove_all(home);
    }

    void WriteIni(const std::string& body) const {
        // Replaces the whole file, so a second call drops the settings of the first; body brings
        // its own line ends.
        std::ofstream(home / "vog.ini") << "[vog]\n" << body;
    }

    std::string ReadIni() const {
        std::ifstream in(home / "vog.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The value of a key of section "vog" as the program would read it back.
    static std::string IniValue(const char* key) {
        // The default text tells an absent key from one stored with an empty value.
        char buffer[256] = {};
        GetPrivateProfileString("vog", key, "<missing>", buffer, sizeof buffer, "vog.ini");
        return buffer;
    }

    static void Script(const std::string& text) {
        platform::automation::ScriptError error;
        auto commands = platform::automation::ParseScript(text, &error);
        // A failed assertion here returns from Script only; the calling test runs on without the
        // new script.
        ASSERT_TRUE(commands) << error.line << ": " << error.message;
        platform::automation::SetScript(std::move(*commands));
    }

    std::vector<std::string> Lines(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : transcript) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }

    std::filesystem::path home;
    std::vector<std::string> transcript;
};
