// Money amounts as text, with the regional currency symbol and decimal character.
#pragma once

#include <string>
#include <string_view>

// "0", the decimal character, then as many "0" as the currency digits.
std::string ZeroAmountText();
// Every decimal character becomes a point, then the text is read as a decimal number (0 without
// digits; reading stops at the first character that cannot continue the number). An infinity or
// not-a-number reads as 0.
double ParseAmount(std::string_view text);
// A space, the currency symbol and the value with exactly two decimals and a point.
std::string AmountText(double value);
