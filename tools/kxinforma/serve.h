#pragma once

#include <filesystem>
#include <optional>

namespace kxinforma {

struct ServeOptions {
    std::filesystem::path script;
    std::optional<std::filesystem::path>
        tlsFolder;  // nothing: a new private folder under the temporary folder
    std::optional<std::filesystem::path> log;
};

// Answers requests on 127.0.0.1 over TLS until it is ended; prints "ca <file>" and "ready <port>" once
// listening. Returns the exit code.
int serve(const ServeOptions& options);

}  // namespace kxinforma
