/*
 * Reads the XML bodies of WebDAV and CalDAV answers with libxml2 into plain structs, and escapes
 * text for XML. Each parsing function builds its own document, checks the root element, copies
 * what it needs into strings and frees the tree on return, so no result points into libxml's
 * memory. Elements are matched by namespace and local name together.
 */
#include "platform/caldav/module/dav_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace platform::caldav::module {

namespace {

// Compared with the namespace's URI, not its prefix: a server may write D:href, d:href or href
// with a default namespace, and all match.
constexpr std::string_view kDav = "DAV:";
constexpr std::string_view kCalDav = "urn:ietf:params:xml:ns:caldav";

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc Read(std::string_view body) {
    // libxml takes the length as an int, so a longer body would be cut or turn negative in the
    // cast. It is treated like a failed parse: null.
    if (body.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    // No network, no entities expanded from outside, no DTD loaded; errors stay quiet (they
    // come back as a failed parse).
    return Doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Accepts null and answers false, which the parsing functions rely on: they pass the root of a
// failed parse straight in. An element without a namespace matches nothing.
bool Is(const xmlNode* node, std::string_view ns, std::string_view name) {
    if (node == nullptr || node->type != XML_ELEMENT_NODE || node->ns == nullptr ||
        node->ns->href == nullptr)
        return false;
    return std::string_view(reinterpret_cast<const char*>(node->name)) == name &&
           std::string_view(reinterpret_cast<const char*>(node->ns->href)) == ns;
}

// Looks at direct children only and returns the first match; `node` must not be null.
const xmlNode* Child(const xmlNode* node, std::string_view ns, std::string_view name) {
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (Is(c, ns, name)) return c;
    }
    return nullptr;
}

// Searches at any depth, because the report names sit a few levels down: supported-report-set,
// supported-report, report, then the name.
bool HasDescendant(const xmlNode* node, std::string_view ns, std::string_view name) {
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (Is(c, ns, name) || HasDescendant(c, ns, name)) return true;
    }
    return false;
}

// Gathers the text of the node and everything below it. libxml returns an allocated copy, which
// has to be released with xmlFree.
std::string Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (content == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Servers may indent their XML, so line breaks and blanks can surround a value. Text of nothing
// but white space becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The preconditions a DAV:error names: its elements of the WebDAV and CalDAV namespaces. A
// server's own elements (an exception's name and text) name none.
std::vector<std::string> Conditions(const xmlNode* error) {
    std::vector<std::string> names;
    for (const xmlNode* c = error->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || c->ns == nullptr || c->ns->href == nullptr) continue;
        const std::string_view ns(reinterpret_cast<const char*>(c->ns->href));
        if (ns == kDav || ns == kCalDav) names.emplace_back(reinterpret_cast<const char*>(c->name));
    }
    return names;
}

// May run several times on one `out`, once for each successful propstat of a response, so it
// touches only the fields whose properties are present.
void ReadProps(const xmlNode* prop, DavProps& out) {
    for (const xmlNode* p = prop->children; p != nullptr; p = p->next) {
        if (Is(p, kDav, "getetag")) {
            out.etag = Trimmed(Text(p));
        } else if (Is(p, kCalDav, "calendar-data")) {
            // Not trimmed, unlike the other values: this is the calendar text itself. The flag
            // tells an empty body from one that was not sent.
            out.calendarData = Text(p);
            out.hasCalendarData = true;
        } else if (Is(p, kDav, "displayname")) {
            out.displayName = Trimmed(Text(p));
        } else if (Is(p, kDav, "sync-token")) {
            out.syncToken = Trimmed(Text(p));
        } else if (Is(p, kDav, "resourcetype")) {
            out.isCalendar = Child(p, kCalDav, "calendar") != nullptr;
        } else if (Is(p, kCalDav, "supported-calendar-component-set")) {
            // Tells a server that sent no component set from one whose set lacks VEVENT;
            // holdsEvents is false in both cases.
            out.hasComponentSet = true;
            for (const xmlNode* comp = p->children; comp != nullptr; comp = comp->next) {
                if (!Is(comp, kCalDav, "comp")) continue;
                xmlChar* name = xmlGetProp(comp, reinterpret_cast<const xmlChar*>("name"));
                if (name == nullptr) continue;
                if (std::string_view(reinterpret_cast<const char*>(name)) == "VEVENT")
                    out.holdsEvents = true;
                // xmlGetProp returns a copy of the attribute, ours to free.
                xmlFree(name);
            }
        } else if (Is(p, kDav, "supported-report-set")) {
            out.hasReportSet = true;
            out.offersSyncCollection = HasDescendant(p, kDav, "sync-collection");
            out.offersMultiget = HasDescendant(p, kCalDav, "calendar-multiget");
        }
    }
}

}  // namespace

// Takes the three digits after the first space, or 0 when they are not there. "HTTP/1.1 207
// Multi-Status" builds 2, 20, 207; "HTTP/1.1 20" ends after two digits and gives 0. What follows
// the third digit is not looked at.
int StatusCodeOf(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    int code = 0;
    int digits = 0;
    for (std::size_t i = space + 1; i < line.size() && digits < 3; ++i, ++digits) {
        if (line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return digits == 3 ? code : 0;
}

// Needs a non-null `whyNot`, which is written only on failure. A body that does not parse and one
// with another root element end in the same message. A multistatus without responses is a valid,
// empty result.
std::optional<Multistatus> ParseMultistatus(std::string_view body, std::string* whyNot) {
    const Doc doc = Read(body);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!Is(root, kDav, "multistatus")) {
        *whyNot = "the server's answer is not a WebDAV multistatus";
        return std::nullopt;
    }
    Multistatus out;
    for (const xmlNode* r = root->children; r != nullptr; r = r->next) {
        // This token is a child of the root and belongs to the whole report, unlike the sync-token
        // property that ReadProps finds within a response.
        if (Is(r, kDav, "sync-token")) {
            out.syncToken = Trimmed(Text(r));
            continue;
        }
        if (!Is(r, kDav, "response")) continue;
        DavResponse response;
        for (const xmlNode* part = r->children; part != nullptr; part = part->next) {
            if (Is(part, kDav, "href")) {
                // A response may name several hrefs under one status; the first is the member.
                if (response.href.empty()) response.href = Trimmed(Text(part));
            } else if (Is(part, kDav, "status")) {
                response.status = StatusCodeOf(Trimmed(Text(part)));
            } else if (Is(part, kDav, "error")) {
                response.conditions = Conditions(part);
            } else if (Is(part, kDav, "responsedescription")) {
                response.description = Trimmed(Text(part));
            } else if (Is(part, kDav, "propstat")) {
                const xmlNode* status = Child(part, kDav, "status");
                const int code = status != nullptr ? StatusCodeOf(Trimmed(Text(status))) : 0;
                const xmlNode* prop = Child(part, kDav, "prop");
                // A server groups properties by status, and those it lacks come as empty elements
                // under 404. Reading them would overwrite good values with empty ones and set the
                // has flags. A missing or unreadable status gives 0 and is skipped too.
                if (code >= 200 && code < 300 && prop != nullptr) ReadProps(prop, response.props);
            }
        }
        // Without an href the response cannot be tied to a member, so it is dropped.
        if (!response.href.empty()) out.responses.push_back(std::move(response));
    }
    return out;
}

// Looks for `name` in the DAV namespace alone, at any depth below the error element. A body that
// is not XML gives false.
bool ErrorNames(std::string_view body, std::string_view name) {
    const Doc doc = Read(body);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    return Is(root, kDav, "error") && HasDescendant(root, kDav, name);
}

// Lists the direct children only, and those of the CalDAV namespace too. Any body that is not a
// DAV:error, an HTML page for instance, gives an empty list.
std::vector<std::string> ErrorConditions(std::string_view body) {
    if (body.empty()) return {};
    const Doc doc = Read(body);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    return Is(root, kDav, "error") ? Conditions(root) : std::vector<std::string>();
}

// Escapes both kinds of quotes as well, so the result fits in element text and in attribute
// values. Each input character is handled once, so an ampersand added by an escape is not escaped
// again, but text that is already escaped would be.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace platform::caldav::module
