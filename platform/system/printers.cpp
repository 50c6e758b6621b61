// LC_PAPER through glibc's langinfo, and the CUPS client library.
#include "platform/system/printers.h"

#include <cups/cups.h>
#include <langinfo.h>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale is not in <clocale>

#include <cstring>
#include <memory>

namespace platform::printers {

namespace {

constexpr int kLetterWidthMm = 216;
constexpr int kLetterHeightMm = 279;
constexpr double kHundredthsPerMm = 100.0;

// glibc hands the numeric LC_PAPER items back in the pointer's own (low) bits.
int LangInfoNumber(nl_item item, locale_t locale) {
    const char* text = nl_langinfo_l(item, locale);
    unsigned int number = 0;
    std::memcpy(&number, static_cast<const void*>(&text), sizeof number);
    return static_cast<int>(number);
}

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DinfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

}  // namespace

PaperSize PaperFromLocaleMillimetres(int widthMm, int heightMm) {
    return widthMm == kLetterWidthMm && heightMm == kLetterHeightMm ? kLetter : kA4;
}

PaperSize LocalePaper() {
    locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return kA4;
    const PaperSize paper = PaperFromLocaleMillimetres(LangInfoNumber(_NL_PAPER_WIDTH, locale),
                                                       LangInfoNumber(_NL_PAPER_HEIGHT, locale));
    freelocale(locale);
    return paper;
}

std::optional<std::string> DefaultDestination() {
    std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest || !dest->name) return std::nullopt;
    return std::string(dest->name);
}

Destination FindDestination(const std::string& name) {
    Destination found;
    std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr));
    if (!dest) return found;
    found.found = true;
    std::unique_ptr<cups_dinfo_t, DinfoDeleter> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size) &&
        size.width > 0 && size.length > 0) {
        found.media = PaperSize{size.width / kHundredthsPerMm, size.length / kHundredthsPerMm};
    }
    return found;
}

bool SubmitPdf(const std::string& destination, const std::string& path, const std::string& title) {
    cups_option_t* options = nullptr;
    int count = cupsAddOption("document-format", CUPS_FORMAT_PDF, 0, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.c_str(), path.c_str(),
                                   title.c_str(), count, options);
    cupsFreeOptions(count, options);
    return job > 0;
}

}  // namespace platform::printers
