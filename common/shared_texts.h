// The texts several subsystems show alike: the captions of the program's message boxes, the
// memory messages and the weekday names. One definition each, so they cannot drift apart.
#pragma once

#include <array>

namespace shared_texts {

inline constexpr char kCaption[] = "Date Vog";
// The short caption of the progress note and of some message boxes.
inline constexpr char kShortCaption[] = "vog";
inline constexpr char kOutOfMemory[] = "Out Of Memory";
inline constexpr char kRanOutOfMemory[] = "It Appears You Ran Out Of Memory";
inline constexpr char kNoTicklersToday[] = "No Tickler Events Located";
// Followed by the file's path.
inline constexpr char kEventFileNotRead[] =
    "An Error Occurred\r\nYour Event File Could Not Be Read Through:\r\n";

// Sunday first, as the weekday numbers count.
inline constexpr std::array kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};

}  // namespace shared_texts
