// The program's entry point: for now it loads the custom-control library, greets and ends.
#include "platform/win.h"
#include "support/custom_controls.h"

namespace {

constexpr char kProgramCaption[] = "Date Vog";
constexpr char kStartingText[] = "Vog is starting up.";

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    LoadControlLibrary();
    BWCCMessageBox(nullptr, kStartingText, kProgramCaption, MB_OK | MB_ICONINFORMATION);
    FreeControlLibrary();
    return 0;
}
