#pragma once
// The stand-in service (`kxinforma serve`) run by a test: started with a script in a folder of its own,
// ended when the object goes. And `kxinforma ask`, run with the password in its environment.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {

class InformaServer {
  public:
    // Writes the script and starts the server; fails the test when it does not say it is ready.
    InformaServer(const std::filesystem::path& folder, const std::string& script);
    ~InformaServer();
    InformaServer(const InformaServer&) = delete;
    InformaServer& operator=(const InformaServer&) = delete;

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::filesystem::path caFile() const { return folder_ / "tls" / "ca.pem"; }
    std::filesystem::path logFile() const { return folder_ / "serve.log"; }
    // The log's lines.
    std::vector<std::string> log() const;

  private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

struct AskResult {
    int exitCode = -1;
    std::string output;  // standard output
};

// Runs `kxinforma ask ARGS...` with KXINFORMA_PASSWORD set to `password`.
AskResult askInforma(const std::vector<std::string>& args, const std::string& password);

}  // namespace kxtest
