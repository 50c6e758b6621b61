// A headless window manager with the control classes, a transcript kept in memory, and a
// dialog procedure that records what its controls tell it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/controls/controls.h"
#include "platform/core/dialog.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/system/clock.h"
#include "platform/system/trace.h"
#include "platform/win.h"

// Shared ground for the control tests. SetUp clears the global platform state, installs a headless
// backend and a fixed clock, and routes trace lines into `transcript`. Open builds a dialog around
// RecordingProc, which appends its WM_COMMAND and WM_DRAWITEM messages to Log() as these records;
// fields that do not apply stay 0. Tests read them back through Commands(), ask a control for its
// text through Describe(), and queue input for modal windows with Script().
struct Received {
    UINT message = 0;
    int id = 0;
    WORD code = 0;    // WM_COMMAND's notification
    UINT action = 0;  // WM_DRAWITEM's item action
    UINT state = 0;   // WM_DRAWITEM's item state
};

// A static inside an inline function is one object for the whole program, so every test file
// shares this log. SetUp empties it, because Reset does not.
inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// What an owner-drawn button draws: its label in red, and the icon named by this, if any.
inline std::string& OwnerDrawIcon() {
    static std::string name;
    return name;
}

inline BOOL RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            Log().push_back({message, LOWORD(wParam), HIWORD(wParam), 0, 0});
            return TRUE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            Log().push_back(
                {message, static_cast<int>(item->CtlID), 0, item->itemAction, item->itemState});
            // Focus changes are recorded above but paint nothing, so a test can see the action
            // without a change in the picture.
            if (item->itemAction == ODA_FOCUS) return TRUE;
            FillRect(item->hDC, &item->rcItem, GetStockObject(LTGRAY_BRUSH));
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, RGB(255, 0, 0));
            TextOut(item->hDC, 4, 4, "[21]", 4);
            if (!OwnerDrawIcon().empty()) {
                // An icon that cannot be loaded is skipped, and the label is still drawn.
                if (HICON icon = LoadIcon(nullptr, OwnerDrawIcon().c_str()))
                    DrawIcon(item->hDC, 4, 20, icon);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing first keeps leftovers of an earlier test out, and the registrations must follow
        // it or they would be lost.
        Reset();
        platform::core::SetBackend(platform::headless::MakeHeadlessBackend());
        platform::core::RegisterCoreClasses();
        platform::controls::RegisterControlClasses();
        // A fixed start time keeps results independent of the machine's clock.
        platform::clock::Init(std::string_view("2026-12-22 09:00"));
        // The sink holds `this`, so Reset in TearDown must remove it before the fixture is
        // destroyed.
        platform::trace::SetSink([this](std::string_view line) { transcript.emplace_back(line); });
        Log().clear();
        OwnerDrawIcon().clear();
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        platform::core::ResetCore();
        platform::gdi::ResetGdiState();
        platform::automation::ResetDriver();
        platform::trace::SetSink(nullptr);
        platform::controls::ResetControlsState();
        platform::resource::ClearScripts();
        platform::clock::Reset();
    }

    // A shown modeless dialog of `controls`, with RecordingProc.
    static HWND Open(std::vector<platform::resource::ControlTemplate> controls, int cx = 200,
                     int cy = 120) {
        platform::resource::DialogTemplate t;
        t.name = "DLG_TEST";
        t.caption = "Controls";
        t.cx = cx;
        t.cy = cy;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        t.controls = std::move(controls);
        HWND dialog = platform::core::CreateModelessDialog(t, nullptr, RecordingProc, 0, {});
        // Painting at once can put WM_DRAWITEM records into Log() before the test acts, which is
        // why tests count through Commands().
        platform::core::PaintNow(dialog);
        return dialog;
    }

    // With the default position, several controls lie on top of each other. That does no harm
    // where messages go straight to a control's handle.
    static platform::resource::ControlTemplate Control(int id, const char* cls, const char* text,
                                                       DWORD style, int x = 4, int y = 4,
                                                       int cx = 60, int cy = 12) {
        platform::resource::ControlTemplate c;
        c.id = id;
        c.className = cls;
        c.text = text;
        c.style = style;
        c.x = x;
        c.y = y;
        c.cx = cx;
        c.cy = cy;
        return c;
    }

    static std::string Describe(HWND control) {
        std::string out;
        // The control writes into `out` through the pointer in lParam. A zero result means it has
        // no description.
        if (!SendMessage(control, WM_PLATFORM_DESCRIBE, 0, reinterpret_cast<LPARAM>(&out)))
            return "(none)";
        return out;
    }

    // Returns a copy in order of arrival. A saved result does not see later commands, so call it
    // again after further input.
    static std::vector<Received> Commands() {
        std::vector<Received> out;
        for (const Received& r : Log()) {
            if (r.message == WM_COMMAND) out.push_back(r);
        }
        return out;
    }

    static void Script(const std::string& text) {
        platform::automation::ScriptError error;
        auto commands = platform::automation::ParseScript(text, &error);
        // The assertion leaves this helper only. After a parse error the test is marked failed,
        // but its caller goes on with no new script set.
        ASSERT_TRUE(commands) << error.line << ": " << error.message;
        platform::automation::SetScript(std::move(*commands));
    }

    std::vector<std::string> transcript;
};
