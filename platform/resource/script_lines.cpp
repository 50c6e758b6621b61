// Lines and tokens of a resource script.
#include "platform/resource/script_lines.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/resource/quoted_string.h"
#include "platform/system/codepage.h"

namespace platform::resource::detail {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// '\n' is missing because LineReader has already cut the text there; '\r' counts as space, so CRLF
// scripts read the same.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// What each byte does in a line, looked up once per byte by the tokeniser.
enum class CharClass : unsigned char { Word, Space, Comment, Quote };

// `table{}` zero-fills, which makes every byte not set below a Word; Word must therefore stay the
// first enumerator. The spaces listed must match IsSpace, or ReadLineStart and Tokenize would
// split lines differently.
constexpr std::array<CharClass, 256> kCharClasses = [] {
    std::array<CharClass, 256> table{};
    for (const char c : {' ', '\t', '\r', '\v', '\f'})
        table[static_cast<unsigned char>(c)] = CharClass::Space;
    table[static_cast<unsigned char>('#')] = CharClass::Comment;
    table[static_cast<unsigned char>('"')] = CharClass::Quote;
    return table;
}();

CharClass ClassOf(char c) {
    // Without the cast, bytes from 0x80 up would be negative indexes where char is signed.
    return kCharClasses[static_cast<unsigned char>(c)];
}

// Decodes one UTF-8 sequence at `pos`; nullopt when it is malformed.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
    // `pos` must be inside `s`. It moves past the sequence on success and stays put on failure.
    const auto lead = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte's high bits give the number of bytes to follow, and its low bits start the
    // code point. Stray continuation bytes (0x80 to 0xBF) and 0xF8 upwards match no pattern and
    // are refused.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // The last byte needed is at pos + extra, so a sequence cut off by the end of the text fails
    // before it is read.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds six bits. For E4 B8 AD: 0x4, then 0x138, then 0x4E2D.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Indexed by `extra`; refuses code points written in more bytes than they need. C1 81 decodes
    // to 0x41, below 0x80, and fails. Surrogates and values past 0x10FFFF fail too.
    constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// "U+4E2D": at least four hex digits.
std::string CodePointName(char32_t cp) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    constexpr int kMinDigits = 4;
    std::string hex;
    // Digits come lowest first and are put in front. 0xE9 gives 9, E and two padding zeros,
    // "U+00E9"; 0x1F600 runs to five digits.
    for (int shown = 0; cp != 0 || shown < kMinDigits; ++shown, cp >>= 4) {
        hex.insert(hex.begin(), kDigits[cp & 0xFu]);
    }
    return "U+" + hex;
}

// Reads a quoted string starting at the opening quote; leaves `pos` after the closing quote. The
// text is then converted from UTF-8 to Windows-1252.
std::string ReadString(std::string_view line, std::size_t& pos, int number) {
    // Unquote moves `pos` along the line; `at` below is a separate index into the unquoted text.
    const Unquoted quoted = Unquote(line, pos);
    if (quoted.fault == QuoteFault::UnknownEscape) {
        throw SyntaxError{number,
                          QuoteFaultMessage(quoted) + R"( in a string (use \" \\ \r \n \t))"};
    }
    if (quoted.fault == QuoteFault::Unterminated)
        throw SyntaxError{number, QuoteFaultMessage(quoted) + " (a string ends on its own line)"};
    const std::string_view text = quoted.text;
    // Most strings are plain ASCII, which is the same in Windows-1252.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto cp = DecodeUtf8(text, at);
        if (!cp) throw SyntaxError{number, "a string holds bytes that are not valid UTF-8"};
        const auto byte = codepage::FromCodePoint(*cp);
        if (!byte) {
            throw SyntaxError{
                number, "character " + CodePointName(*cp) + " in a string is not in Windows-1252"};
        }
        // One byte for each code point: é, C3 A9 in UTF-8, becomes the single byte E9.
        out += *byte;
    }
    return out;
}

}  // namespace

// Replaces the contents of `tokens`. Words end at a space, a quote or '#', so AB"c" gives two
// tokens and AB#c gives one. A '#' inside quotes is text, since ReadString consumes the whole
// string. Throws SyntaxError on a bad string.
void Tokenize(std::string_view line, int number, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        const CharClass kind = ClassOf(line[pos]);
        if (kind == CharClass::Space) {
            ++pos;
        } else if (kind == CharClass::Comment) {
            break;
        } else if (kind == CharClass::Quote) {
            tokens.push_back({true, ReadString(line, pos, number)});
        } else {
            // The byte at `start` is known to be a Word, so the scan moves at least one byte and
            // the outer loop cannot stall.
            const std::size_t start = pos;
            while (pos < line.size() && ClassOf(line[pos]) == CharClass::Word) ++pos;
            tokens.push_back({false, std::string(line.substr(start, pos - start))});
        }
    }
}

std::vector<Token> Tokenize(std::string_view line, int number) {
    std::vector<Token> tokens;
    Tokenize(line, number, tokens);
    return tokens;
}

// Finds the first word without building tokens or checking strings, so a bad string further along
// does not throw here. `word` is a view into `line` and lasts only as long as its text.
LineStart ReadLineStart(std::string_view line) {
    LineStart start;
    std::size_t pos = 0;
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    if (pos == line.size() || line[pos] == '#') return start;
    start.blank = false;
    // A line that starts with a string is not blank, but its word stays empty.
    if (line[pos] == '"') return start;
    const std::size_t begin = pos;
    while (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '"' && line[pos] != '#') ++pos;
    start.word = line.substr(begin, pos - begin);
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    // A trailing comment does not count: "END # done" is alone, "END x" is not.
    start.alone = pos == line.size() || line[pos] == '#';
    return start;
}

// Only a view is kept, so the text must outlive the reader. A leading byte order mark would
// otherwise become part of the first word.
LineReader::LineReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kUtf8Bom)) text_.remove_prefix(kUtf8Bom.size());
}

// Skips lines without tokens but still counts them, so line.number matches the script. A final
// '\n' adds no extra line.
bool LineReader::Next(Line& line) {
    while (pos_ < text_.size()) {
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        const std::string_view raw = text_.substr(pos_, stop - pos_);
        // Position and number advance before Tokenize, which may throw; a later call then starts
        // at the following line.
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++number_;
        // Into the caller's line, whose token vector keeps its room from one line to the next.
        Tokenize(raw, number_, line.tokens);
        if (line.tokens.empty()) continue;
        line.number = number_;
        return true;
    }
    return false;
}

}  // namespace platform::resource::detail
