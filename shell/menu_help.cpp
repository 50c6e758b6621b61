/*
 * Maps a menu command number to a fixed one-line description by a linear search over a table built
 * at compile time. Nothing here keeps changing state or touches a window. The results point to
 * string literals, so a caller may hold on to one for as long as it likes and must not free it. A
 * number without an entry gives a null pointer, which the caller has to test for.
 */
#include "shell/menu_help.h"

#include <algorithm>
#include <array>

namespace {

// The text is a plain pointer to a literal, which lets the whole table be constexpr and leaves no
// entry owning memory.
struct MenuHelpEntry {
    WORD command;
    const char* text;
};

// The size is deduced from the list, so an entry can be added without changing a count. The
// numbers have gaps (3, 6 and 10 are absent), so a command cannot serve as an index. The search
// does not need sorted entries, but a repeated number would hide its later text, since the first
// match wins.
constexpr std::array kMenuHelp{
    MenuHelpEntry{1, "Add New Event To Disk"},
    MenuHelpEntry{2, "Delete Event From Disk"},
    MenuHelpEntry{4, "Edit Event"},
    MenuHelpEntry{5, "Display 'About' Dialog"},
    MenuHelpEntry{7, "Check Today For Events, Ticklers And Weekly+"},
    MenuHelpEntry{8, "Display Old Event In Save File"},
    MenuHelpEntry{9, "Info About Using Alternate Shell Programs"},
    MenuHelpEntry{12, "Explains How To Reset Display Options"},
    MenuHelpEntry{13, "Set System Wide Computer Date"},
    MenuHelpEntry{15, "Sets Event Display Options"},
    MenuHelpEntry{16, "Will You Search By Date During Edit Or Delete"},
    MenuHelpEntry{17, "Display Calendar With Event Icons"},
    MenuHelpEntry{19, "Sets Weekends On Calendar"},
    MenuHelpEntry{20, "'Ask For Month Before Calendar Display' Option"},
    MenuHelpEntry{22, "Enter New Day-Of-Week Event"},
    MenuHelpEntry{23, "Edit Day-Of-Week Event"},
    MenuHelpEntry{24, "Delete Day-Of-Week Event"},
    MenuHelpEntry{25, "Display All Day-Of-Week Events"},
    MenuHelpEntry{26, "Print Todays Events, Ticklers, And Weekly+"},
    MenuHelpEntry{27, "Print Old Event File"},
    MenuHelpEntry{30, "Print Entire Event File"},
    MenuHelpEntry{31, "Will You Be Asked For Printout Of Events"},
    MenuHelpEntry{32, "Determines How Event Will Be Saved On Disk"},
    MenuHelpEntry{33, "Eliminate Deleted Events From Disk"},
    MenuHelpEntry{39, "Switch To Job Menu"},
    MenuHelpEntry{40, "Switch To Vog Menu"},
    MenuHelpEntry{42, "Toggle Computer Log-off/Log-on"},
    MenuHelpEntry{43, "Log The Computer On"},
    MenuHelpEntry{44, "Log The Computer Off"},
    MenuHelpEntry{45, "Display Computer Log-off/Log-on Times"},
    MenuHelpEntry{46, "Log A Client On"},
    MenuHelpEntry{47, "Log A Client Off"},
    MenuHelpEntry{48, "Display Current Client Log-off/Log-on Times"},
    MenuHelpEntry{49, "Create A New Client"},
    MenuHelpEntry{50, "Edit Client Information"},
    MenuHelpEntry{51, "Delete Client From Disk"},
    MenuHelpEntry{52, "Sets Autosave Client Log-off Option"},
    MenuHelpEntry{53, "Sets Autosave Computer Log-off Option"},
    MenuHelpEntry{56, "Delete Computer Time File"},
    MenuHelpEntry{60, "Will Events Be Displayed By Record Order Or Date"},
    MenuHelpEntry{61, "Set 1/4 Hour Tone Options"},
    MenuHelpEntry{62, "Add New Alarm"},
    MenuHelpEntry{63, "Delete Alarms"},
    MenuHelpEntry{64, "Edit Alarms"},
    MenuHelpEntry{65, "View Alarms"},
    MenuHelpEntry{66, "Set Your Default Price/Hour"},
    MenuHelpEntry{70, "Add New Weekly Event"},
    MenuHelpEntry{71, "Edit Weekly Event"},
    MenuHelpEntry{72, "Delete Weekly Event"},
    MenuHelpEntry{73, "Print Weekly Events"},
    MenuHelpEntry{80, "Change Task Of Current Job"},
    MenuHelpEntry{81, "Set App That Will Run With Project"},
    MenuHelpEntry{98, "Show Help File"},
    MenuHelpEntry{99, "Quit Program"},
};

}  // namespace

const char* MenuHelpText(WORD command) {
    // The projection compares only the command member: 12 stops at the text about display options,
    // while 3 runs to the end and becomes null.
    const auto* entry = std::ranges::find(kMenuHelp, command, &MenuHelpEntry::command);
    return entry == kMenuHelp.end() ? nullptr : entry->text;
}
