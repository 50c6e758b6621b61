// The scripts compiled into the program: kept as text with an index of their blocks, and each
// block parsed at its first lookup, so a start pays only for the resources it uses.
// Registration may run before main (from static initializers), so the registry is a
// function-local static.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resource/resource.h"
#include "platform/resource/script_index.h"

namespace platform::resource {

namespace {

using detail::Parsed;

// A block's template, made at its first lookup; none after a failed read.
struct Slot {
    bool read = false;
    std::unique_ptr<const Parsed> parsed;  // by pointer: templates handed out stay put
};

struct HeldScript {
    std::string name;
    std::string ownText;    // a script registered at run time
    std::string_view text;  // ownText, or an embedded script's text in the program's data
    bool indexed = false;   // false: a run-time script, indexed at the first lookup
    std::vector<detail::ScannedBlock> scanned;  // a run-time script's index; `own` refers to it
    std::vector<Block> own;
    std::span<const Block> blocks;  // `own`, or an embedded script's index
    std::vector<Slot> slots;        // one a block
    bool commandsRead = false;      // `commands` holds the names of its COMMANDS blocks
    detail::CommandNames commands;
};

struct Registry {
    // Held by pointer: blocks and templates refer into them.
    std::vector<std::unique_ptr<HeldScript>> scripts;
    std::size_t ready = 0;  // scripts indexed and checked against those before them
    // Menus and accelerator tables with their INSERT lines replaced, made at the first lookup.
    std::map<const void*, std::unique_ptr<const Parsed>> joined;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// To standard error through the C library: the C++ streams would cost every start their set-up.
void WriteError(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Report(const std::string& script, const ParseError& error) {
    WriteError("resource script " + script + ':' + std::to_string(error.line) + ": " +
               error.message + '\n');
}

// The build checks every script, so a fault here is in a script registered at run time: it is
// reported, and its blocks that read well still serve.
void Index(HeldScript& held) {
    detail::ScannedScript scan = detail::ScanScript(held.text);
    for (const ParseError& error : scan.errors) Report(held.name, error);
    held.scanned = std::move(scan.blocks);
    held.own.reserve(held.scanned.size());
    for (const detail::ScannedBlock& block : held.scanned) {
        held.own.push_back({block.kind, block.name, block.offset, block.length, block.line});
    }
    held.blocks = held.own;
    held.indexed = true;
}

// Each script is checked alone at build time; a name in two scripts is caught here, from the
// indexes alone.
void ReportClashes(const Registry& registry, std::size_t added) {
    const HeldScript& script = *registry.scripts[added];
    for (const Block& block : script.blocks) {
        for (std::size_t i = 0; i < added; ++i) {
            const HeldScript& held = *registry.scripts[i];
            for (const Block& other : held.blocks) {
                if (other.kind != block.kind || !detail::SameName(block.name, other.name)) {
                    continue;
                }
                WriteError("resource script " + script.name + ": " +
                           std::string(detail::KindName(block.kind)) + ' ' +
                           std::string(block.name) + " is also in " + held.name +
                           ", which is used\n");
            }
        }
    }
}

void MakeReady(Registry& registry) {
    for (; registry.ready < registry.scripts.size(); ++registry.ready) {
        HeldScript& held = *registry.scripts[registry.ready];
        if (!held.indexed) Index(held);
        held.slots.resize(held.blocks.size());
        ReportClashes(registry, registry.ready);
    }
}

const detail::CommandNames& CommandsOf(HeldScript& held) {
    if (!held.commandsRead) {
        held.commandsRead = true;
        held.commands = detail::GatherCommands(held.text, held.blocks);
    }
    return held.commands;
}

const Parsed* Read(HeldScript& held, std::size_t index) {
    Slot& slot = held.slots[index];
    if (!slot.read) {
        slot.read = true;
        ParseError error;
        const Kind kind = held.blocks[index].kind;
        const bool named = kind == Kind::Menu || kind == Kind::Accelerators;
        if (auto parsed = detail::ParseBlock(held.blocks[index], held.text, &error,
                                             named ? &CommandsOf(held) : nullptr)) {
            slot.parsed = std::make_unique<const Parsed>(std::move(*parsed));
        } else {
            Report(held.name, error);
        }
    }
    return slot.parsed.get();
}

// Resource names match regardless of case; the first registered script holding the name wins.
// A block that fails to read is missing from its script.
template <typename T>
const T* Find(Kind kind, std::string_view name) {
    Registry& registry = TheRegistry();
    MakeReady(registry);
    for (const std::unique_ptr<HeldScript>& held : registry.scripts) {
        for (std::size_t i = 0; i < held->blocks.size(); ++i) {
            const Block& block = held->blocks[i];
            if (block.kind != kind || !detail::SameName(block.name, name)) continue;
            if (const Parsed* parsed = Read(*held, i)) return std::get_if<T>(parsed);
            break;
        }
    }
    return nullptr;
}

template <typename T>
void Hold(HeldScript& held, Kind kind, std::vector<T>& resources) {
    for (T& resource : resources) {
        auto parsed = std::make_unique<const Parsed>(std::move(resource));
        held.own.push_back({kind, std::get<T>(*parsed).name});
        held.slots.push_back({true, std::move(parsed)});
    }
}

}  // namespace

void RegisterScript(std::string_view name, std::string_view text) {
    auto held = std::make_unique<HeldScript>();
    held->name = name;
    held->ownText = text;
    held->text = held->ownText;
    TheRegistry().scripts.push_back(std::move(held));
}

void RegisterScript(std::string_view name, std::string_view text, std::span<const Block> index) {
    auto held = std::make_unique<HeldScript>();
    held->name = name;
    held->text = text;
    held->blocks = index;
    held->indexed = true;
    TheRegistry().scripts.push_back(std::move(held));
}

void AddScript(Script script) {
    auto held = std::make_unique<HeldScript>();
    held->name = "(added)";
    Hold(*held, Kind::Dialog, script.dialogs);
    Hold(*held, Kind::Menu, script.menus);
    Hold(*held, Kind::Accelerators, script.accelerators);
    Hold(*held, Kind::Image, script.images);
    for (const CommandTableTemplate& table : script.commands) {
        for (const CommandTemplate& command : table.commands) held->commands.push_back(command);
    }
    held->commandsRead = true;
    Hold(*held, Kind::Commands, script.commands);
    held->blocks = held->own;
    held->indexed = true;
    TheRegistry().scripts.push_back(std::move(held));
}

void ClearScripts() {
    Registry& registry = TheRegistry();
    registry.joined.clear();
    registry.scripts.clear();
    registry.ready = 0;
}

namespace {

// INSERT lines may nest (a menu inserted may insert another), up to this depth; deeper is taken
// as a cycle.
constexpr int kMaxInsertDepth = 16;

bool Inserts(const std::vector<MenuItemTemplate>& items) {
    return std::ranges::any_of(items, [](const MenuItemTemplate& item) {
        return (item.flags & kMenuInsert) != 0 || Inserts(item.items);
    });
}

void Splice(const std::vector<MenuItemTemplate>& items, const std::string& menu, int depth,
            std::vector<MenuItemTemplate>& out) {
    for (const MenuItemTemplate& item : items) {
        if ((item.flags & kMenuInsert) == 0) {
            MenuItemTemplate copy = item;
            copy.items.clear();
            Splice(item.items, menu, depth, copy.items);
            out.push_back(std::move(copy));
            continue;
        }
        const auto* inserted = Find<MenuTemplate>(Kind::Menu, item.text);
        if (!inserted || depth >= kMaxInsertDepth) {
            WriteError(
                std::string("resource menu ")
                    .append(menu)
                    .append(": INSERT ")
                    .append(item.text)
                    .append(inserted ? " nests too deeply (a cycle?)\n" : " names no menu\n"));
            continue;
        }
        Splice(inserted->items, menu, depth + 1, out);
    }
}

void SpliceTable(const AccelTableTemplate& table, const std::string& name, int depth,
                 std::vector<AccelTemplate>& out) {
    std::size_t next = 0;
    for (std::size_t i = 0; i <= table.entries.size(); ++i) {
        for (; next < table.inserts.size() && table.inserts[next].before == i; ++next) {
            const std::string& other = table.inserts[next].name;
            const auto* inserted = Find<AccelTableTemplate>(Kind::Accelerators, other);
            if (!inserted || depth >= kMaxInsertDepth) {
                WriteError(
                    std::string("resource accelerator table ")
                        .append(name)
                        .append(": INSERT ")
                        .append(other)
                        .append(inserted ? " nests too deeply (a cycle?)\n" : " names no table\n"));
                continue;
            }
            SpliceTable(*inserted, name, depth + 1, out);
        }
        if (i < table.entries.size()) out.push_back(table.entries[i]);
    }
}

// The template with its INSERT lines replaced by what they name, kept for later lookups.
template <typename T, typename Join>
const T* Joined(const T* raw, bool inserts, Join join) {
    if (!raw || !inserts) return raw;
    auto& joined = TheRegistry().joined;
    auto found = joined.find(raw);
    if (found == joined.end()) {
        T whole;
        whole.name = raw->name;
        join(*raw, whole);
        found = joined.emplace(raw, std::make_unique<const Parsed>(std::move(whole))).first;
    }
    return std::get_if<T>(found->second.get());
}

}  // namespace

const DialogTemplate* FindDialog(std::string_view name) {
    return Find<DialogTemplate>(Kind::Dialog, name);
}
const MenuTemplate* FindMenu(std::string_view name) {
    const auto* menu = Find<MenuTemplate>(Kind::Menu, name);
    return Joined(menu, menu && Inserts(menu->items),
                  [](const MenuTemplate& raw, MenuTemplate& whole) {
                      Splice(raw.items, raw.name, 0, whole.items);
                  });
}
const AccelTableTemplate* FindAccelerators(std::string_view name) {
    const auto* table = Find<AccelTableTemplate>(Kind::Accelerators, name);
    const bool inserts = table && !table->inserts.empty();
    return Joined(table, inserts, [](const AccelTableTemplate& raw, AccelTableTemplate& whole) {
        SpliceTable(raw, raw.name, 0, whole.entries);
    });
}

std::optional<unsigned> FindCommandNumber(std::string_view name) {
    Registry& registry = TheRegistry();
    MakeReady(registry);
    for (const std::unique_ptr<HeldScript>& held : registry.scripts) {
        for (const CommandTemplate& command : CommandsOf(*held)) {
            if (detail::SameName(command.name, name)) return command.command;
        }
    }
    return std::nullopt;
}

std::optional<int> FindControlId(std::string_view dialog, std::string_view control) {
    const DialogTemplate* found = FindDialog(dialog);
    if (!found) return std::nullopt;
    for (const ControlName& c : found->controlNames) {
        if (detail::SameName(c.name, control)) return c.id;
    }
    return std::nullopt;
}
const ImageTemplate* FindImage(std::string_view name) {
    return Find<ImageTemplate>(Kind::Image, name);
}

}  // namespace platform::resource
