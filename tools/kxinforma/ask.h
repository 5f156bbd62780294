#pragma once

#include <string>
#include <vector>

namespace kxinforma {

struct AskOptions {
    std::string url;
    std::string caFile;
    std::string user = "<Usuario>";
    int connectTimeoutMs = 10000;
    int timeoutMs = 30000;
    std::vector<std::string> request;  // the operation and its arguments
};

// Logs in and runs one request of the session object; prints its outcome. The password comes from
// KXINFORMA_PASSWORD, else from the first line of standard input. Returns the exit code: 0 when the request
// succeeded, 1 when it failed, 2 for a request that cannot be made.
int ask(const AskOptions& options);

}  // namespace kxinforma
