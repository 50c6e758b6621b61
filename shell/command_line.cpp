/*
 * Decides, ahead of the start-up, whether a command line asks for an answer instead of a run, and
 * builds the texts of those answers. AnswerCommandLine splits the line at spaces and returns a
 * verdict; for a refusal it adds the offending word, from which RefusalText makes its message.
 * Nothing here prints, exits or keeps state, so acting on the verdict is left to the caller.
 */
#include "shell/command_line.h"

namespace {

constexpr std::string_view kOptionPrefix = "--";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

// A raw string, so its quotes and line breaks stand as they are printed; a closing parenthesis
// directly followed by a double quote would end it early.
constexpr std::string_view kUsage =
    R"(Usage: vog [N] [~...]
       vog --help | --version

Date Vog: date reminders, a desk calendar and clock, and a time logger.
Started at login, it checks the day's reminders and then, as its options say, quits, stays
as an icon or stays open as a small clock-and-calendar window.

Arguments:
  N            an N (either case) anywhere before the first "~" of the first 105
               characters of the command line: start in the normal window whatever the
               display option says ("vog N", "vog -n" and "vog /n" all do)
  ~            the command line ends here for the program: an N after it does nothing
  --help       print this help and exit
  --version    print the version and exit

Environment:
  VOG_HOME=DIR         data files, help file, vog.ini and win.ini all in DIR
  XDG_DATA_HOME        without VOG_HOME the data files are in $XDG_DATA_HOME/vog
                       (~/.local/share/vog)
  XDG_CONFIG_HOME      without VOG_HOME vog.ini and win.ini are in $XDG_CONFIG_HOME/vog
                       (~/.config/vog)
  XDG_CACHE_HOME       the font files found are kept in $XDG_CACHE_HOME/vog (~/.cache/vog)
  VOG_BACKEND=headless|sdl
                       no window, or a window; without it a window when DISPLAY or
                       WAYLAND_DISPLAY is set
  VOG_CLOCK="YYYY-MM-DD HH:MM[:SS]"
                       a virtual clock starting at that local time
  VOG_SCRIPT=FILE      without a window: the automation script to run
  VOG_TRANSCRIPT=FILE  where the transcript goes; without it standard output without a
                       window, and nowhere with one
  LC_PAPER             the paper of a PDF file and of a printer that names none

Files:
  vog.d8a, vog.sav     events, old events
  vog.tic, vog.wee     ticklers, recurring (Weekly+) events
  vog.ala              alarms
  vog.cot, vog.cli     the computer log, the clients
  C<n>.clm             the work log of client number n
  vog.ini              the options
  win.ini              regional formats in [intl], the printer in [windows] device=
                       (NAME,pdf,/path/to/file.pdf or NAME,cups,DESTINATION; without it the
                       CUPS default destination)

Exit status: 0 when the program ends normally, 1 when it cannot start its window,
2 for a command line or an environment setting it cannot use, 3 when it failed.
See vog(1).
)";

}  // namespace

CommandLineAnswer AnswerCommandLine(std::string_view commandLine) {
    std::size_t at = 0;
    while (at < commandLine.size()) {
        const std::size_t start = commandLine.find_first_not_of(' ', at);
        // Only spaces are left, as after a trailing blank; without this stop, npos would be used
        // as a position below.
        if (start == std::string_view::npos) break;
        std::size_t end = commandLine.find(' ', start);
        // The last word has no space after it, so it ends with the line. For "N --help" the first
        // pass takes 0 to 1 and moves on; the second starts at 2, finds no space and ends at 8.
        if (end == std::string_view::npos) end = commandLine.size();
        const std::string_view word = commandLine.substr(start, end - start);
        if (word.starts_with(kOptionPrefix)) {
            // The match is exact and case-sensitive: "--Help", "--version=1" and a bare "--" are
            // all refused, while "-n" never gets this far.
            if (word == kHelpOption) return {CommandLineAnswer::Kind::Help, {}};
            if (word == kVersionOption) return {CommandLineAnswer::Kind::Version, {}};
            // The word is copied, so the answer stays valid after the text behind the view is
            // gone.
            return {CommandLineAnswer::Kind::Refused, std::string(word)};
        }
        at = end;
    }
    return {};
}

std::string UsageText() {
    return std::string(kUsage);
}

std::string VersionText() {
    return std::string("vog ") + VOG_VERSION + "\n";
}

std::string RefusalText(std::string_view word) {
    return "vog: unknown option " + std::string(word) + "\n";
}
