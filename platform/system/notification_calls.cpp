// ShowDesktopNotification: written to the transcript first, then handed to the sender that the
// backend set, if any, with the program's name and desktop entry. CloseDesktopNotification goes
// to the backend only. The answers (an action invoked, a close by the desktop) come back from the
// backend or the script and wait here until the message loop posts them to the window the
// program named.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/events.h"
#include "platform/system/reset_parts.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace platform::system {
namespace {

// One set of state for the whole process. The sender, the closer and the two program strings
// survive ForgetNotifications; the answer window and message, the latest notification and the
// queued answers do not.
struct NotificationState {
    NotificationSender sender = nullptr;
    NotificationCloser closer = nullptr;
    std::string programName;
    std::string desktopEntry;
    HWND answerWindow = nullptr;
    UINT answerMessage = 0;
    LatestNotification latest;
    std::vector<NotificationAnswer> answers;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

// The transcript's ` actions=A,B`: the keys other than the default action's, when there are any.
std::string ActionsText(std::span<const NotificationAction> actions) {
    std::string keys;
    for (const NotificationAction& a : actions) {
        // The default action together with "open" and "later" gives " actions=open,later"; the
        // default action alone gives an empty text, without the " actions=" prefix.
        if (a.key == NOTIFY_DEFAULT_ACTION) continue;
        keys += (keys.empty() ? "" : ",") + std::string(a.key);
    }
    return keys.empty() ? keys : " actions=" + keys;
}

}  // namespace

// The view points into the stored string, so it must not be kept across a call that sets the name
// again.
std::string_view NotificationProgramName() {
    return State().programName;
}

std::string_view NotificationDesktopEntry() {
    return State().desktopEntry;
}

void SetNotificationSender(NotificationSender sender, NotificationCloser closer) {
    State().sender = sender;
    State().closer = closer;
}

void NotificationAnswered(unsigned tag, long answer) {
    NotificationState& state = State();
    // This comes before the window check, so the latest notification is marked closed even when no
    // window wants answers. A late close of an older notification carries another tag and leaves
    // the newer one shown.
    if (answer == NOTIFY_CLOSED && state.latest.tag == tag) state.latest.shown = false;
    if (state.answerWindow == nullptr) return;
    state.answers.push_back({tag, answer});
    detail::notificationAnswerWaiting = true;
}

// Empties the queue and lowers the waiting flag together, so each answer is handed out once and a
// second call with nothing new returns an empty list.
std::vector<NotificationAnswer> TakeNotificationAnswers() {
    detail::notificationAnswerWaiting = false;
    return std::exchange(State().answers, {});
}

HWND NotificationAnswerWindow() {
    return State().answerWindow;
}

UINT NotificationAnswerMessage() {
    return State().answerMessage;
}

// A reference to the live record, not a snapshot: the next notification or close changes what the
// caller sees.
const LatestNotification& Latest() {
    return State().latest;
}

namespace detail {

void ForgetNotifications() {
    NotificationState& state = State();
    state.answerWindow = nullptr;
    state.answerMessage = 0;
    state.latest = LatestNotification{};
    state.answers.clear();
    notificationAnswerWaiting = false;
}

}  // namespace detail

}  // namespace platform::system

void SetNotificationProgramName(LPCSTR name) {
    // A null name is stored as empty, since a std::string cannot be assigned from a null pointer.
    platform::system::State().programName = name != nullptr ? name : "";
}

void SetNotificationDesktopEntry(LPCSTR entry) {
    platform::system::State().desktopEntry = entry != nullptr ? entry : "";
}

void ShowDesktopNotificationWithActions(UINT tag, LPCSTR summary, LPCSTR body,
                                        const NOTIFYACTION* actions, UINT count) {
    using platform::system::NotificationAction;
    const std::string_view summaryText = summary != nullptr ? summary : "";
    const std::string_view bodyText = body != nullptr ? body : "";
    std::vector<NotificationAction> list;
    if (actions != nullptr) {
        list.reserve(count);
        // `count` must match the array behind `actions`, as the span trusts it; a null `actions`
        // gives an empty list whatever the count.
        for (const NOTIFYACTION& a : std::span(actions, count)) {
            list.push_back({a.key != nullptr ? a.key : "", a.label != nullptr ? a.label : ""});
        }
    }
    platform::trace::Line("notify " + platform::trace::Quote(summaryText) + " " +
                          platform::trace::Quote(bodyText) + platform::system::ActionsText(list));
    auto& state = platform::system::State();
    // Recorded before the sender runs, so an answer that arrives during that call already finds
    // this tag, and recorded even when no sender is set.
    state.latest.tag = tag;
    state.latest.keys.clear();
    for (const NotificationAction& a : list) state.latest.keys.emplace_back(a.key);
    state.latest.shown = true;
    if (state.sender != nullptr) {
        state.sender(tag, {state.programName, state.desktopEntry, summaryText, bodyText, list});
    }
}

void ShowDesktopNotification(UINT tag, LPCSTR summary, LPCSTR body) {
    ShowDesktopNotificationWithActions(tag, summary, body, nullptr, 0);
}

void CloseDesktopNotification(UINT tag) {
    auto& state = platform::system::State();
    // Only the latest notification's state is tracked, but the closer is called for any tag. No
    // answer is queued here.
    if (state.latest.tag == tag) state.latest.shown = false;
    if (const auto closer = state.closer) closer(tag);
}

// There is one answer window at a time, and a later call replaces it. A null window stops new
// answers from being queued, while those already waiting stay until taken or forgotten.
void NotifyDesktopNotificationAnswers(HWND hwnd, UINT message) {
    auto& state = platform::system::State();
    state.answerWindow = hwnd;
    state.answerMessage = message;
}
