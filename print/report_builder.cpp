/*
 * Passes report lines to the print line list under one owner window, stopping at the first that
 * cannot be stored. AddEntry alone moves the count that tells an empty report from a filled one.
 */
#include "print/report_builder.h"

#include <algorithm>

#include "print/print_lines.h"
#include "print/report_lines.h"

namespace print {

namespace {

constexpr int kSectionGap = 3;  // blank lines before a section

}  // namespace

bool ReportBuilder::Add(std::string_view line) {
    return AddPrintLine(owner, line);
}

bool ReportBuilder::Add(std::initializer_list<std::string_view> lines) {
    return std::ranges::all_of(lines, [&](std::string_view line) { return Add(line); });
}

bool ReportBuilder::AddEntry(std::string_view line) {
    if (!Add(line)) return false;
    // Counted after the line is stored, so a refused line is no entry.
    ++entries;
    return true;
}

bool ReportBuilder::AddSection(std::string_view heading) {
    for (int i = 0; i < kSectionGap; ++i) {
        if (!Add(kBlankLine)) return false;
    }
    return Add({SectionHeading(heading), kBlankLine});
}

}  // namespace print
