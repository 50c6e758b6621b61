// A fresh headless platform for each test, with a transcript captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/core/backend.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/system/clock.h"
#include "platform/system/trace.h"
#include "platform/win.h"

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        platform::clock::Init(std::string_view("2026-12-22 09:00"));
        platform::trace::SetSink([this](std::string_view line) { transcript.emplace_back(line); });
    }
    void TearDown() override {
        platform::ResetForTests();
        platform::resource::ClearScripts();
    }

    // Runs the script lines against whatever the test opens next.
    static void Script(const std::string& text) {
        platform::automation::ScriptError error;
        auto commands = platform::automation::ParseScript(text, &error);
        ASSERT_TRUE(commands) << error.line << ": " << error.message;
        platform::automation::SetScript(std::move(*commands));
    }

    // Runs `body` and returns the code the run ended with (the script's end or a failure).
    template <typename Body>
    static int RunUntilEnd(Body body) {
        try {
            body();
        } catch (const platform::core::RunEnded& ended) {
            return ended.code;
        }
        return -1;
    }

    std::vector<std::string> transcript;
};

// A template built in code, so these tests do not depend on the script reader.
inline platform::resource::DialogTemplate TestDialog(const std::string& name) {
    platform::resource::DialogTemplate t;
    t.name = name;
    t.caption = "Test Dialog";
    t.cx = 160;
    t.cy = 80;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    auto add = [&](int id, const char* cls, const char* text, int x, int y, int cx, int cy,
                   DWORD style) {
        platform::resource::ControlTemplate c;
        c.id = id;
        c.className = cls;
        c.text = text;
        c.x = x;
        c.y = y;
        c.cx = cx;
        c.cy = cy;
        c.style = style;
        t.controls.push_back(c);
    };
    add(103, "CclStatic", "Header text", 8, 8, 100, 10, SS_LEFT);
    add(110, "EDIT", "", 8, 22, 40, 12, WS_TABSTOP | WS_BORDER);
    add(1, "CclBtn", "OK", 8, 56, 40, 18, BS_DEFPUSHBUTTON | WS_TABSTOP);
    add(2, "CclBtn", "Cancel", 56, 56, 40, 18, WS_TABSTOP);
    return t;
}

inline void AddDialogs(std::vector<platform::resource::DialogTemplate> dialogs) {
    platform::resource::Script s;
    s.dialogs = std::move(dialogs);
    platform::resource::AddScript(std::move(s));
}
