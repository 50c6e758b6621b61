// LC_PAPER through glibc's langinfo, and the CUPS client library. The CUPS library (and the
// network, security and directory-service libraries behind it) is loaded at the first printer
// question, so that a run that prints nothing never maps it.
#include "platform/system/printers.h"

#include <cups/cups.h>
#include <cups/pwg.h>
#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale is not in <clocale>

#include <cstdio>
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

constexpr char kCupsLibrary[] = "libcups.so.2";

// The CUPS calls this file makes, found in the library once it is loaded.
struct Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&ippGetString) ippString = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&pwgMediaForPWG) mediaForPwg = nullptr;
    decltype(&pwgMediaForLegacy) mediaForLegacy = nullptr;
    decltype(&pwgMediaForPPD) mediaForPpd = nullptr;
};

template <typename Proc>
bool Bind(void* library, const char* name, Proc& proc) {
    proc = reinterpret_cast<Proc>(dlsym(library, name));
    return proc != nullptr;
}

// The library, loaded on the first call and kept to the end of the run; null (said once on
// standard error) when it cannot be loaded, and then there are no printers.
const Cups* LoadCups() {
    static const std::optional<Cups> cups = []() -> std::optional<Cups> {
        void* library = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
        Cups c;
        if (library != nullptr && Bind(library, "cupsGetNamedDest", c.getNamedDest) &&
            Bind(library, "cupsFreeDests", c.freeDests) &&
            Bind(library, "cupsCopyDestInfo", c.copyDestInfo) &&
            Bind(library, "cupsFreeDestInfo", c.freeDestInfo) &&
            Bind(library, "cupsFindDestDefault", c.findDestDefault) &&
            Bind(library, "ippGetString", c.ippString) &&
            Bind(library, "cupsAddOption", c.addOption) &&
            Bind(library, "cupsPrintFile2", c.printFile2) &&
            Bind(library, "cupsFreeOptions", c.freeOptions) &&
            Bind(library, "cupsGetOption", c.getOption) &&
            Bind(library, "pwgMediaForPWG", c.mediaForPwg) &&
            Bind(library, "pwgMediaForLegacy", c.mediaForLegacy) &&
            Bind(library, "pwgMediaForPPD", c.mediaForPpd)) {
            return c;
        }
        const char* why = dlerror();
        std::fprintf(stderr, "vog: no printers: cannot load %s (%s)\n", kCupsLibrary,
                     why != nullptr ? why : "a call is missing");
        return std::nullopt;
    }();
    return cups ? &*cups : nullptr;
}

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { LoadCups()->freeDests(1, dest); }
};
struct DinfoDeleter {
    void operator()(cups_dinfo_t* info) const { LoadCups()->freeDestInfo(info); }
};

// The paper a media name gives (a PWG name such as iso_a4_210x297mm, or a legacy or PPD one
// such as A4 or Letter); nothing for a name the library does not know.
std::optional<PaperSize> MediaPaper(const Cups& cups, const char* media) {
    const pwg_media_t* pwg = cups.mediaForPwg(media);
    if (!pwg) pwg = cups.mediaForLegacy(media);
    if (!pwg) pwg = cups.mediaForPpd(media);
    if (!pwg || pwg->width <= 0 || pwg->length <= 0) return std::nullopt;
    return PaperSize{pwg->width / kHundredthsPerMm, pwg->length / kHundredthsPerMm};
}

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
    const Cups* cups = LoadCups();
    if (cups == nullptr) return std::nullopt;
    std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest || !dest->name) return std::nullopt;
    return std::string(dest->name);
}

Destination FindDestination(const std::string& name) {
    Destination found;
    const Cups* cups = LoadCups();
    if (cups == nullptr) return found;
    std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cups->getNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr));
    if (!dest) return found;
    found.found = true;
    std::unique_ptr<cups_dinfo_t, DinfoDeleter> info(
        cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    // The media the user chose for the queue (lpoptions), else the queue's own default
    // (media-default): the library's cupsGetDestMediaDefault would take US Letter for the second.
    const char* media = cups->getOption("media", dest->num_options, dest->options);
    if (media == nullptr && info) {
        if (ipp_attribute_t* fallback =
                cups->findDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "media")) {
            media = cups->ippString(fallback, 0, nullptr);
        }
    }
    if (media != nullptr) found.media = MediaPaper(*cups, media);
    return found;
}

bool SubmitPdf(const std::string& destination, const std::string& path, const std::string& title) {
    const Cups* cups = LoadCups();
    if (cups == nullptr) return false;
    cups_option_t* options = nullptr;
    int count = cups->addOption("document-format", CUPS_FORMAT_PDF, 0, &options);
    const int job = cups->printFile2(CUPS_HTTP_DEFAULT, destination.c_str(), path.c_str(),
                                     title.c_str(), count, options);
    cups->freeOptions(count, options);
    return job > 0;
}

}  // namespace platform::printers
