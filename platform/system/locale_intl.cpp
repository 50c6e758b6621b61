// The environment's locale, category by category as setlocale(LC_ALL, "") would resolve it, read
// through a locale object of its own: the process locale is never changed.
#include "platform/system/locale_intl.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "platform/system/profile_text.h"
#include "platform/system/reset_parts.h"

namespace platform::system::intl {
namespace {

struct LocaleFree {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// LC_ALL, then the category's own variable, then LANG.
std::string CategoryName(const char* variable) {
    for (const char* name : {"LC_ALL", variable, "LANG"}) {
        if (const auto value = Env(name); !value.empty()) return std::string(value);
    }
    return "C";
}

bool HasOpinion(std::string_view name) {
    return !(name == "C" || name == "POSIX" || name.starts_with("C.") ||
             name.starts_with("POSIX."));
}

// The environment's locale for one category, or null when it is "C" or not installed.
Locale Open(int mask, const char* variable) {
    const std::string name = CategoryName(variable);
    if (!HasOpinion(name)) return nullptr;
    return Locale(newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr)));
}

std::string_view Info(nl_item item, const Locale& locale) {
    const char* text = nl_langinfo_l(item, locale.get());
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// A numeric item of LC_MONETARY: its first byte, CHAR_MAX when the locale leaves it open.
// The byte may be zero, so it is read as a byte, not as a string.
std::optional<int> Number(nl_item item, const Locale& locale) {
    const char* text = nl_langinfo_l(item, locale.get());
    if (text == nullptr || *text == CHAR_MAX) return std::nullopt;
    return static_cast<int>(static_cast<unsigned char>(*text));
}

void AddTime(Values& out) {
    const Locale time = Open(LC_TIME_MASK, "LC_TIME");
    if (!time) return;
    AddDateKeys(Info(D_FMT, time), out);
    AddTimeKeys(Info(T_FMT, time), out);
    AddValue(out, "s1159", Info(AM_STR, time));
    AddValue(out, "s2359", Info(PM_STR, time));
}

void AddMoney(Values& out) {
    const Locale money = Open(LC_MONETARY_MASK, "LC_MONETARY");
    if (!money) return;
    AddCurrencyKey(Info(CRNCYSTR, money), out);
    const auto precedes = Number(P_CS_PRECEDES, money);
    const auto space = Number(P_SEP_BY_SPACE, money);
    if (precedes && space) {
        // 0 symbol first, 1 symbol last, 2 and 3 the same with a blank between.
        const int position = (*precedes != 0 ? 0 : 1) + (*space != 0 ? 2 : 0);
        AddValue(out, "iCurrency", std::to_string(position));
    }
    auto digits = Number(FRAC_DIGITS, money);
    if (!digits) digits = Number(INT_FRAC_DIGITS, money);
    if (digits) AddValue(out, "iCurrDigits", std::to_string(*digits));
}

void AddNumbers(Values& out) {
    const Locale numbers = Open(LC_NUMERIC_MASK, "LC_NUMERIC");
    const Locale money = Open(LC_MONETARY_MASK, "LC_MONETARY");
    std::string_view decimal = numbers ? Info(RADIXCHAR, numbers) : std::string_view();
    if (decimal.empty() && money) decimal = Info(MON_DECIMAL_POINT, money);
    AddValue(out, "sDecimal", decimal);
    std::string_view thousands = numbers ? Info(THOUSEP, numbers) : std::string_view();
    if (thousands.empty() && money) thousands = Info(MON_THOUSANDS_SEP, money);
    AddValue(out, "sThousand", thousands);
}

std::optional<Values>& Cache() {
    static std::optional<Values> cache;
    return cache;
}

}  // namespace

std::optional<std::string> LocaleValue(std::string_view key) {
    if (!Cache()) {
        Values values;
        AddTime(values);
        AddMoney(values);
        AddNumbers(values);
        Cache() = std::move(values);
    }
    for (const auto& [name, value] : *Cache()) {
        if (EqualsNoCase(name, key)) return value;
    }
    return std::nullopt;
}

}  // namespace platform::system::intl

void platform::system::detail::ForgetLocale() {
    intl::Cache().reset();
}
