#include "calendar/amount_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "calendar/regional.h"

std::string ZeroAmountText() {
    const RegionalSettings& settings = Regional();
    return std::string("0") + settings.decimalChar +
           std::string(static_cast<std::size_t>(std::max(settings.currencyDigits, 0)), '0');
}

double ParseAmount(std::string_view text) {
    std::string number(text);
    std::replace(number.begin(), number.end(), Regional().decimalChar, '.');
    const char* first = number.data();
    const char* last = first + number.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    if (first != last && *first == '+') ++first;
    double value = 0.0;
    // Locale-independent: the text now always uses a point.
    if (std::from_chars(first, last, value, std::chars_format::general).ec != std::errc{})
        return 0.0;
    // "inf" and "nan" read as numbers but are no amounts.
    return std::isfinite(value) ? value : 0.0;
}

std::string AmountText(double value) {
    constexpr int kDecimals = 2;
    std::array<char, 400> digits{};  // room for the largest double in fixed notation
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, kDecimals);
    return std::string(" ") + Regional().currencySymbol + std::string(digits.data(), result.ptr);
}
