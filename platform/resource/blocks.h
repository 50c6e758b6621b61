// The readers of the script's statements, one per kind of resource. Internal to the script reader.
#pragma once

#include <string>
#include <string_view>

#include "platform/resource/resource.h"
#include "platform/resource/script_index.h"
#include "platform/resource/script_lines.h"

namespace platform::resource::detail {

// Each takes the statement's first line and reads its body up to the matching END.
DialogTemplate ReadDialog(LineReader& reader, const Line& header);
// Menus and accelerator tables name commands by number or by a name of `names` (may be null).
MenuTemplate ReadMenu(LineReader& reader, const Line& header, const CommandNames* names);
AccelTableTemplate ReadAccelerators(LineReader& reader, const Line& header,
                                    const CommandNames* names);
ImageTemplate ReadImage(LineReader& reader, const Line& header);
CommandTableTemplate ReadCommands(LineReader& reader, const Line& header);

// One statement, by the keyword of its header line (a statement keyword).
Parsed ReadStatement(LineReader& reader, const Line& header, const CommandNames* names);

// A name in upper case, for sets of names that ignore case.
std::string UpperName(std::string_view name);

// The message for a line outside any statement that opens none.
std::string UnknownStatement(std::string_view keyword);

// The next line of a block opened at `header`; false when it is the block's END line.
// Fails when the script ends first, or when a new statement starts inside the block.
bool NextInBlock(LineReader& reader, const Line& header, Line& line);

}  // namespace platform::resource::detail
