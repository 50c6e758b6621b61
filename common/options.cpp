// The options in memory and their stored form in vog.ini, section "vog". Every value is text;
// every read sees at most 29 characters of it.
#include "common/options.h"

#include "common/options_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "calendar/amount_text.h"
#include "calendar/date_types.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "support/custom_controls.h"

namespace {

// Holds the program's options in one Options object and moves them to and from vog.ini as text.
// ReadOptions and SaveOptions cover the general settings; the chimes, the standard price and the
// last client number have functions of their own and can be stored separately. FlagKey rows
// describe the two-valued settings, so that ReadFlag and SaveFlag serve them all. The savers write
// what the object holds at that moment, so a change goes into Opt() first; the last client number
// is instead passed in and returned directly.
constexpr char kSettingsFile[] = "vog.ini";
constexpr char kSection[] = "vog";
using shared_texts::kCaption;
// Counts the terminating null. The longest text formed for Weekend, all seven days at three
// characters each, is 21 and fits.
constexpr DWORD kReadBufferSize = 30;

constexpr char kYes[] = "Yes";
constexpr char kNo[] = "No";
constexpr char kBetcha[] = "YouBetcha";
constexpr char kNoWhy[] = "NoWhy";

// How a two-valued key's text is read.
enum class ReadRule {
    OnWhenExactlyOn,    // exactly the "on" text gives 1, anything else 0
    OnWhenOnOrYes,      // exactly the "on" text or exactly "Yes" gives 1
    OffWhenExactlyOff,  // exactly the "off" text gives 0, anything else 1
};

// One row for each two-valued key. The pointer to member names the Options field the key belongs
// to, and the rule applies to reading only; saving writes onText for a non-zero field and offText
// for 0.
struct FlagKey {
    const char* key;
    WORD Options::*member;
    const char* onText;
    const char* offText;
    ReadRule rule;
    const char* failure;
};

// Comparison is exact and case-sensitive, so only "NoNotice" switches this off; "nonotice" reads
// as 1.
constexpr FlagKey kNotice{"Notice",
                          &Options::notice,
                          "HasNotice",
                          "NoNotice",
                          ReadRule::OffWhenExactlyOff,
                          "Problems Saving Event Data"};
constexpr FlagKey kSortByDate{"SortByDate", &Options::sortByDate,      kYes,
                              kNo,          ReadRule::OnWhenExactlyOn, "Problems Saving Sort Data"};
constexpr FlagKey kSearch{"Search", &Options::search,          kYes,
                          kNo,      ReadRule::OnWhenExactlyOn, "Problems Saving Search Data"};
// A "Yes" in the file is accepted here too, but the next save writes it as "YouBetcha".
constexpr FlagKey kComputerLog{
    "ComputerLog", &Options::computerLog,   kBetcha,
    kNoWhy,        ReadRule::OnWhenOnOrYes, "Problems Saving Computer Log Data "};
constexpr FlagKey kAutoComputerLogoff{
    "AutoComputerLogoff",    &Options::autoComputerLogoff,        kBetcha, kNoWhy,
    ReadRule::OnWhenOnOrYes, "Problems Saving Auto-Computer Data"};
constexpr FlagKey kAutoClientLogoff{
    "AutoClientLogoff",      &Options::autoClientLogoff, kBetcha, kNoWhy,
    ReadRule::OnWhenOnOrYes, "Problems Saving Task Data"};
constexpr FlagKey kAskForMonth{
    "AskForMonth", &Options::askForMonth,     kYes,
    kNo,           ReadRule::OnWhenExactlyOn, "Problems Saving Month Display Data"};
constexpr FlagKey kAskForPrint{
    "AskForPrint", &Options::askForPrint,     kYes,
    kNo,           ReadRule::OnWhenExactlyOn, "Problems Saving Print Request Data"};
constexpr FlagKey kSaveEventOrder{
    "SaveEventOrder",          &Options::saveEventOrder,          kYes, kNo,
    ReadRule::OnWhenExactlyOn, "Problems Saving Event Order Data"};

// Set in vog.ini by hand and never written: no dialog or menu shows it.
constexpr FlagKey kLogOffWhenLocked{
    "LogOffWhenLocked", &Options::logOffWhenLocked, kBetcha, kNoWhy, ReadRule::OnWhenOnOrYes, ""};

constexpr char kDisplayKey[] = "Display";
constexpr char kCheckThenQuit[] = "CheckThenQuit";
constexpr char kMinimized[] = "Minimized";
constexpr char kStandard[] = "Standard";
constexpr char kDisplayFailure[] = "Problems Saving Options Data";

constexpr char kTaskKey[] = "Task";
constexpr char kVogText[] = "Vog";
constexpr char kJobText[] = "Job";
constexpr char kTaskFailure[] = "Problems Saving Task Data";

constexpr char kWeekendKey[] = "Weekend";
constexpr char kWeekendFailure[] = "Problems Saving Weekend Data";
// Day codes, Sunday first; each is written followed by one blank.
constexpr std::string_view kDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

constexpr char kStandardPriceKey[] = "StandardPrice";
constexpr char kStandardPriceFailure[] = "Problems Price Data";

constexpr char kLastClientKey[] = "LastClientNumber";
constexpr char kLastClientFailure[] = "Problems Saving Client Logoff Data";

constexpr char kToneKey[] = "Tone";
// The position of a digit is its index in Options::tone; ParseToneText and ToneText both rely on
// this order.
constexpr char kToneDigits[4] = {'1', '2', '3', '4'};  // quarter past ... full hour
constexpr char kToneFailure[] = "Problems Saving Tone Data";
constexpr char kBringToTopKey[] = "BringToTop";
constexpr char kBringToTopFailure[] = "Problems Saving Top Data";

Options& Current() {
    static Options options;
    return options;
}

std::string ReadKey(const char* key, const char* missing = "") {
    char buffer[kReadBufferSize] = {};
    // The file name has no path, so Windows looks for it in the Windows directory. A value longer
    // than the buffer is cut, not refused.
    GetPrivateProfileString(kSection, key, missing, buffer, kReadBufferSize, kSettingsFile);
    return buffer;
}

// Writes one key; on failure shows its message when there is an owner. 1 when written.
int WriteKey(HWND owner, const char* key, const char* value, const char* failure) {
    if (WritePrivateProfileString(kSection, key, value, kSettingsFile)) return 1;
    // A null owner makes the save silent; the failure then shows only in the result.
    if (owner) CCLMessageBox(owner, failure, kCaption, MB_OK | MB_ICONINFORMATION);
    return 0;
}

void ReadFlag(const FlagKey& flag) {
    const std::string value = ReadKey(flag.key);
    WORD on = 0;
    switch (flag.rule) {
        case ReadRule::OnWhenExactlyOn:
            on = value == flag.onText;
            break;
        case ReadRule::OnWhenOnOrYes:
            on = value == flag.onText || value == kYes;
            break;
        case ReadRule::OffWhenExactlyOff:
            on = value != flag.offText;
            break;
    }
    Current().*flag.member = on;
}

int SaveFlag(HWND owner, const FlagKey& flag) {
    const bool on = Current().*flag.member != 0;
    return WriteKey(owner, flag.key, on ? flag.onText : flag.offText, flag.failure);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

Options& Opt() {
    return Current();
}

void ResetOptions() {
    // Changes memory only; vog.ini keeps its values until something is saved.
    Current() = Options{};
}

// ---- Parsing and forming the texts of Weekend and Tone --------------------------------------

std::array<WORD, 7> ParseWeekendText(std::string_view text) {
    std::array<WORD, 7> days{};
    std::string upper(text);
    for (char& c : upper) c = Upper(c);
    std::size_t i = 0;
    while (i < upper.size() && upper[i] == ' ') ++i;
    while (i < upper.size()) {
        const char first = upper[i++];
        // Blanks, commas and any other character that cannot begin a day code are skipped one at a
        // time. In "SA, SU" the first pair sets entry 6, the comma and the blank are passed over,
        // and the second pair sets entry 0.
        if (first != 'F' && first != 'M' && first != 'S' && first != 'T' && first != 'W') continue;
        if (i >= upper.size()) break;
        // The second letter is used up even when the pair names no day. "MSU" reads as the unknown
        // pair "MS" and a skipped "U", so Sunday is not set.
        const char second = upper[i++];
        for (std::size_t day = 0; day < days.size(); ++day) {
            if (kDayCodes[day][0] == first && kDayCodes[day][1] == second) days[day] = 1;
        }
    }
    return days;
}

// Sunday and Saturday give "SU SA ", in array order and with the closing blank; ParseWeekendText
// turns it back into the same days. No day set gives an empty text.
std::string WeekendText(const std::array<WORD, 7>& days) {
    std::string text;
    for (std::size_t day = 0; day < days.size(); ++day) {
        if (days[day]) {
            text += kDayCodes[day];
            text += ' ';
        }
    }
    return text;
}

std::array<WORD, 4> ParseToneText(std::string_view text) {
    std::array<WORD, 4> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Only the presence of the digit counts, not its place or what surrounds it: "41" and
        // "1,4" both give {1, 0, 0, 1}.
        points[i] = text.find(kToneDigits[i]) != std::string_view::npos;
    }
    return points;
}

// The points {1, 0, 0, 1} give "14", which ParseToneText reads back unchanged.
std::string ToneText(const std::array<WORD, 4>& points) {
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i]) text += kToneDigits[i];
    }
    return text;
}

long ParseLastClientText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::int64_t value = 0;
    // Parsing stops at the first character that is not a digit, so "17 x" gives 17. A leading plus
    // sign is not accepted and ends in 0.
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // No digits, zero, a negative number and one too large all come back as 0. The value is read
    // into 64 bits so that 2147483648, one above the limit, can still be recognised and refused;
    // long has only 32 bits on Windows.
    if (result.ec != std::errc{} || value <= 0 || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<long>(value);
}

// ---- Reading and saving ------------------------------------------------------------------------

void ReadOptions() {
    const records::WaitCursor wait;
    Options& o = Current();
    const std::string display = ReadKey(kDisplayKey);
    if (display == kCheckThenQuit) {
        o.displayMode = kDisplayCheckThenQuit;
    } else if (display == kMinimized) {
        o.displayMode = kDisplayMinimized;
    } else {
        // Any text other than the two above lands here, "Standard" included, so an unknown value
        // falls back to the normal display.
        o.displayMode = kDisplayNormal;
    }
    ReadFlag(kNotice);
    ReadFlag(kAskForMonth);
    ReadFlag(kAskForPrint);
    ReadFlag(kSaveEventOrder);
    // Only the exact text "Job" selects the Job menu; everything else gives the Vog menu.
    o.currentMenu = ReadKey(kTaskKey) == kJobText ? kJobMenu : kVogMenu;
    ReadFlag(kComputerLog);
    ReadFlag(kAutoClientLogoff);
    ReadFlag(kAutoComputerLogoff);
    ReadFlag(kSearch);
    ReadFlag(kSortByDate);
    o.weekend = ParseWeekendText(ReadKey(kWeekendKey));
    ReadFlag(kLogOffWhenLocked);
}

int SaveOptions(HWND owner) {
    const records::WaitCursor wait;
    const Options& o = Current();
    const char* display = o.displayMode == kDisplayCheckThenQuit ? kCheckThenQuit
                          : o.displayMode == kDisplayMinimized   ? kMinimized
                                                                 : kStandard;
    // Combined with &= and not &&, so every key is still written after one has failed, and each
    // failure shows its own message. The result is 1 only when all writes succeeded.
    int ok = 1;
    ok &= WriteKey(owner, kDisplayKey, display, kDisplayFailure);
    ok &= SaveFlag(owner, kNotice);
    ok &= SaveFlag(owner, kSortByDate);
    ok &= SaveFlag(owner, kSearch);
    ok &= WriteKey(owner, kTaskKey, o.currentMenu == kJobMenu ? kJobText : kVogText, kTaskFailure);
    ok &= SaveFlag(owner, kComputerLog);
    ok &= SaveFlag(owner, kAutoComputerLogoff);
    ok &= SaveFlag(owner, kAutoClientLogoff);
    ok &= SaveFlag(owner, kAskForMonth);
    ok &= SaveFlag(owner, kAskForPrint);
    ok &= SaveFlag(owner, kSaveEventOrder);
    // The temporary string lives until the whole statement ends, so its c_str() stays valid during
    // the write.
    ok &= WriteKey(owner, kWeekendKey, WeekendText(o.weekend).c_str(), kWeekendFailure);
    return ok;
}

// Kept apart from ReadOptions, which leaves tone and bringToTop as they are.
void ReadChimeOptions() {
    Options& o = Current();
    o.tone = ParseToneText(ReadKey(kToneKey));
    // Unlike the FlagKey settings this ignores case, so "yes" and "YES" also give 1.
    o.bringToTop = SameIgnoringCase(ReadKey(kBringToTopKey), kYes) ? 1 : 0;
}

int SaveChimeOptions(HWND owner) {
    const Options& o = Current();
    int ok = WriteKey(owner, kToneKey, ToneText(o.tone).c_str(), kToneFailure);
    ok &= WriteKey(owner, kBringToTopKey, o.bringToTop ? kYes : kNo, kBringToTopFailure);
    return ok;
}

// The price is kept as text and not checked here to be an amount.
void ReadStandardRate() {
    // The zero amount stands in for a missing key only; a key present with an empty value leaves
    // the rate in memory as it is.
    std::string value = ReadKey(kStandardPriceKey, ZeroAmountText().c_str());
    if (!value.empty()) Current().standardPrice = std::move(value);
}

int SaveStandardRate(HWND owner) {
    return WriteKey(owner, kStandardPriceKey, Current().standardPrice.c_str(),
                    kStandardPriceFailure);
}

int SaveLastClient(HWND owner, long jobNumber) {
    // A number of 0 or below is stored as "0", which ReadLastClientNumber returns as 0, the same
    // result as for an unusable text.
    const std::string value = std::to_string(jobNumber > 0 ? jobNumber : 0);
    return WriteKey(owner, kLastClientKey, value.c_str(), kLastClientFailure);
}

// Gives the raw text of a key in section "vog" without touching the options in memory.
std::string ReadOptionText(const char* key) {
    return ReadKey(key);
}

long ReadLastClientNumber() {
    return ParseLastClientText(ReadKey(kLastClientKey));
}

// Sets only the fields named below and writes nothing; the other options keep the values they
// have.
void SetFirstStartOptions() {
    Options& o = Current();
    o.notice = 1;
    o.displayMode = kDisplayNormal;
    o.search = 1;
    o.askForMonth = 1;
    // Cleared first, so that no day set earlier stays on beside Sunday and Saturday.
    o.weekend = {};
    o.weekend[kSunday] = 1;
    o.weekend[kSaturday] = 1;
}
