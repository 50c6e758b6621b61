/*
 * Turns MB_ flags into a plain description of a message box, and turns ids and icons into names
 * for the transcript. ShapeFor reads the button, icon and default fields separately, buttons
 * first, because the default and the Escape answer are checked against them. MessageBox builds its
 * dialog from the result and also hands it to the dialog procedure. Names are looked up by id
 * rather than taken from the buttons, so a new button needs a row in kAnswers too. Nothing is kept
 * between calls.
 */
#include "platform/controls/message_box_shape.h"

#include <array>

namespace platform::controls {

namespace {

struct Answer {
    int id;
    const char* name;
};

constexpr std::array<Answer, 7> kAnswers = {{{IDOK, "OK"},
                                             {IDCANCEL, "Cancel"},
                                             {IDABORT, "Abort"},
                                             {IDRETRY, "Retry"},
                                             {IDIGNORE, "Ignore"},
                                             {IDYES, "Yes"},
                                             {IDNO, "No"}}};

constexpr MessageButton kOk{IDOK, "OK"};
constexpr MessageButton kCancel{IDCANCEL, "Cancel"};
constexpr MessageButton kAbort{IDABORT, "Abort"};
constexpr MessageButton kRetry{IDRETRY, "Retry"};
constexpr MessageButton kIgnore{IDIGNORE, "Ignore"};
constexpr MessageButton kYes{IDYES, "Yes"};
constexpr MessageButton kNo{IDNO, "No"};

}  // namespace

MessageBoxShape ShapeFor(UINT flags) {
    MessageBoxShape shape;
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            shape.buttons = {kOk, kCancel};
            break;
        case MB_ABORTRETRYIGNORE:
            shape.buttons = {kAbort, kRetry, kIgnore};
            break;
        case MB_YESNOCANCEL:
            shape.buttons = {kYes, kNo, kCancel};
            break;
        case MB_YESNO:
            shape.buttons = {kYes, kNo};
            break;
        case MB_RETRYCANCEL:
            shape.buttons = {kRetry, kCancel};
            break;
        // Takes MB_OK and any type not listed, so the button list is never empty.
        default:
            shape.buttons = {kOk};
            break;
    }
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND:
            shape.icon = MessageIcon::Stop;
            break;
        case MB_ICONQUESTION:
            shape.icon = MessageIcon::Question;
            break;
        case MB_ICONEXCLAMATION:
            shape.icon = MessageIcon::Exclamation;
            break;
        case MB_ICONASTERISK:
            shape.icon = MessageIcon::Information;
            break;
        // Leaves the icon at None, and Build then adds no icon control.
        default:
            break;
    }
    std::size_t wanted = 0;
    switch (flags & MB_DEFMASK) {
        case MB_DEFBUTTON2:
            wanted = 1;
            break;
        case MB_DEFBUTTON3:
            wanted = 2;
            break;
        default:
            break;
    }
    // A default beyond the last button falls back to the first: MB_DEFBUTTON3 on OK/Cancel wants
    // index 2 of 2 and gets 0. MessageBoxProc indexes the buttons with this value unchecked, so it
    // must stay in range.
    shape.defaultIndex = wanted < shape.buttons.size() ? wanted : 0;
    for (const MessageButton& b : shape.buttons) {
        if (b.id == IDCANCEL) shape.escapeAnswer = IDCANCEL;
    }
    // Yes/No and Abort/Retry/Ignore meet neither this test nor the one in the loop, so their
    // escapeAnswer stays 0.
    if (shape.buttons.size() == 1 && shape.buttons[0].id == IDOK) shape.escapeAnswer = IDOK;
    return shape;
}

std::string ButtonsName(const MessageBoxShape& shape) {
    std::string out;
    for (const MessageButton& b : shape.buttons) {
        // The slash goes in only after something has been written, so there is none at the front.
        if (!out.empty()) out += '/';
        out += AnswerName(b.id);
    }
    return out;
}

// These words are also the window text that the icon's Paint compares with, so a change here must
// be made there as well.
const char* IconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return "stop";
        case MessageIcon::Question:
            return "question";
        case MessageIcon::Exclamation:
            return "exclamation";
        case MessageIcon::Information:
            return "information";
        default:
            return "none";
    }
}

const char* AnswerName(int id) {
    for (const Answer& a : kAnswers) {
        if (a.id == id) return a.name;
    }
    // Empty rather than null, since MessageBox reads the first character to decide whether to log
    // the answer.
    return "";
}

}  // namespace platform::controls
