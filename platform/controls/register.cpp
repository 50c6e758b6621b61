// Registering the control classes, and forgetting their state.
#include <array>

#include "platform/controls/classes.h"
#include "platform/controls/controls.h"

namespace platform::controls {

namespace {

// Registers the window classes of the controls from one table, which pairs each class name with
// its procedure and style, and resets the state the controls keep between uses.
struct ClassEntry {
    const char* name;
    WNDPROC proc;
    UINT style;
};

// The count must match the rows: a larger one would add an entry with a null name and procedure.
// CS_DBLCLKS lets list boxes receive double-click messages.
constexpr std::array<ClassEntry, 10> kClasses = {{
    {"CclBtn", LibraryButtonProc, 0},
    {"CclRadio", LibraryRadioProc, 0},
    {"CclCheck", LibraryCheckProc, 0},
    {"CclShade", ShadeProc, 0},
    {"CclStatic", LibraryStaticProc, 0},
    {"BUTTON", PlainButtonProc, 0},
    {"STATIC", PlainStaticProc, 0},
    {"EDIT", EditProc, 0},
    {"LISTBOX", ListBoxProc, CS_DBLCLKS},
    {kMessageIconClass, MessageIconProc, 0},
}};

}  // namespace

void RegisterControlClasses() {
    for (const ClassEntry& entry : kClasses) {
        WNDCLASS wc;
        wc.style = entry.style;
        wc.lpfnWndProc = entry.proc;
        wc.hInstance = nullptr;
        wc.lpszClassName = entry.name;
        RegisterClass(&wc);
    }
    RegisterHelpViewer();
}

void ResetControlsState() {
    ResetHelpViewer();
    ResetButtons();
    ResetEdits();
    ResetListBoxes();
}

}  // namespace platform::controls
