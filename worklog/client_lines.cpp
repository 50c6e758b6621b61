/*
 * Builds the texts shown for a client from values passed in, touching neither files nor shared
 * state.
 */
#include "worklog/client_lines.h"

#include "common/dialog_conventions.h"

namespace worklog {

namespace {
constexpr std::size_t kJobNumberPlaces = 7;
}

std::string ChooserLine(const ClientRecord& client) {
    std::string number = std::to_string(client.jobNumber);
    // The size test guards an unsigned subtraction: "42" gets 7 - 2 = 5 spaces, while a longer
    // number is kept whole.
    if (number.size() < kJobNumberPlaces) number.insert(0, kJobNumberPlaces - number.size(), ' ');
    return number + "  " + std::string(client.name.View()) + "  (" +
           std::string(client.description.View()) + ")";
}

std::string ClientDialogCaption(WORD mode, std::int16_t type) {
    // Modes other than delete and edit read as "Add ".
    const char* verb = mode == kModeDelete ? "Delete " : mode == kModeEdit ? "Edit " : "Add ";
    const char* noun = type == kClientPerson    ? "Person"
                       : type == kClientProject ? "Project"
                       : type == kClientCompany ? "Company"
                                                : "Client";
    return std::string(verb) + noun;
}

}  // namespace worklog
