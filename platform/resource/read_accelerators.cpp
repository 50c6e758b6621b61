// ACCELERATORS name, then one line per key: KEY command [SHIFT] [CONTROL] [ALT], or INSERT name,
// up to END.
#include <algorithm>

#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"
#include "platform/resource/names.h"
#include "platform/win.h"

namespace platform::resource::detail {

namespace {

struct NamedFlag {
    std::string_view name;
    unsigned value;
};

constexpr NamedFlag kModifiers[] = {{"SHIFT", FSHIFT}, {"CONTROL", FCONTROL}, {"ALT", FALT}};

// Reads key, command and modifiers in that order. The modifier loop runs to the end of the line,
// so no Finish is needed.
AccelTemplate ReadEntry(const Line& line, const CommandNames* names) {
    AccelTemplate entry;
    const Token& key = line.tokens.front();
    Fields fields(line, 1);
    if (key.quoted) {
        // A character key; its code is the Windows-1252 byte.
        if (key.text.size() != 1)
            fields.Fail("a character key is one character, not \"" + key.text + "\"");
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233 even where
        // char is signed.
        entry.key = static_cast<unsigned char>(key.text.front());
    } else if (const auto vk = VirtualKeyByName(key.text)) {
        entry.key = *vk;
        // FVIRTKEY keeps a virtual key apart from a character with the same code.
        entry.flags = FVIRTKEY;
    } else {
        fields.Fail("unknown key " + key.text +
                    " (a virtual key name such as F2, or a quoted character)");
    }
    entry.command = fields.Command(names);
    // Modifiers may come in any order, and a repeated one changes nothing. F2 with SHIFT CONTROL
    // ends as FVIRTKEY | FSHIFT | FCONTROL.
    while (!fields.AtEnd()) {
        const std::string word = fields.Word("a modifier");
        const auto* modifier = std::find_if(std::begin(kModifiers), std::end(kModifiers),
                                            [&](const NamedFlag& m) { return m.name == word; });
        if (modifier == std::end(kModifiers)) {
            fields.Fail("unknown modifier " + word + " (expected SHIFT, CONTROL or ALT)");
        }
        entry.flags |= modifier->value;
    }
    // Shift and Control are read only for virtual keys; on a character they would never match.
    if (key.quoted && (entry.flags & (FSHIFT | FCONTROL))) {
        fields.Fail(
            "SHIFT and CONTROL apply to virtual keys only; a character key takes ALT or nothing");
    }
    return entry;
}

}  // namespace

AccelTableTemplate ReadAccelerators(LineReader& reader, const Line& header,
                                    const CommandNames* names) {
    AccelTableTemplate table;
    Fields head(header);
    table.name = head.Name("accelerator table name");
    head.Finish();
    Line line;
    while (NextInBlock(reader, header, line)) {
        // Tested before the line is read as a key, so a bare INSERT always starts an insertion and
        // never names a key.
        if (Keyword(line) == "INSERT") {
            Fields fields(line);
            // Records how many entries come before the insertion, which keeps its place among
            // them: after two keys the position is 2. The named table is not looked up here, so it
            // may be defined later or not at all.
            table.inserts.push_back(
                {table.entries.size(), fields.Identifier("accelerator table name")});
            fields.Finish();
            continue;
        }
        const AccelTemplate entry = ReadEntry(line, names);
        // Key and flags must both agree, so F2 and F2 with SHIFT can stand side by side. The
        // command plays no part: the same key with another command is still a duplicate. Keys that
        // arrive through an INSERT are not compared.
        const bool taken = std::any_of(
            table.entries.begin(), table.entries.end(),
            [&](const AccelTemplate& e) { return e.key == entry.key && e.flags == entry.flags; });
        if (taken)
            throw SyntaxError{line.number, "this key is given twice in one accelerator table"};
        table.entries.push_back(entry);
    }
    return table;
}

}  // namespace platform::resource::detail
