/*
 * Runs a private cupsd for one test: the constructor makes a temporary folder and remembers
 * CUPS_SERVER, and start() writes the configuration, a pass-through filter and one PPD per queue,
 * forks the scheduler and waits for its socket. CUPS_SERVER is pointed at the socket only once it
 * answers, and every failure is left in failure_ rather than thrown. The destructor stops the
 * scheduler, restores or removes CUPS_SERVER and deletes the folder. waitForOutput,
 * copiesOfLastJob and forgetLastJob read and clear the files the filter writes under out.
 */
#include "tests/support/private_cupsd.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kCupsDaemonFolder = "/usr/lib/cups/daemon";

void write(const fs::path& file, const std::string& text, fs::perms perms = fs::perms(0644)) {
    // The unnamed stream is closed at the end of this statement, so the text is flushed before the
    // permissions change.
    std::ofstream(file) << text;
    fs::permissions(file, perms);
}

// A PPD whose only filter takes PDF through unchanged; A4 by default with hardware margins of 12 points
// left and right, 14 at the top and bottom.
const char* kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KXTEST.PPD"
*Manufacturer: "KX"
*Product: "(KX test)"
*ModelName: "KX test printer"
*ShortNickName: "KX test printer"
*NickName: "KX test printer"
*PSVersion: "(3010.000) 0"
*ColorDevice: False
*cupsFilter: "application/pdf 0 passthrough"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 14 583 828"
*ImageableArea Letter/Letter: "12 14 600 778"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
)PPD";

// Answers whether anything listens on the socket yet; the path is cut to fit sun_path.
bool connects(const fs::path& socket) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// queues.at(0) throws std::out_of_range for an empty list before anything is made.
PrivateCupsd::PrivateCupsd(std::vector<CupsQueue> queues) : queue_(queues.at(0).name) {
    std::string pattern = (fs::temp_directory_path() / "kxcups-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        failure_ = "cannot make a folder for the scheduler";
        return;
    }
    folder_ = pattern;
    socket_ = folder_ / "run" / "cups.sock";
    // Saved before start so the destructor can put it back even when start fails.
    if (const char* old = std::getenv("CUPS_SERVER")) {
        hadServer_ = true;
        previousServer_ = old;
    }
    if (!start(queues)) return;
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
}

bool PrivateCupsd::start(const std::vector<CupsQueue>& queues) {
    if (::access(kCupsd, X_OK) != 0) {
        failure_ = std::string(kCupsd) + " is not installed (package cups-daemon)";
        return false;
    }
    // The scheduler's own user (lp, when it runs as root) must reach the filter and the spool.
    fs::permissions(folder_, fs::perms(0755));
    for (const char* sub :
         {"conf", "conf/ppd", "spool", "cache", "state", "log", "run", "out", "bin", "bin/filter"})
        fs::create_directories(folder_ / sub);
    fs::permissions(folder_ / "out", fs::perms(0777));
    // ServerBin points at bin, so the system's daemon helpers must be reachable there beside the
    // private filter.
    fs::create_directory_symlink(kCupsDaemonFolder, folder_ / "bin" / "daemon");
    std::string f = folder_.string();
    // In the CUPS filter arguments $4 is the copies and $6 the file; with no file the job comes on
    // standard input.
    write(folder_ / "bin/filter/passthrough",
          "#!/bin/sh\necho \"$4\" > " + f + "/out/copies\nexec cat \"${6:-/dev/stdin}\"\n", fs::perms(0755));
    write(folder_ / "conf/cupsd.conf",
          "Listen " + socket_.string() +
              "\nLogLevel warn\nDefaultPaperSize A4\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
              "</Policy>\n");
    bool root = ::geteuid() == 0;
    // Only a root scheduler switches to lp, which is why the folder and out were opened up above.
    write(folder_ / "conf/cups-files.conf",
          "FileDevice Yes\nServerRoot " + f + "/conf\nServerBin " + f + "/bin\nRequestRoot " + f +
              "/spool\nCacheDir " + f + "/cache\nStateDir " + f + "/state\nTempDir " + f +
              "/spool\nErrorLog " + f + "/log/error_log\nAccessLog " + f + "/log/access_log\nPageLog " + f +
              "/log/page_log\n" + (root ? "User lp\nGroup lp\n" : ""));
    std::string printers;
    for (const CupsQueue& queue : queues) {
        bool first = &queue == &queues.front();
        write(folder_ / "conf/ppd" / (queue.name + ".ppd"), kPpd);
        std::string kind = first ? "DefaultPrinter" : "Printer";
        // output() is named after the first queue, so every queue left without a URI prints into
        // that same file.
        std::string uri = queue.deviceUri.empty() ? "file://" + output().string() : queue.deviceUri;
        printers += "<" + kind + " " + queue.name + ">\nInfo " + queue.description + "\nLocation " +
                    queue.location + "\nDeviceURI " + uri + "\nState Idle\nAccepting Yes\nShared No\n</" +
                    kind + ">\n";
    }
    write(folder_ / "conf/printers.conf", printers, fs::perms(0600));
    // The child runs cupsd in the foreground (-f), so pid_ is the scheduler itself and can be
    // signalled and reaped; 127 marks a failed exec.
    pid_ = ::fork();
    if (pid_ == 0) {
        std::string conf = f + "/conf/cupsd.conf";
        std::string files = f + "/conf/cups-files.conf";
        ::execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls up to 100 times at 100 ms each, which is the ten seconds the failure message names.
    for (int waited = 0; waited < 100; ++waited) {
        if (connects(socket_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream log(folder_ / "log/error_log");
    std::stringstream text;
    text << log.rdbuf();
    failure_ = "cupsd did not start within ten seconds: " + text.str();
    return false;
}

PrivateCupsd::~PrivateCupsd() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (hadServer_) {
        ::setenv("CUPS_SERVER", previousServer_.c_str(), 1);
    } else {
        ::unsetenv("CUPS_SERVER");
    }
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string PrivateCupsd::copiesOfLastJob() const {
    std::ifstream in(folder_ / "out" / "copies");
    // Only the first line is read; it is empty when no job has run the filter.
    std::string copies;
    std::getline(in, copies);
    return copies;
}

void PrivateCupsd::forgetLastJob() const {
    std::error_code ignored;
    // Removing both files keeps waitForOutput from accepting the previous job's output.
    fs::remove(output(), ignored);
    fs::remove(folder_ / "out" / "copies", ignored);
}

bool PrivateCupsd::waitForOutput(const std::string& ending) const {
    for (int waited = 0; waited < 100; ++waited) {
        std::ifstream in(output(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        // Trailing line ends are dropped first, so output ending in "%%EOF\r\n" still matches the
        // default ending.
        while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
            content.pop_back();
        // The copies file shows that the filter ran for a job, not merely that an output file
        // exists.
        if (!copiesOfLastJob().empty() && content.ends_with(ending)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace kxtest
