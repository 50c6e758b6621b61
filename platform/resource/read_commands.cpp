// COMMANDS name, then one line per command: NAME number, up to END.
#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"

namespace platform::resource::detail {

CommandTableTemplate ReadCommands(LineReader& reader, const Line& header) {
    constexpr std::int64_t kMaxCommand = 0xFFFF;
    CommandTableTemplate table;
    Fields head(header);
    table.name = head.Name("command table name");
    head.Finish();
    Line line;
    while (NextInBlock(reader, header, line)) {
        // Starts at token 0, because these lines have no keyword and the command's name comes
        // first.
        Fields fields(line, 0);
        CommandTemplate command;
        command.name = fields.Identifier("command name");
        command.command = static_cast<unsigned>(fields.Integer("command number", 0, kMaxCommand));
        fields.Finish();
        // Names and numbers must both be unique, so a number leads back to one name. Numbers are
        // compared by value, which makes 0x10 and 16 clash. Only this table is searched;
        // CheckCommandNames compares across tables.
        for (const CommandTemplate& other : table.commands) {
            if (SameName(other.name, command.name))
                fields.Fail("duplicate command name " + command.name);
            if (other.command == command.command)
                fields.Fail("command " + std::to_string(command.command) + " is named twice, " +
                            other.name + " and " + command.name);
        }
        // Moved only after the checks, which still need the name.
        table.commands.push_back(std::move(command));
    }
    return table;
}

}  // namespace platform::resource::detail
