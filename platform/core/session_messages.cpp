/*
 * Takes session changes from the system layer and posts them to the window registered for them,
 * with lParam pointing at a SYSTEMTIME. One list shared by the functions owns that time and the
 * inhibitor's descriptor while the message is under way. PostSessionChanges adds the node before
 * it posts, SessionMessageDone finds it again by address after dispatch and erases it, and
 * ResetSessionMessages drops whatever is left.
 */
#include "platform/core/session_messages.h"

#include <list>
#include <string>

#include "platform/system/clock.h"
#include "platform/system/session_watch.h"
#include "platform/system/trace.h"

namespace platform::core {
namespace {

// A change posted and not yet handled: its time, which the message points at, and its inhibitor.
struct Posted {
    SYSTEMTIME at;
    system::UniqueFd inhibitor;
};

std::list<Posted>& PostedChanges() {
    static std::list<Posted> posted;  // a list: the messages point into its nodes
    return posted;
}

const char* KindName(WPARAM kind) {
    switch (kind) {
        case SESSION_SLEEP:
            return "sleep";
        case SESSION_WAKE:
            return "wake";
        case SESSION_LOCK:
            return "lock";
        default:
            return "unlock";
    }
}

SYSTEMTIME ToSystemTime(const clock::LocalTime& t) {
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDayOfWeek = static_cast<WORD>(t.weekday);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    st.wMilliseconds = static_cast<WORD>(t.millisecond);
    return st;
}

}  // namespace

void PostSessionChanges() {
    if (!system::SessionChangeWaiting()) return;
    const HWND window = system::SessionChangeWindow();
    const UINT message = system::SessionChangeMessage();
    for (system::SessionChange& change : system::TakeSessionChanges()) {
        trace::Line(std::string("session ") + KindName(change.kind));
        auto& posted = PostedChanges();
        // Stored before the post, because the message carries the address of the node's time. A
        // change that came without a time gets the present one.
        posted.push_back(
            Posted{ToSystemTime(change.at.value_or(clock::Now())), std::move(change.inhibitor)});
        const auto at = reinterpret_cast<LPARAM>(&posted.back().at);
        if (message == 0 || !window || !IsWindow(window) ||
            !PostMessage(window, message, change.kind, at)) {
            // No message will come back to free this node, so it goes now, and its inhibitor with
            // it.
            posted.pop_back();
        }
        system::CountSessionChangeTaken();
    }
}

void SessionMessageDone(const MSG& msg) {
    auto& posted = PostedChanges();
    if (posted.empty()) return;  // every other message, on a path kept short
    if (msg.message != system::SessionChangeMessage()) return;
    const auto* at = reinterpret_cast<const SYSTEMTIME*>(msg.lParam);
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        // The address is compared, not read through, so an lParam that matches no node leaves the
        // list as it was.
        if (&it->at == at) {
            posted.erase(it);  // closes a sleep's inhibitor: the sleep goes on
            return;
        }
    }
}

void ResetSessionMessages() {
    PostedChanges().clear();
}

}  // namespace platform::core
