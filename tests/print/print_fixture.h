// Runs the real program headless with a PDF printer in win.ini, and reads the printed PDF back as
// text with pdftotext, columns exact (the printer font's advance is the -fixed width).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/event_file.h"
#include "platform/win.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace print_test {

namespace fs = std::filesystem;

inline bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The printer font's advance and line pitch in points, as the program's printer has them.
struct PrinterGrid {
    double column = 0;
    double line = 0;
};
inline PrinterGrid Grid() {
    const fs::path probe = fs::temp_directory_path() / "vog-print-probe.pdf";
    HDC dc = CreateDC("pdf", "Probe", probe.c_str(), nullptr);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    const double dpi = GetDeviceCaps(dc, LOGPIXELSX);
    DeleteDC(dc);
    return {tm.tmAveCharWidth * 72.0 / dpi, (tm.tmHeight + tm.tmExternalLeading) * 72.0 / dpi};
}

// A PDF's text page by page, each line exactly as printed (trailing blanks dropped), placed by
// its words' positions: column = (x - margin) / advance, line = (y - margin) / line pitch.
struct PdfText {
    std::vector<std::vector<std::string>> pages;

    std::vector<std::string> Lines() const {
        std::vector<std::string> all;
        for (const auto& page : pages) all.insert(all.end(), page.begin(), page.end());
        return all;
    }
};

inline std::string Attribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(name + "=\"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 2;
    return tag.substr(from, tag.find('"', from) - from);
}

inline std::string Unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string_view(entity).size(), plain);
        }
    }
    return text;
}

inline PdfText ReadPdf(const fs::path& pdf) {
    constexpr double kMarginPoints = 36.0;  // half an inch
    const PrinterGrid grid = Grid();
    const fs::path html = pdf.string() + ".html";
    const std::string command =
        "pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "' 2>/dev/null";
    PdfText text;
    if (std::system(command.c_str()) != 0) return text;
    const std::string all = scenario::ReadText(html);
    for (std::size_t at = all.find('<'); at != std::string::npos; at = all.find('<', at + 1)) {
        const std::size_t close = all.find('>', at);
        const std::string tag = all.substr(at, close - at + 1);
        if (tag.starts_with("<page ")) {
            text.pages.emplace_back();
        } else if (tag.starts_with("<word ") && !text.pages.empty()) {
            const std::size_t end = all.find("</word>", close);
            const std::string word = Unescape(all.substr(close + 1, end - close - 1));
            const auto line = static_cast<std::size_t>(
                std::lround((std::stod(Attribute(tag, "yMin")) - kMarginPoints) / grid.line));
            const auto column = static_cast<std::size_t>(
                std::lround((std::stod(Attribute(tag, "xMin")) - kMarginPoints) / grid.column));
            auto& page = text.pages.back();
            if (page.size() <= line) page.resize(line + 1);
            std::string& l = page[line];
            if (l.size() < column) l.resize(column, ' ');
            l.replace(column, std::min(word.size(), l.size() - column), word);
        }
    }
    return text;
}

class PrintScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-print");
        pdf = dir / "report.pdf";
        Settings("");
        Printer(
            "device=Office,"
            "pdf," +
            pdf.string());
        scenario::WriteEventFile(dir / "vog.d8a", {});
        scenario::WriteEventFile(dir / "vog.sav", {});
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // vog.ini: a quiet start unless `body` sets Notice itself.
    void Settings(const std::string& body) const {
        const bool setsNotice = body.find("Notice=") != std::string::npos;
        std::ofstream(dir / "vog.ini") << "[vog]\n"
                                       << (setsNotice ? "" : "Notice=NoNotice\n") << body;
    }
    // win.ini: the printer line and regional keys.
    void Printer(const std::string& deviceLine, const std::string& intl = "") {
        winIniWindows = deviceLine;
        std::ofstream(dir / "win.ini") << "[windows]\n" << deviceLine << "\n[intl]\n" << intl;
    }
    void Regional(const std::string& intl) { Printer(winIniWindows, intl); }

    scenario::Transcript Run(const std::string& script, const std::string& environment = "",
                             const std::string& clock = "2026-12-22 09:00") const {
        return scenario::RunProgram(VOG_PROGRAM, dir, clock, script, "", {}, environment);
    }
    // A locale directory with en_US (Letter paper), or empty when localedef cannot make one.
    std::string LetterEnvironment() const {
        const fs::path locales = dir / "locales";
        fs::create_directories(locales);
        const std::string make = "localedef -i en_US -f UTF-8 '" +
                                 (locales / "en_US.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return {};
        return "LC_ALL= LOCPATH='" + locales.string() + "' LC_PAPER=en_US.UTF-8";
    }

    fs::path dir;
    fs::path pdf;
    std::string winIniWindows;
};

}  // namespace print_test
