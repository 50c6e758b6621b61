// A real CUPS server end to end: the test starts its own cupsd (its configuration, spool and
// state under a temporary directory, listening on a loopback port of its own), adds a raw queue
// whose backend (a small script of the test's) writes what it is sent to a file, prints the
// all-events report to it, and reads the PDF back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "tests/print/print_fixture.h"

namespace print_test {
namespace {

using namespace std::chrono_literals;

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    (void)bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// One cupsd of the test's own, stopped when the object goes.
class CupsServer {
  public:
    explicit CupsServer(const fs::path& root) : m_root(root), m_port(FreeLoopbackPort()) {
        for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "bin"}) {
            fs::create_directories(root / sub);
        }
        // The server's programs are the system's, but for a backend that copies the job to the
        // file its device URI names ("vogfile:/path").
        for (const char* sub : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"}) {
            fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, root / "bin" / sub);
        }
        fs::create_directories(root / "bin" / "backend");
        const fs::path backend = root / "bin" / "backend" / "vogfile";
        std::ofstream(backend)
            << "#!/bin/sh\n"
               "[ $# -eq 0 ] && { echo 'file vogfile \"Vog test\" \"Vog test\"'; exit 0; }\n"
               "out=${DEVICE_URI#vogfile:}\n"
               "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n";
        fs::permissions(backend, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
        fs::permissions(root / "out", fs::perms::all);
        fs::permissions(root / "tmp", fs::perms::all);
        std::ofstream(root / "etc" / "cupsd.conf")
            << "Listen 127.0.0.1:" << m_port << "\nLogLevel warn\nDefaultAuthType None\n"
            << "Browsing Off\nWebInterface No\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  "
               "</Limit>\n</Policy>\n";
        std::ofstream(root / "etc" / "cups-files.conf")
            << "ServerRoot " << (root / "etc").string() << "\nRequestRoot "
            << (root / "spool").string() << "\nTempDir " << (root / "tmp").string() << "\nCacheDir "
            << (root / "cache").string() << "\nStateDir " << (root / "state").string()
            << "\nErrorLog " << (root / "log" / "error_log").string() << "\nAccessLog "
            << (root / "log" / "access_log").string() << "\nPageLog "
            << (root / "log" / "page_log").string() << "\nServerBin " << (root / "bin").string()
            << "\n";
        m_pid = fork();  // NOLINT(cppcoreguidelines-prefer-member-initializer)
        if (m_pid == 0) {
            const std::string conf = (root / "etc" / "cupsd.conf").string();
            const std::string files = (root / "etc" / "cups-files.conf").string();
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !Accepts(m_port); ++i) std::this_thread::sleep_for(50ms);
    }
    ~CupsServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool Running() const { return m_pid > 0 && Accepts(m_port); }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Runs a CUPS client tool against this server; its exit status.
    int Tool(const std::string& command) const {
        return std::system(("CUPS_SERVER=" + Server() + " " + command + " >>'" +
                            (m_root / "log" / "tools.txt").string() + "' 2>&1")
                               .c_str());
    }
    std::string ErrorLog() const { return scenario::ReadText(m_root / "log" / "error_log"); }

  private:
    fs::path m_root;
    int m_port;
    pid_t m_pid = -1;
};

// Waits until the queue has no job left that is not completed, and the file is written.
bool JobCompleted(const CupsServer& cups, const fs::path& output) {
    for (int i = 0; i < 200; ++i) {
        if (cups.Tool("test -z \"$(lpstat -o vogtest)\"") == 0 && fs::exists(output) &&
            fs::file_size(output) > 0) {
            return cups.Tool("lpstat -W completed -o vogtest | grep -q vogtest") == 0;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// A driver that takes PDF as it is, with US Letter and A4: Letter first, A4 by default.
constexpr char kA4DefaultPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VOGTEST.PPD"
*Manufacturer: "Vog"
*Product: "(Vog Test)"
*ModelName: "Vog Test"
*ShortNickName: "Vog Test"
*NickName: "Vog Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";

// The first page's size in whole points, as pdfinfo reports it ("595x842"); empty without it.
std::string PageSize(const fs::path& pdf) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string text;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) text += buffer.data();
    double width = 0;
    double height = 0;
    const std::size_t at = text.find("Page size:");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "Page size: %lf x %lf", &width, &height) != 2) {
        return {};
    }
    return std::to_string(std::lround(width)) + "x" + std::to_string(std::lround(height));
}

TEST_F(PrintScenario, AReportGoesThroughARealCupsQueue) {
    if (!fs::exists("/usr/sbin/cupsd") || !HaveTool("lpadmin") || !HaveTool("lpstat"))
        GTEST_SKIP() << "CUPS (cups-daemon, cups-client) is not installed";
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const CupsServer cups(dir / "cups");
    if (!cups.Running()) GTEST_SKIP() << "cupsd could not be started: " << cups.ErrorLog();
    const fs::path output = dir / "cups" / "out" / "printed.pdf";
    ASSERT_EQ(cups.Tool("lpadmin -p vogtest -E -v 'vogfile:" + output.string() + "'"), 0)
        << cups.ErrorLog();

    scenario::WriteEventFile(dir / "vog.d8a", {scenario::MakeEvent("Dentist", 3, 7, 2027, 5),
                                               scenario::MakeEvent("Rent", 0, 15, 2027)});
    const std::string environment = "CUPS_SERVER=" + cups.Server();
    Printer("device=Office Laser,cups,vogtest");
    auto t = Run("command CM_PRINT_ALL_EVENTS\n", environment);
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
    ASSERT_TRUE(JobCompleted(cups, output)) << cups.ErrorLog();
    const PdfText text = ReadPdf(output);
    ASSERT_EQ(text.pages.size(), 1u);
    EXPECT_EQ(text.pages[0].at(0), std::string(35, ' ') + "All Events");
    EXPECT_EQ(text.pages[0].at(4), "         03/07/27    5     Dentist");
    EXPECT_EQ(text.pages[0].at(5), "         ?\?/15/27    0     Rent");
    // A queue that names no paper: the locale's (A4 in the C locale), not US Letter.
    EXPECT_EQ(PageSize(output), "595x842");

    // The page is the destination's default media, here the user's own choice in lpoptions:
    // Letter holds 62 collected lines a page, A4 67.
    const fs::path home = dir / "cups" / "home";
    fs::create_directories(home);
    ASSERT_EQ(
        cups.Tool("HOME='" + home.string() + "' lpoptions -p vogtest -o media=na_letter_8.5x11in"),
        0);
    std::vector<EventRecord> many;
    many.reserve(63);
    for (int i = 0; i < 63; ++i) many.push_back(scenario::MakeEvent("Line", 1, 1 + i % 28, 2027));
    scenario::WriteEventFile(dir / "vog.d8a", many);
    fs::remove(output);
    t = Run("command CM_PRINT_ALL_EVENTS\n", environment + " HOME='" + home.string() + "'");
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=2")) << t.Text();
    ASSERT_TRUE(JobCompleted(cups, output)) << cups.ErrorLog();

    // With no printer in win.ini the server's default destination prints.
    fs::remove(output);
    ASSERT_EQ(cups.Tool("lpadmin -d vogtest"), 0);
    Printer("");
    t = Run("command CM_PRINT_ALL_EVENTS\n", environment);
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
    EXPECT_TRUE(JobCompleted(cups, output)) << cups.ErrorLog();

    // A locale that prefers US Letter, built for the test where localedef can.
    std::string letter;
    if (std::system(
            ("localedef -i en_US -f UTF-8 '" + (dir / "en_US.UTF-8").string() + "' >/dev/null 2>&1")
                .c_str()) == 0) {
        letter = " LOCPATH='" + dir.string() + "' LC_PAPER=en_US.UTF-8";
    }
    // A queue set to A4, and one whose driver has A4 as its default (the client library's
    // cupsGetDestMediaDefault takes US Letter there), print on A4 whatever the locale prefers.
    const fs::path a4Output = dir / "cups" / "out" / "a4.pdf";
    const fs::path ppd = dir / "cups" / "a4.ppd";
    std::ofstream(ppd) << kA4DefaultPpd;
    for (const std::string& queue :
         {std::string("-o media-default=iso_a4_210x297mm"), "-P '" + ppd.string() + "'"}) {
        cups.Tool("lpadmin -x voga4");
        ASSERT_EQ(cups.Tool("lpadmin -p voga4 -E -v 'vogfile:" + a4Output.string() + "' " + queue),
                  0)
            << cups.ErrorLog();
        fs::remove(a4Output);
        Printer("device=Office Laser,cups,voga4");
        t = Run("command 30\n", environment + letter);
        EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
        for (int i = 0; i < 200 && !(fs::exists(a4Output) && fs::file_size(a4Output) > 0); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(a4Output)) << cups.ErrorLog();
        EXPECT_EQ(PageSize(a4Output), "595x842") << queue;
    }

    // A queue the server does not have: the job cannot start, and the user is told.
    Printer("device=Office Laser,cups,no-such-queue");
    t = Run("command CM_PRINT_ALL_EVENTS\npress OK\n", environment);
    EXPECT_TRUE(t.Has("msgbox \"Date Vog\" \"General Printer Error\" OK exclamation")) << t.Text();
}

}  // namespace
}  // namespace print_test
