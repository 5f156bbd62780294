// kxinforma: a stand-in for the online company-information service, and a client that asks it.
//
//   kxinforma serve --script FILE [--tls-dir DIR] [--log FILE]
//   kxinforma ask --url URL --ca FILE [--user NAME] [--connect-timeout MS] [--timeout MS] REQUEST ARGS...
//
// See README.md.

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "tools/kxinforma/ask.h"
#include "tools/kxinforma/serve.h"

namespace {

// Printed by usage, which returns 2; main passes that code on.
constexpr char kUsage[] =
    "usage: kxinforma serve --script FILE [--tls-dir DIR] [--log FILE]\n"
    "       kxinforma ask --url URL --ca FILE [--user NAME] [--connect-timeout MS] [--timeout MS] REQUEST "
    "ARGS...\n"
    "REQUEST: connect | cost KIND CIF | fiscal CIF | risk CIF | search-cif CIF | search-name NAME [SECOND]\n"
    "The password of ask comes from KXINFORMA_PASSWORD, else from the first line of standard input.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

// Dispatches on the first argument; an unknown command also falls to usage. Exceptions from either
// command, such as an unreadable script or a non-numeric timeout, end with 1 and the message.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    try {
        if (command == "serve") {
            kxinforma::ServeOptions options;
            for (int i = 2; i < argc; ++i) {
                std::string option = argv[i];
                // Every serve option takes a value, so an option as the last argument is a usage
                // error.
                if (i + 1 >= argc) return usage();
                if (option == "--script") {
                    options.script = argv[++i];
                } else if (option == "--tls-dir") {
                    options.tlsFolder = argv[++i];
                } else if (option == "--log") {
                    options.log = argv[++i];
                } else {
                    return usage();
                }
            }
            // --script is the only serve option that must be given.
            if (options.script.empty()) return usage();
            return kxinforma::serve(options);
        }
        if (command == "ask") {
            kxinforma::AskOptions options;
            int i = 2;
            // Options are read until the first word not starting with "--". That word and all
            // after it are the request, so in "--user x connect --timeout 5" the request is
            // "connect", "--timeout" and "5".
            for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
                std::string option = argv[i];
                if (i + 1 >= argc) return usage();
                std::string value = argv[++i];
                if (option == "--url") {
                    options.url = value;
                } else if (option == "--ca") {
                    options.caFile = value;
                } else if (option == "--user") {
                    options.user = value;
                } else if (option == "--connect-timeout") {
                    // stoi throws on a non-number; the catch below turns that into exit code 1.
                    options.connectTimeoutMs = std::stoi(value);
                } else if (option == "--timeout") {
                    options.timeoutMs = std::stoi(value);
                } else {
                    return usage();
                }
            }
            for (; i < argc; ++i)
                options.request.emplace_back(argv[i]);
            // Only the URL and a request are required; an empty caFile goes to the service
            // settings as it is.
            if (options.url.empty() || options.request.empty()) return usage();
            // The session's screens run headless: each answers by itself.
            kx::kit::SetBackend(std::make_unique<kx::kit::headless::HeadlessBackend>());
            return kxinforma::ask(options);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kxinforma: %s\n", error.what());
        return 1;
    }
    return usage();
}
