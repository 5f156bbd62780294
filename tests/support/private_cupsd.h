#pragma once
// A print scheduler of the test's own: cupsd in a private folder, listening on a socket there, with one
// queue made the default. The queue prints to a file (`FileDevice Yes`, a file: URI) through a filter that
// passes the document through unchanged and notes the copies asked for, so a test reads exactly what the
// spooler received. CUPS_SERVER points at the socket while the object lives. Tests using it carry the label
// "cups".

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {

struct CupsQueue {
    std::string name;
    std::string description;
    std::string location;
    std::string deviceUri;  // empty: the file the fixture reads (output())
};

class PrivateCupsd {
  public:
    // Starts the scheduler with these queues; the first prints to output() and is the default.
    explicit PrivateCupsd(std::vector<CupsQueue> queues = {{"kxprueba", "Cola de pruebas", "Sala 2", ""}});
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Empty when the scheduler runs; otherwise why it does not.
    const std::string& failure() const { return failure_; }
    const std::string& queue() const { return queue_; }
    const std::filesystem::path& socket() const { return socket_; }
    // What the queue printed last, and the copies its last job asked for.
    std::filesystem::path output() const { return folder_ / "out" / (queue_ + ".prn"); }
    std::string copiesOfLastJob() const;
    // Waits (up to ten seconds) until a job has gone through the default queue's filter into its output
    // and the output ends with `ending` (followed by at most a line end).
    bool waitForOutput(const std::string& ending = "%%EOF") const;
    void forgetLastJob() const;

  private:
    bool start(const std::vector<CupsQueue>& queues);
    std::filesystem::path folder_;
    std::filesystem::path socket_;
    std::string queue_;
    std::string failure_;
    int pid_ = -1;
    std::string previousServer_;
    bool hadServer_ = false;
};

}  // namespace kxtest
