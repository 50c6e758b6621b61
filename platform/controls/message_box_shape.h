// What a message box holds for its MB_ flags: its buttons, its default, its icon, and the names
// the transcript gives them.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace platform::controls {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

struct MessageButton {
    int id = 0;
    const char* text = "";
};

struct MessageBoxShape {
    std::vector<MessageButton> buttons;
    std::size_t defaultIndex = 0;
    MessageIcon icon = MessageIcon::None;
    int escapeAnswer = 0;  // what Escape answers; 0 when it does nothing
};

MessageBoxShape ShapeFor(UINT flags);
// "OK", "OK/Cancel", "Yes/No/Cancel" ...
std::string ButtonsName(const MessageBoxShape& shape);
const char* IconName(MessageIcon icon);  // "none", "stop", "question", "exclamation", "information"
const char* AnswerName(int id);          // "OK", "Cancel", ... ; "" for an unknown id

}  // namespace platform::controls
