// Every dialog template of resources/*.rc, opened headless with the fonts we ship: each static
// text, button label and radio or check label fits its control, and so do the texts the program
// puts into its controls at run time and the longest line of every list box of fixed columns.
// A failure names the dialog and the control.
//
// A dialog added later is checked as it is. What this file must be told about:
//  - a list box: its longest possible lines (a row in kRunTimeTexts; the check names a list box
//    that has none);
//  - a static the program fills at run time: its longest texts (a row in kRunTimeTexts).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "alarms/alarm_list_line.h"
#include "events/column_header.h"
#include "events/due_line.h"
#include "events/entry_rules.h"
#include "events/list_line.h"
#include "platform/core/dialog.h"
#include "platform/core/windows.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/win.h"
#include "recurring/reminder_lines.h"
#include "tests/resources/program_scripts.h"
#include "worklog/client_lines.h"
#include "worklog/log_list_build.h"
#include "worklog/log_listing.h"

namespace {

using Texts = std::vector<std::string>;

constexpr DateOrder kOrders[] = {DateOrder::DayMonthYear, DateOrder::YearMonthDay,
                                 DateOrder::MonthDayYear};

// The widest event the files can hold: every field at its widest, a full notice.
EventRecord WidestEvent() {
    EventRecord e;
    e.inUse = 1;
    e.day = 31;
    e.month = 12;
    e.year = 9999;
    e.early = 14;
    e.recordNumber = 99999;
    e.SetNotice(std::string(events::kNoticeWidth - 1, 'W'));
    return e;
}

// A log's widest lines: a log-on with a full task, its log-off a day later, and the total.
Texts WidestLogLines(worklog::LogListing::Kind kind) {
    using worklog::LogStamp;
    worklog::LogListing listing(kind);
    const std::string task(worklog::kTaskWidth - 1, 'W');
    const LogStamp on{CalDate{9998, 30, 12}, ClockTime{58, 23}, worklog::kLogOn};
    const LogStamp off{CalDate{9998, 31, 12}, ClockTime{59, 23}, worklog::kLogOff};
    Texts lines;
    for (const LogStamp& stamp : {on, off}) {
        if (auto line = listing.Add(stamp, stamp.kind == worklog::kLogOn ? task : "")) {
            lines.push_back(*line);
        }
    }
    const worklog::HoursMinutes most{99999, 59};
    lines.push_back(kind == worklog::LogListing::Kind::Work
                        ? worklog::WorkTotalLine(most, "99999.99")
                        : worklog::ComputerTotalLine(most));
    return lines;
}

Texts InEveryOrder(const std::function<std::string(DateOrder)>& text) {
    Texts out;
    for (const DateOrder order : kOrders) out.push_back(text(order));
    return out;
}

// The font the program gives a control when it opens its dialog.
enum class Font { AsTemplate, Fixed };

struct RunTimeText {
    const char* dialog;
    int control;
    Font font;
    std::function<Texts()> texts;  // a list box: its longest lines; a static: each text it shows
    int headerOf = 0;              // a list box's column header: the list box it stands over
};

const std::vector<RunTimeText>& RunTimeTexts() {
    static const std::vector<RunTimeText> rows = {
        // The event list, in edit, delete and old-event modes.
        {"DLG_LISTDATE", 302, Font::Fixed,
         [] {
             return InEveryOrder([](DateOrder o) {
                 return events::EventListLine(WidestEvent(), WidestEvent().recordNumber, o);
             });
         }},
        {"DLG_LISTDATE", 103, Font::Fixed, [] { return InEveryOrder(events::EventListHeader); },
         302},
        // The current and pending events, at start-up and from the calendar.
        {"DLG_MULTIDATES", 302, Font::Fixed,
         [] {
             return InEveryOrder([](DateOrder o) { return events::DueLine(WidestEvent(), o); });
         }},
        {"DLG_MULTIDATES", 103, Font::Fixed, [] { return InEveryOrder(events::DueListHeader); },
         302},
        // One event, to delete or move.
        {"DLG_SHOWDATE", 204, Font::AsTemplate,
         [] { return Texts{std::string(WidestEvent().Notice())}; }},
        {"DLG_SHOWDATE", 203, Font::AsTemplate,
         [] {
             return InEveryOrder(
                 [](DateOrder o) { return events::ShowDateText(WidestEvent(), o); });
         }},
        {"DLG_SHOWDATE", 202, Font::AsTemplate,
         [] { return Texts{events::ShowEarlyText(WidestEvent())}; }},
        {"DLG_SHOWDATE", 201, Font::AsTemplate,
         [] { return Texts{events::ShowRecordText(WidestEvent())}; }},
        // The event editor's category, and the priority dialog's.
        {"DLG_EDITDATE", 508, Font::AsTemplate,
         [] {
             Texts names;
             for (const auto& c : events::kCategories) names.emplace_back(c.name);
             return names;
         }},
        {"DLG_PRIORITY", 507, Font::AsTemplate,
         [] {
             Texts names;
             for (const auto& c : events::kCategories) names.emplace_back(c.name);
             return names;
         }},
        // The computer log, a work log, and the job chooser.
        {"DLG_LOGLIST", 302, Font::Fixed,
         [] { return WidestLogLines(worklog::LogListing::Kind::Computer); }},
        {"DLG_LOGLIST", 103, Font::Fixed,
         [] { return Texts{worklog::ListHeader(worklog::LogListing::Kind::Computer)}; }},
        {"DLG_JOBLOGLIST", 302, Font::Fixed,
         [] { return WidestLogLines(worklog::LogListing::Kind::Work); }},
        {"DLG_JOBLOGLIST", 103, Font::Fixed,
         [] { return Texts{worklog::ListHeader(worklog::LogListing::Kind::Work)}; }},
        {"DLG_LISTJOB", 302, Font::Fixed,
         [] {
             worklog::ClientRecord client;
             client.jobNumber = 9999999;
             client.name.Set(std::string(worklog::kNameWidth - 1, 'W'));
             client.description.Set(std::string(worklog::kDescriptionWidth - 1, 'W'));
             return Texts{worklog::ChooserLine(client)};
         }},
        // The chooser's first button as each mode labels it.
        {"DLG_LISTJOB", IDOK, Font::AsTemplate,
         [] {
             return Texts{"OK", "Delete", "Log on"};
         }},
        // The alarm list: a full notice at the latest time, on disk, inactive.
        {"DLG_LISTTIME", 302, Font::Fixed,
         [] {
             AlarmRecord alarm;
             alarm.inUse = 1;
             alarm.fired = 1;
             alarm.onDisk = 1;
             alarm.time = 23 * 60 + 59;
             alarm.SetNotice(std::string(alarms::kAlarmNoticeLength, 'W'));
             return Texts{alarms::AlarmListLine(alarm, false, ':'),
                          alarms::AlarmListLine(alarm, true, ':')};
         }},
        {"DLG_LISTTIME", 103, Font::Fixed, [] { return Texts{alarms::AlarmListHeading()}; }},
        // Ticklers and Weekly+ events: the longest weekday name and a full text.
        {"DLG_LISTTICKLER", 302, Font::Fixed,
         [] {
             TicklerRecord t;
             t.weekday = 3;  // Wednesday
             t.SetText(std::string(recurring::kTicklerTextWidth - 1, 'W'));
             return Texts{recurring::TicklerLine(t)};
         }},
        // Its buttons as each mode labels them.
        {"DLG_LISTTICKLER", IDOK, Font::AsTemplate,
         [] {
             return Texts{"Edit", "Delete"};
         }},
        {"DLG_LISTTICKLER", IDCANCEL, Font::AsTemplate,
         [] {
             return Texts{"Cancel", "Continue"};
         }},
        {"DLG_LISTWEEKLY", 302, Font::Fixed,
         [] {
             WeeklyRecord w;
             w.inUse = 1;
             w.weekday = 3;
             w.kind = 2;
             w.appearsEarly = 1;
             w.date = CalDate{9999, 31, 12};
             w.SetNotice(std::string(recurring::kWeeklyNoticeWidth - 1, 'W'));
             return InEveryOrder([&](DateOrder o) { return recurring::WeeklyListLine(w, o, '/'); });
         }},
        {"DLG_MULTIMONTHLY", 302, Font::Fixed,
         [] {
             WeeklyRecord w;
             w.inUse = 1;
             w.weekday = 3;
             w.SetNotice(std::string(recurring::kWeeklyNoticeWidth - 1, 'W'));
             return Texts{recurring::WeeklyTodayLine(w)};
         }},
    };
    return rows;
}

BOOL OpenOnly(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::string Describe(HWND control) {
    std::string description;
    SendMessage(control, WM_PLATFORM_DESCRIBE, 0, reinterpret_cast<LPARAM>(&description));
    return description.empty() ? platform::core::ClassNameOf(control) : description;
}

// "" when the control's text fits, else why not.
std::string Misfit(HWND control) {
    PlatformTextFit fit;
    if (!SendMessage(control, WM_PLATFORM_TEXTFIT, 0, reinterpret_cast<LPARAM>(&fit))) return {};
    if (fit.neededWidth <= fit.roomWidth && fit.neededHeight <= fit.roomHeight) return {};
    return "needs " + std::to_string(fit.neededWidth) + "x" + std::to_string(fit.neededHeight) +
           " pixels, has " + std::to_string(fit.roomWidth) + "x" + std::to_string(fit.roomHeight);
}

RECT InDialog(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT a{r.left, r.top};
    ScreenToClient(dialog, &a);
    return RECT{a.x, a.y, a.x + (r.right - r.left), a.y + (r.bottom - r.top)};
}

// The header must start where the lines start, in their font.
std::string HeaderMisplaced(HWND dialog, HWND header, HWND list) {
    if (SendMessage(header, WM_GETFONT, 0, 0) != SendMessage(list, WM_GETFONT, 0, 0))
        return "is not in its list's font";
    RECT line{};
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line));
    const int lines = InDialog(dialog, list).left + line.left;
    const int text = InDialog(dialog, header).left;
    if (std::abs(lines - text) > 2)
        return "starts at x " + std::to_string(text) + ", its list's lines at " +
               std::to_string(lines);
    return {};
}

class TextFits : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        for (auto& script : ProgramScripts()) {
            for (const auto& d : script.dialogs) dialogs.push_back(d);
            platform::resource::AddScript(std::move(script));
        }
    }
    void TearDown() override {
        platform::ResetForTests();
        platform::resource::ClearScripts();
    }

    // Fills the controls the program fills, as `rows` say, and measures every text.
    static void Check(const platform::resource::DialogTemplate& t,
                      std::vector<std::string>& failures) {
        HWND dialog = platform::core::CreateModelessDialog(t, nullptr, OpenOnly, 0, {});
        if (!dialog) {
            failures.push_back(t.name + ": the template does not open");
            return;
        }
        const auto report = [&](HWND c, const std::string& why) {
            failures.push_back(t.name + " control " + std::to_string(GetDlgCtrlID(c)) + " (" +
                               Describe(c) + "): " + why);
        };
        std::set<HWND> filled;
        for (const RunTimeText& row : RunTimeTexts()) {
            if (t.name != row.dialog) continue;
            HWND c = GetDlgItem(dialog, row.control);
            if (!c) {
                failures.push_back(t.name + ": no control " + std::to_string(row.control) +
                                   " for its row in the run-time texts of text_fits_test.cpp");
                continue;
            }
            filled.insert(c);
            if (row.font == Font::Fixed)
                SendMessage(c, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
            const bool list = platform::core::ClassNameOf(c) == "LISTBOX";
            for (const std::string& text : row.texts()) {
                if (list) {
                    SendMessage(c, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
                    continue;
                }
                if (row.headerOf) {
                    // The header as the program places it over its list.
                    HWND over = GetDlgItem(dialog, row.headerOf);
                    events::AlignColumnHeader(dialog, row.control, row.headerOf);
                    if (const std::string why = HeaderMisplaced(dialog, c, over); !why.empty())
                        report(c, "the header " + why);
                }
                SetWindowText(c, text.c_str());
                if (const std::string why = Misfit(c); !why.empty()) {
                    std::string quoted = "\"" + text + "\" ";
                    report(c, quoted.append(why));
                }
            }
            if (list) {
                if (const std::string why = Misfit(c); !why.empty())
                    report(c, "its longest line " + why);
            }
        }
        for (HWND c : platform::core::Children(dialog)) {
            if (filled.contains(c)) continue;
            if (platform::core::ClassNameOf(c) == "LISTBOX") {
                report(c,
                       "no longest line is stated: add a row for it to the run-time texts of "
                       "tests/resources/text_fits_test.cpp");
                continue;
            }
            if (const std::string why = Misfit(c); !why.empty()) report(c, why);
        }
        DestroyWindow(dialog);
    }

    std::vector<platform::resource::DialogTemplate> dialogs;
};

TEST_F(TextFits, EveryTextOfEveryDialogFitsItsControl) {
    ASSERT_FALSE(dialogs.empty()) << "no dialog templates found under VOG_SOURCE_DIR/resources";
    std::vector<std::string> failures;
    for (const auto& t : dialogs) Check(t, failures);
    std::set<std::string> names;
    for (const auto& t : dialogs) names.insert(t.name);
    for (const RunTimeText& row : RunTimeTexts()) {
        if (!names.contains(row.dialog))
            failures.push_back(std::string(row.dialog) + ": no such dialog for its run-time texts");
    }
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " texts do not fit:" << all;
}

}  // namespace
