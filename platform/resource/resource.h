// The program's resources, read from a script in our own small text format (see format.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resource {

struct ControlTemplate {
    int id = 0;
    std::string
        className;     // "CclBtn", "CclRadio", "CclCheck", "CclShade", "CclStatic", "EDIT", ...
    std::string text;  // Windows-1252
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t style = 0;           // WS_ and class styles; WS_CHILD | WS_VISIBLE are implied

    bool operator==(const ControlTemplate&) const = default;
};

// A control named in its dialog's template, so a script may say NOTICE for control 113.
struct ControlName {
    std::string name;
    int id = 0;

    bool operator==(const ControlName&) const = default;
};

struct DialogTemplate {
    std::string name;
    std::string className;  // "CclDlg" unless given
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t style = 0;
    int fontPoints = 0;  // 0: the system font
    std::string fontFace;
    std::vector<ControlTemplate> controls;
    std::vector<ControlName> controlNames;  // in the order of the controls

    bool operator==(const DialogTemplate&) const = default;
};

// The flag of an INSERT line as read: its text names the menu whose items stand in its place.
// FindMenu replaces it, so a menu looked up never holds one.
inline constexpr unsigned kMenuInsert = 0x80000000u;

struct MenuItemTemplate {
    std::string text;                     // "&File", "&Add Event\tF2"; empty for a separator
    unsigned id = 0;                      // command number; 0 for a popup or a separator
    unsigned flags = 0;                   // MF_GRAYED, MF_CHECKED, MF_HELP, MF_SEPARATOR, MF_POPUP
    std::vector<MenuItemTemplate> items;  // a popup's items

    bool operator==(const MenuItemTemplate&) const = default;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItemTemplate> items;

    bool operator==(const MenuTemplate&) const = default;
};

struct AccelTemplate {
    unsigned key = 0;  // a virtual key (FVIRTKEY set) or a character
    unsigned command = 0;
    unsigned flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT

    bool operator==(const AccelTemplate&) const = default;
};

// An INSERT line of an accelerator table as read: the entries of table `name` stand before entry
// `before`. FindAccelerators replaces them, so a table looked up never holds one.
struct AccelInsert {
    std::size_t before = 0;
    std::string name;

    bool operator==(const AccelInsert&) const = default;
};

struct AccelTableTemplate {
    std::string name;
    std::vector<AccelTemplate> entries;
    std::vector<AccelInsert> inserts;

    bool operator==(const AccelTableTemplate&) const = default;
};

// A picture: ICON (32x32, with transparency) or BITMAP (any size). Pixels are 0xAARRGGBB, row by
// row.
struct ImageTemplate {
    std::string name;  // "BIRTHDAY", or a number such as "1205"
    bool isIcon = false;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool operator==(const ImageTemplate&) const = default;
};

// A named command number: menus and accelerator tables of the same script may name it.
struct CommandTemplate {
    std::string name;
    unsigned command = 0;

    bool operator==(const CommandTemplate&) const = default;
};

struct CommandTableTemplate {
    std::string name;
    std::vector<CommandTemplate> commands;

    bool operator==(const CommandTableTemplate&) const = default;
};

struct Script {
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<AccelTableTemplate> accelerators;
    std::vector<ImageTemplate> images;
    std::vector<CommandTableTemplate> commands;
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Parses a whole script; on failure returns nullopt and fills `error`.
std::optional<Script> Parse(std::string_view text, ParseError* error);

// The scripts compiled into the program register themselves at start-up; lookups search them all,
// in the order registered, and read a resource's block at its first lookup (see format.md).
void RegisterScript(std::string_view name, std::string_view text);
const DialogTemplate* FindDialog(std::string_view name);
const MenuTemplate* FindMenu(std::string_view name);
const AccelTableTemplate* FindAccelerators(std::string_view name);
const ImageTemplate* FindImage(std::string_view name);
// The number of the control `control` (a name, regardless of case) in dialog `dialog`.
std::optional<int> FindControlId(std::string_view dialog, std::string_view control);
// The number of the command `name` (regardless of case) of any registered script's COMMANDS.
std::optional<unsigned> FindCommandNumber(std::string_view name);
// For tests: add a parsed script directly, and forget every registered one.
void AddScript(Script script);
void ClearScripts();

}  // namespace platform::resource
