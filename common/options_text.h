// The stored texts of the options that are more than one word: the weekend day codes, the chime
// points and the last client's number. Pure functions on text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/win.h"

// Weekend: upper-cased; after leading blanks each F, M, S, T or W is read together with the
// character after it (SU, MO, TU, WE, TH, FR, SA set their day); everything else is passed over.
std::array<WORD, 7> ParseWeekendText(std::string_view text);
// "SU " ... "SA " for each weekend day, Sunday first.
std::string WeekendText(const std::array<WORD, 7>& days);
// Tone: each of "1" (quarter past), "2", "3", "4" (full hour) anywhere turns its point on.
std::array<WORD, 4> ParseToneText(std::string_view text);
// The digits of the points that are on, in order.
std::string ToneText(const std::array<WORD, 4>& points);
// LastClientNumber: the leading decimal number; 0 (none) for 0, a negative number, no number,
// or one beyond 32 bits.
long ParseLastClientText(std::string_view text);
