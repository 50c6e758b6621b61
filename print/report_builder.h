// What a report's collector adds its lines through: the report builder holds the window that owns
// the report (the one told when memory runs out) and counts the report's entries, the lines that
// are not headings or blank lines.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/win.h"

namespace print {

class ReportBuilder {
  public:
    explicit ReportBuilder(HWND window) : owner(window) {}

    HWND Owner() const { return owner; }
    // Each adds its lines to the print line list; false, after telling the user, when the pool
    // has no room (collecting stops).
    bool Add(std::string_view line);
    bool Add(std::initializer_list<std::string_view> lines);
    bool AddEntry(std::string_view line);
    // Three blank lines, the heading centred and a blank line.
    bool AddSection(std::string_view heading);

    int Entries() const { return entries; }

  private:
    HWND owner;
    int entries = 0;
};

}  // namespace print
