// What the system knows about printers: the paper size the locale prefers, and the CUPS client
// (the default destination, a destination's default media, handing a finished PDF to a queue).
#pragma once

#include <optional>
#include <string>

namespace platform::printers {

struct PaperSize {
    double widthMm = 0;
    double heightMm = 0;
};
inline constexpr PaperSize kA4{210.0, 297.0};
inline constexpr PaperSize kLetter{215.9, 279.4};

// The paper a locale category reports in whole millimetres: Letter where it says Letter, else A4.
PaperSize PaperFromLocaleMillimetres(int widthMm, int heightMm);
// The paper of LC_PAPER in the environment; A4 when the locale cannot be loaded.
PaperSize LocalePaper();

// The default CUPS destination (LPDEST, PRINTER, lpoptions, then the server's default), if any.
std::optional<std::string> DefaultDestination();

// A CUPS destination as a job needs it: whether it exists and the paper of its default media.
struct Destination {
    bool found = false;
    std::optional<PaperSize> media;
};
Destination FindDestination(const std::string& name);

// Sends a PDF to a destination as one job titled `title`; true when the server took it.
bool SubmitPdf(const std::string& destination, const std::string& path, const std::string& title);

}  // namespace platform::printers
