// The regional settings: any win.ini gives settings within their ranges, and the date, time and
// money texts built from them are whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/amount_text.h"
#include "calendar/date_text.h"
#include "calendar/regional.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_dir.h"
#include "platform/system/events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static's initializer runs once per process, so the home folder and the C locale are in
    // place before the first input is read.
    static const bool ready = [] {
        setenv("VOG_HOME", fuzz::ScratchDir().c_str(), 1);
        setenv("LC_ALL", "C", 1);
        platform::system::ResetSystemState();
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes serve twice: as the win.ini written here and as the amount handed to
    // ParseAmount below. The write must come before ReadRegionalSettings, which would otherwise
    // not see this input.
    fuzz::WriteFile(fuzz::ScratchDir() + "win.ini", bytes);
    ReadRegionalSettings();
    const RegionalSettings& r = Regional();
    fuzz::Check(r.dateOrderCode >= 1 && r.dateOrderCode <= 6, "date order code in 1..6");
    fuzz::Check(r.currencyDigits >= 0 && r.currencyDigits <= calendar::kMaxCurrencyDigits,
                "currency digits in range");
    // Day 22 and month 12 both take two digits, so the length is 2+1+2+1+2 = 8 in whatever order
    // the parts come.
    const std::string shortDate = ShortDateText(CalDate{2026, 22, 12});
    fuzz::Check(shortDate.size() == 8, "a short date is dd?mm?yy");
    const std::string time = TimeText(ClockTime{5, 21});
    fuzz::Check(!time.empty() && time.size() <= 8, "a time fits its 8 characters");
    const double amount = ParseAmount(bytes);
    const std::string money = AmountText(amount);
    fuzz::Check(money.size() >= 5 && money.size() < 400, "an amount text is whole");
    fuzz::Check(money.find("inf") == std::string::npos && money.find("nan") == std::string::npos,
                "an amount is a number");
    // With 2 currency digits the text must be 4 characters long; with none it must still be 2.
    fuzz::Check(ZeroAmountText().size() == 2 + static_cast<std::size_t>(r.currencyDigits),
                "zero has its decimals");
    return 0;
}
