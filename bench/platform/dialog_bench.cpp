// Creating, showing, describing (as `show` does) and closing a dialog of 40 controls.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/automation/driver.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/win.h"

namespace {

// The forty-control template is registered once, before timing starts. Each pass then creates the
// dialog by the template's name, shows it, builds its text description and destroys it, so no pass
// leaves a window for the next. The procedure claims only WM_INITDIALOG and leaves every other
// message to the default handling.
BOOL QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

platform::resource::DialogTemplate FortyControls() {
    platform::resource::DialogTemplate t;
    t.name = "DLG_FORTY";
    t.caption = "Forty Controls";
    t.cx = 320;
    t.cy = 220;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    const char* classes[] = {"CclStatic", "EDIT", "CclCheck", "CclRadio", "CclBtn"};
    for (int i = 0; i < 40; ++i) {
        platform::resource::ControlTemplate c;
        c.id = 100 + i;
        c.className = classes[i % 5];
        c.text = "Control " + std::to_string(i);
        // Four columns and ten rows: control 39 lands at x = 4 + 3 * 78 = 238 and y = 4 + 9 * 20 =
        // 184, so its far corner (312, 198) still lies inside the 320 by 220 dialog.
        c.x = 4 + (i % 4) * 78;
        c.y = 4 + (i / 4) * 20;
        c.cx = 74;
        c.cy = 14;
        c.style = WS_TABSTOP;
        t.controls.push_back(c);
    }
    return t;
}

void BM_DialogOfFortyControls(benchmark::State& state) {
    platform::StartForTests();
    platform::resource::Script s;
    s.dialogs.push_back(FortyControls());
    platform::resource::AddScript(std::move(s));
    for (auto _ : state) {
        HWND dialog = CreateDialog(nullptr, "DLG_FORTY", nullptr, QuietProc);
        ShowWindow(dialog, SW_SHOW);
        auto lines = platform::automation::DescribeWindow(dialog, false);
        benchmark::DoNotOptimize(lines);
        DestroyWindow(dialog);
    }
    platform::ResetForTests();
}
BENCHMARK(BM_DialogOfFortyControls)->Unit(benchmark::kMicrosecond);

}  // namespace
