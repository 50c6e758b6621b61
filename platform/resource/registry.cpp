// The scripts compiled into the program: kept as text when registered and parsed on the first
// lookup after, so start-up does no parsing. Registration may run before main (from static
// initializers), so the registry is a function-local static.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/resource/resource.h"

namespace platform::resource {

namespace {

struct PendingScript {
    std::string name;
    std::string text;
};

struct HeldScript {
    std::string name;
    // Held by pointer so the templates handed out stay put when more scripts arrive.
    std::unique_ptr<const Script> script;
};

struct Registry {
    std::vector<PendingScript> pending;
    std::vector<HeldScript> scripts;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

template <typename T>
void ReportClashes(const Registry& registry, const std::string& name, const Script& added,
                   std::vector<T> Script::*kind, const char* what) {
    for (const T& entry : added.*kind) {
        for (const HeldScript& held : registry.scripts) {
            for (const T& other : (*held.script).*kind) {
                if (!SameName(entry.name, other.name)) continue;
                std::cerr << "resource script " << name << ": " << what << ' ' << entry.name
                          << " is also in " << held.name << ", which is used\n";
            }
        }
    }
}

// Each script is checked alone at build time; a name in two scripts is caught here.
void ReportClashes(const Registry& registry, const std::string& name, const Script& added) {
    ReportClashes(registry, name, added, &Script::dialogs, "dialog");
    ReportClashes(registry, name, added, &Script::menus, "menu");
    ReportClashes(registry, name, added, &Script::accelerators, "accelerator table");
    ReportClashes(registry, name, added, &Script::images, "image");
}

// The build checks every script, so a failure here means a script registered at run time is
// broken: it is reported and left out, and the others still serve.
void ParsePending(Registry& registry) {
    for (const PendingScript& pending : registry.pending) {
        ParseError error;
        auto script = Parse(pending.text, &error);
        if (!script) {
            std::cerr << "resource script " << pending.name << ':' << error.line << ": "
                      << error.message << '\n';
            continue;
        }
        ReportClashes(registry, pending.name, *script);
        registry.scripts.push_back(
            {pending.name, std::make_unique<const Script>(std::move(*script))});
    }
    registry.pending.clear();
}

// Resource names match regardless of case; the first registered script holding the name wins.
template <typename T>
const T* Find(std::vector<T> Script::*kind, std::string_view name) {
    Registry& registry = TheRegistry();
    if (!registry.pending.empty()) ParsePending(registry);
    for (const HeldScript& held : registry.scripts) {
        for (const T& entry : (*held.script).*kind) {
            if (SameName(entry.name, name)) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterScript(std::string_view name, std::string_view text) {
    TheRegistry().pending.push_back({std::string(name), std::string(text)});
}

void AddScript(Script script) {
    Registry& registry = TheRegistry();
    // Parse what came before, so the order of lookups follows the order of registration.
    if (!registry.pending.empty()) ParsePending(registry);
    ReportClashes(registry, "(added)", script);
    registry.scripts.push_back({"(added)", std::make_unique<const Script>(std::move(script))});
}

void ClearScripts() {
    Registry& registry = TheRegistry();
    registry.pending.clear();
    registry.scripts.clear();
}

const DialogTemplate* FindDialog(std::string_view name) {
    return Find(&Script::dialogs, name);
}
const MenuTemplate* FindMenu(std::string_view name) {
    return Find(&Script::menus, name);
}
const AccelTableTemplate* FindAccelerators(std::string_view name) {
    return Find(&Script::accelerators, name);
}
const ImageTemplate* FindImage(std::string_view name) {
    return Find(&Script::images, name);
}

}  // namespace platform::resource
