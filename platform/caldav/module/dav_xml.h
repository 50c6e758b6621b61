// The WebDAV XML of the requests (built as text) and of the answers (read with libxml2).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::caldav::module {

// The properties of one member or of the collection, from the propstats whose status is 2xx.
struct DavProps {
    std::string etag;
    std::string calendarData;
    bool hasCalendarData = false;
    std::string displayName;
    std::string syncToken;
    bool isCalendar = false;
    bool hasComponentSet = false;  // a supported-calendar-component-set was given
    bool holdsEvents = false;      // ... and names VEVENT
    bool hasReportSet = false;
    bool offersSyncCollection = false;
    bool offersMultiget = false;
};

struct DavResponse {
    std::string href;
    int status = 0;  // the response's own status (a removed member's 404), 0 when none
    DavProps props;
    std::vector<std::string> conditions;  // the preconditions its DAV:error names
    std::string description;              // its responsedescription
};

struct Multistatus {
    std::vector<DavResponse> responses;
    std::string syncToken;  // the sync-collection report's new token
};

// A 207 answer read, or nothing with the reason in `whyNot`.
std::optional<Multistatus> ParseMultistatus(std::string_view body, std::string* whyNot);

// Whether an error body (RFC 4918 DAV:error) names the precondition `name` in the DAV: namespace.
bool ErrorNames(std::string_view body, std::string_view name);

// The preconditions an error body names ("no-uid-conflict"), in order; empty when it is none.
std::vector<std::string> ErrorConditions(std::string_view body);

// The number of an HTTP status line ("HTTP/1.1 404 Not Found"), 0 when it is none.
int StatusCodeOf(std::string_view line);

// Text put between tags, with &, <, > and the quotes escaped.
std::string XmlEscaped(std::string_view text);

}  // namespace platform::caldav::module
