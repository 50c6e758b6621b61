// Tables of the style names, key names and pixel colours of a resource script.
#include "platform/resource/names.h"

#include <array>

#include "platform/win.h"

namespace platform::resource::detail {

namespace {

// Turns the words and pixel characters of a resource script into numbers. Style and key names go
// through one linear search over constant arrays that pair a name with its value, and an unknown
// name comes back as an empty optional. Pixel characters skip the search: a 256-entry table, built
// at compile time from the palette, is indexed by the character's byte. The tables are constants
// and the functions keep no state, so calls need no particular order.
struct Named {
    std::string_view name;
    std::uint32_t value;
};

constexpr Named kStyles[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED},
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_MINIMIZE", WS_MINIMIZE},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_MAXIMIZE", WS_MAXIMIZE},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW},
    {"DS_ABSALIGN", DS_ABSALIGN},
    {"DS_SYSMODAL", DS_SYSMODAL},
    {"DS_LOCALEDIT", DS_LOCALEDIT},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_NOIDLEMSG", DS_NOIDLEMSG},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_ICON", SS_ICON},
    {"SS_NOPREFIX", SS_NOPREFIX},
    {"BSS_GROUP", BSS_GROUP},
    {"BSS_HDIP", BSS_HDIP},
    {"BSS_VDIP", BSS_VDIP},
    {"BSS_HBUMP", BSS_HBUMP},
    {"BSS_VBUMP", BSS_VBUMP},
    {"BSS_RGROUP", BSS_RGROUP},
    {"ES_LEFT", ES_LEFT},
    {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT},
    {"ES_UPPERCASE", ES_UPPERCASE},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_SORT", LBS_SORT},
    {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    {"LBS_HASSTRINGS", LBS_HASSTRINGS},
    {"LBS_STANDARD", LBS_STANDARD},
};

// Modifier keys are left out: they are flags of an entry (SHIFT, CONTROL, ALT), not keys.
constexpr Named kVirtualKeys[] = {
    {"BACK", VK_BACK},   {"TAB", VK_TAB},       {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
    {"SPACE", VK_SPACE}, {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},     {"END", VK_END},
    {"HOME", VK_HOME},   {"LEFT", VK_LEFT},     {"UP", VK_UP},         {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},   {"DELETE", VK_DELETE}, {"F1", VK_F1},         {"F2", VK_F2},
    {"F3", VK_F3},       {"F4", VK_F4},         {"F5", VK_F5},         {"F6", VK_F6},
    {"F7", VK_F7},       {"F8", VK_F8},         {"F9", VK_F9},         {"F10", VK_F10},
    {"F11", VK_F11},     {"F12", VK_F12},
};

// The standard 16-colour palette, as 0xRRGGBB, indexed by the pixel's hex digit.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// Fills the alpha byte. It keeps opaque black, 0xFF000000, distinct from kTransparent, which is 0.
constexpr std::uint32_t kOpaque = 0xFF000000;

// The defaults matter: a byte that MakePixelTable does not set stays invalid and is refused as a
// pixel.
struct PixelEntry {
    bool valid = false;
    std::uint32_t colour = 0;
};

// Every byte to its pixel, so a row is read with one table look-up a character.
constexpr std::array<PixelEntry, 256> MakePixelTable() {
    std::array<PixelEntry, 256> table{};
    constexpr std::size_t kDigits = 10;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const std::uint32_t colour = kOpaque | kPalette[i];
        if (i < kDigits) {
            table['0' + i] = {true, colour};
        } else {
            // Digits from 10 up become letters counted from the start of the alphabet: i = 10
            // gives 'a' and 'A', i = 15 gives 'f' and 'F'.
            table['a' + i - kDigits] = {true, colour};
            table['A' + i - kDigits] = {true, colour};
        }
    }
    table['.'] = {true, kTransparent};
    return table;
}
constexpr std::array<PixelEntry, 256> kPixels = MakePixelTable();

// Compares exactly, case included, and takes the first match. Some styles, such as WS_OVERLAPPED
// and SS_LEFT, have the value 0, so callers must test whether the optional holds a value, not
// whether the value is nonzero.
template <std::size_t N>
std::optional<std::uint32_t> Find(const Named (&table)[N], std::string_view name) {
    for (const Named& entry : table) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> StyleByName(std::string_view name) {
    return Find(kStyles, name);
}

std::optional<unsigned> VirtualKeyByName(std::string_view name) {
    constexpr std::string_view kPrefix = "VK_";
    // Strips the prefix once, since the table holds bare names: "VK_F2" is searched as "F2".
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    return Find(kVirtualKeys, name);
}

bool PixelColour(char c, std::uint32_t& colour) {
    // A plain char may be signed, so without the cast a byte of 0x80 or above could become a
    // negative index.
    const PixelEntry& entry = kPixels[static_cast<unsigned char>(c)];
    // Written for invalid characters too, as 0, which equals kTransparent; only the returned flag
    // tells the two apart.
    colour = entry.colour;
    return entry.valid;
}

}  // namespace platform::resource::detail
