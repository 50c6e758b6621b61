// Every keyword the program opens its help file at. The build checks that the help file has a
// topic for each, and the compiler that every keyword a dialog passes is one of these.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 24> kHelpKeywords{
    // The shell's dialogs.
    "Program display", "Set system date", "Caveat Emptor",
    // Events and the calendar.
    "Add Event", "Edit Event", "Delete Event", "Check date", "Show Event Calendar",
    // Ticklers and Weekly+ events.
    "Add Tickler", "Edit Tickler", "Add Weekly", "Edit Weekly", "Delete Weekly",
    // Alarms and the chime.
    "View Alarm", "Edit Alarm", "Add Alarm", "Delete Alarm", "Hour Chime",
    // Clients, tasks, rates and associated programs.
    "Create Work Log", "Edit Work Log", "Delete Work Log", "Switch Task", "Standard Rate",
    "Associated File"};

// Never defined: a keyword outside the table makes the compiler call it, which it cannot do in a
// constant expression, so the build stops there with this name in its message.
void KeywordIsNotInTheHelpKeywordTable();

// A keyword the program opens help at. It can be made only from a keyword of kHelpKeywords, and
// only at compile time, so no dialog can pass a keyword that the help file was not checked for.
class HelpKeyword {
  public:
    // Implicit, so that a dialog writes OpenHelp("Add Event", dialog).
    consteval HelpKeyword(const char* keyword)  // NOLINT(google-explicit-constructor)
        : text(keyword) {
        if (std::ranges::find(kHelpKeywords, std::string_view(keyword)) == kHelpKeywords.end())
            KeywordIsNotInTheHelpKeywordTable();
    }
    // Read as a string's c_str() is.
    constexpr const char* c_str() const { return text; }  // NOLINT(readability-identifier-naming)

  private:
    const char* text;
};
