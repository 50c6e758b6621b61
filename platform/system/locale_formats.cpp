// Reading the C library's date and time formats as the regional keys they imply.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/system/codepage.h"
#include "platform/system/locale_intl.h"

namespace platform::system::intl {
namespace {

// Turns date and time formats and a currency string into key and value pairs appended to a Values
// list. Expand first replaces the shorthand letters, then Split cuts the format into conversions,
// each with the literal text before it. AddDateKeys and AddTimeKeys read order, separators and
// pictures from those pieces. The pairs are appended through AddValue, which drops empty or
// unconvertible text, so a key can be missing from the result.
enum class Part { Day, Month, Year, Hour24, Hour12, Minute, Other };

struct Conversion {
    Part part = Part::Other;
    // Views string literals, so it stays valid when pieces are copied or moved; empty for the time
    // parts.
    std::string_view picture;  // how a short-date picture writes it
};

// Letters after "%" and how they read; flags (-, _, 0, ^, #) and the E and O modifiers are
// skipped before the letter.
Conversion Classify(char letter, bool noPadding) {
    switch (letter) {
        case 'd':
            return {Part::Day, noPadding ? "d" : "dd"};
        case 'e':
            return {Part::Day, "d"};
        case 'm':
            return {Part::Month, noPadding ? "M" : "MM"};
        case 'b':
        case 'h':
            return {Part::Month, "MMM"};
        case 'B':
            return {Part::Month, "MMMM"};
        case 'y':
            return {Part::Year, "yy"};
        case 'Y':
        case 'G':
            return {Part::Year, "yyyy"};
        case 'H':
        case 'k':
            return {Part::Hour24, {}};
        case 'I':
        case 'l':
            return {Part::Hour12, {}};
        case 'M':
            return {Part::Minute, {}};
        default:
            // Weekdays, seconds and other letters become Part::Other, which makes AddDateKeys
            // reject the format.
            return {};
    }
}

// The short forms the C library defines in terms of others.
std::string Expand(std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out.push_back(format[i]);
            continue;
        }
        // Taking the letter here consumes both characters, so in "%%D" the D stays plain text and
        // is not expanded.
        const char letter = format[++i];
        switch (letter) {
            case 'D':
                out += "%m/%d/%y";
                break;
            case 'F':
                out += "%Y-%m-%d";
                break;
            case 'T':
                out += "%H:%M:%S";
                break;
            case 'R':
                out += "%H:%M";
                break;
            case 'r':
                out += "%I:%M:%S %p";
                break;
            default:
                out += '%', out += letter;
                break;
        }
    }
    return out;
}

// A format as a list of conversions with the literal text that follows each one.
struct Piece {
    Conversion conversion;
    // Text between the previous conversion, or the start, and this one. "%d.%m.%Y" gives "", "."
    // and "."; text after the last conversion goes to `trailing`.
    std::string literalBefore;
};

std::vector<Piece> Split(std::string_view format, std::string& trailing) {
    constexpr std::string_view kFlags = "-_0^#EO";
    std::vector<Piece> pieces;
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal.push_back(format[i]);
            continue;
        }
        bool noPadding = false;
        std::size_t j = i + 1;
        while (j < format.size() && kFlags.find(format[j]) != std::string_view::npos) {
            noPadding = noPadding || format[j] == '-';
            ++j;
        }
        // The format ended inside a conversion: the unfinished part is dropped and the literal
        // before it still becomes `trailing`.
        if (j == format.size()) break;
        if (format[j] == '%') {
            literal.push_back('%');
        } else {
            pieces.push_back({Classify(format[j], noPadding), std::move(literal)});
            // A moved-from string has an unspecified value, so it is cleared before the next
            // literal is collected.
            literal.clear();
        }
        i = j;
    }
    trailing = std::move(literal);
    return pieces;
}

}  // namespace

void AddValue(Values& out, std::string_view key, std::string_view utf8) {
    if (utf8.empty()) return;
    // Text that Windows-1252 cannot hold leaves the key out; a separator of U+202F, for example,
    // adds nothing.
    if (auto text = codepage::FromUtf8(utf8)) out.emplace_back(std::string(key), std::move(*text));
}

void AddDateKeys(std::string_view dateFormat, Values& out) {
    std::string trailing;
    const std::vector<Piece> pieces = Split(Expand(dateFormat), trailing);
    // This and the checks below run before the first AddValue, so a rejected format leaves `out`
    // unchanged.
    if (pieces.size() != 3) return;
    std::string order;
    for (const Piece& piece : pieces) {
        switch (piece.conversion.part) {
            case Part::Day:
                order += 'd';
                break;
            case Part::Month:
                order += 'm';
                break;
            case Part::Year:
                order += 'y';
                break;
            default:
                return;
        }
    }
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != "dmy") return;  // each of day, month and year once
    // The remaining orders, such as year, day, month, get no iDate but still get the separator and
    // the picture.
    if (order == "mdy") AddValue(out, "iDate", "0");
    if (order == "dmy") AddValue(out, "iDate", "1");
    if (order == "ymd") AddValue(out, "iDate", "2");
    // Only the separator between the first two parts is reported, even if the second one differs.
    AddValue(out, "sDate", pieces[1].literalBefore);
    std::string picture;
    for (const Piece& piece : pieces)
        picture += piece.literalBefore + std::string(piece.conversion.picture);
    // "%D" expands to "%m/%d/%y" and ends as the picture "MM/dd/yy", with iDate 0 and sDate "/".
    AddValue(out, "sShortDate", picture + trailing);
}

void AddTimeKeys(std::string_view timeFormat, Values& out) {
    std::string trailing;
    const std::vector<Piece> pieces = Split(Expand(timeFormat), trailing);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Part part = pieces[i].conversion.part;
        if (part != Part::Hour24 && part != Part::Hour12) continue;
        AddValue(out, "iTime", part == Part::Hour24 ? "1" : "0");
        // The separator counts only when minutes directly follow the hour. "%T" gives iTime 1 and
        // sTime ":".
        if (i + 1 < pieces.size() && pieces[i + 1].conversion.part == Part::Minute) {
            AddValue(out, "sTime", pieces[i + 1].literalBefore);
        }
        // The first hour decides; later conversions are not looked at.
        return;
    }
}

void AddCurrencyKey(std::string_view currencyString, Values& out) {
    // "-" before the amount, "+" after it, "." in place of the decimal point.
    if (currencyString.empty()) return;
    // At most one position mark is removed: "-$" becomes "$", and a lone "-" becomes empty, which
    // AddValue drops.
    if (currencyString.front() == '-' || currencyString.front() == '+' ||
        currencyString.front() == '.') {
        currencyString.remove_prefix(1);
    }
    AddValue(out, "sCurrency", currencyString);
}

}  // namespace platform::system::intl
