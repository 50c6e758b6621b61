// MENU name, then ITEM, SEPARATOR, INSERT and POPUP ... END lines up to END.
#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"
#include "platform/win.h"

namespace platform::resource::detail {

namespace {

// Bounds the recursion of ReadItems. Depth starts at 0 and is tested before descending, so 16
// popups inside one another pass and the 17th fails.
constexpr int kMaxPopupDepth = 16;

struct NamedFlag {
    std::string_view name;
    unsigned value;
};

// ReadFlags takes its words from here, but its error message lists them separately; a new flag
// belongs in both.
constexpr NamedFlag kItemFlags[] = {
    {"CHECKED", MF_CHECKED},
    {"GRAYED", MF_GRAYED},
    {"DISABLED", MF_DISABLED},
    {"HELP", MF_HELP},  // pushed to the right end of a menu bar
};

// Consumes the rest of the line, so flags must be the last fields. Values are ORed: no flags gives
// 0, and a repeated flag changes nothing.
unsigned ReadFlags(Fields& fields) {
    unsigned flags = 0;
    while (!fields.AtEnd()) {
        const std::string word = fields.Word("a menu flag");
        bool known = false;
        for (const NamedFlag& flag : kItemFlags) {
            if (word == flag.name) {
                flags |= flag.value;
                known = true;
            }
        }
        if (!known)
            fields.Fail("unknown menu flag " + word +
                        " (expected CHECKED, GRAYED, DISABLED or HELP)");
    }
    return flags;
}

// Reads one level of items. A POPUP calls this again on the same reader, which takes the lines up
// to the popup's own END, so the outer loop goes on with the line after it.
void ReadItems(LineReader& reader, const Line& header, int depth, const CommandNames* names,
               std::vector<MenuItemTemplate>& items) {
    Line line;
    while (NextInBlock(reader, header, line)) {
        const std::string_view keyword = Keyword(line);
        Fields fields(line);
        MenuItemTemplate item;
        if (keyword == "ITEM") {
            item.text = fields.Text("item text");
            item.id = fields.Command(names);
            item.flags = ReadFlags(fields);
        } else if (keyword == "INSERT") {
            // Only the name is stored here. Splice looks the menu up at FindMenu, so it may come
            // later in the script or from another one.
            item.text = fields.Identifier("menu name");
            item.flags = kMenuInsert;
        } else if (keyword == "SEPARATOR") {
            item.flags = MF_SEPARATOR;
        } else if (keyword == "POPUP") {
            if (depth >= kMaxPopupDepth) fields.Fail("popups are nested too deeply");
            item.text = fields.Text("popup text");
            item.flags = ReadFlags(fields) | MF_POPUP;
            // Finish comes before the descent, so a fault on the POPUP line is reported ahead of
            // any fault in its items.
            fields.Finish();
            // `line` serves as the header of the nested block. The nested call fills a Line of its
            // own, so this one and its `fields` still hold for the Finish below.
            ReadItems(reader, line, depth + 1, names, item.items);
        } else {
            fields.Fail("unknown menu statement " +
                        (keyword.empty() ? std::string("(a string)") : std::string(keyword)) +
                        " (expected ITEM, SEPARATOR, POPUP, INSERT or END)");
        }
        fields.Finish();
        // Added once complete, with a popup's whole subtree already in item.items.
        items.push_back(std::move(item));
    }
}

}  // namespace

// The result may still hold INSERT items, marked kMenuInsert.
MenuTemplate ReadMenu(LineReader& reader, const Line& header, const CommandNames* names) {
    MenuTemplate menu;
    Fields head(header);
    menu.name = head.Name("menu name");
    head.Finish();
    ReadItems(reader, header, 0, names, menu.items);
    return menu;
}

}  // namespace platform::resource::detail
