/*
 * Marks printing in progress with an empty file named after the process id in a private state
 * folder, and finds markers whose processes no longer run. MarkWhilePrinting wraps a page sink, so
 * the marker appears at the first page and goes on finish, on abandon or on destruction. FLAGFILE
 * reports markers left behind, and KXFLAGC deletes them.
 */
#include "host/print_incident.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/os/state_folder.h"

namespace kx::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "imprimiendo-";

std::optional<fs::path> markerOf(pid_t pid) {
    std::optional<fs::path> folder = os::privateStateFolder("print");
    if (!folder) return std::nullopt;
    return *folder / (kPrefix + std::to_string(pid));
}

bool running(pid_t pid) {
    // Signal 0 only probes the process: EPERM means it exists under another user, so it still
    // counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The markers of processes that are gone.
std::vector<fs::path> leftBehind() {
    std::vector<fs::path> markers;
    std::optional<fs::path> folder = os::privateStateFolder("print");
    if (!folder) return markers;
    std::error_code error;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        // The digits after the prefix are the pid. A name such as "imprimiendo-x" parses to 0 and
        // counts as left behind.
        pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + std::char_traits<char>::length(kPrefix)));
        if (pid <= 0 || !running(pid)) markers.push_back(entry.path());
    }
    return markers;
}

class MarkedSink final : public print::PageSink {
  public:
    explicit MarkedSink(std::unique_ptr<print::PageSink> sink) : sink_(std::move(sink)) {}
    ~MarkedSink() override { unmark(); }

    bool Ready() const override { return sink_->Ready(); }
    int ErrorCode() const override { return sink_->ErrorCode(); }
    std::string Problem() const override { return sink_->Problem(); }
    void PageStarted() override {
        // The marker is made once per sink, at its first page, and only when the state folder is
        // available.
        if (!marker_) {
            marker_ = markerOf(::getpid());
            if (marker_) std::ofstream(*marker_) << "";
        }
        sink_->PageStarted();
    }
    void TakePage(const print::Page& page) override { sink_->TakePage(page); }
    bool Finish(const print::TPrinter& device) override {
        bool finished = sink_->Finish(device);
        // The marker goes once the inner sink has finished, whatever the result. unmark clears
        // marker_, so the destructor's later call does nothing.
        unmark();
        return finished;
    }
    void Abandon() override {
        sink_->Abandon();
        unmark();
    }

  private:
    void unmark() {
        if (!marker_) return;
        std::error_code ignored;
        fs::remove(*marker_, ignored);
        marker_.reset();
    }
    std::unique_ptr<print::PageSink> sink_;
    std::optional<fs::path> marker_;
};

}  // namespace

bool FLAGFILE() {
    return !leftBehind().empty();
}

void KXFLAGC() {
    std::error_code ignored;
    for (const fs::path& marker : leftBehind())
        fs::remove(marker, ignored);
}

std::unique_ptr<print::PageSink> MarkWhilePrinting(std::unique_ptr<print::PageSink> sink) {
    return std::make_unique<MarkedSink>(std::move(sink));
}

}  // namespace kx::host
