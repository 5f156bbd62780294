// kxpanel: a stand-in for the management panel program.
//   kxpanel [--log FILE] [--script FILE] [--window]
//   kxpanel send (--class C | --caption T)... (--copydata CODE --hex BYTES | --registered NAME
//                [--wparam N] [--lparam N]) [--timeout MS] [--wait MS]

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kxpanel/panel.h"
#include "tools/kxpanel/send_command.h"
#include "tools/kxpanel/serve_loop.h"

namespace {

using namespace kx::kxpanel;

// Printed after a UsageError's message; main then exits with 2.
constexpr const char* kUsage =
    "usage: kxpanel [--log FILE] [--script FILE] [--window]\n"
    "       kxpanel send [--class C] [--caption T] (--copydata CODE --hex BYTES |\n"
    "                    --registered NAME [--wparam N] [--lparam N]) [--timeout MS] [--wait MS]\n";

// Thrown for any bad command line; main prints its text and the usage and exits with 2.
struct UsageError {
    std::string what;
};

// The whole text must be a number of Number's type: "42" parses, while "42x", "", "-1" for an
// unsigned type, or a value past the type's range throw.
template <class Number>
Number number(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError{"\"" + std::string(text) + "\" is not a number"};
    return value;
}

// Takes two hex digits per byte, in either case, so "0aFF" gives bytes 0x0a and 0xff; an odd
// length or a non-hex digit throws.
std::string bytesFromHex(std::string_view hex) {
    if (hex.size() % 2) throw UsageError{"--hex needs two digits per byte"};
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i + 2)
            throw UsageError{"--hex holds a non-hex digit"};
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// The options as NAME VALUE pairs, after the first `skip` arguments; flags listed in `flags` take no value.
std::vector<std::pair<std::string, std::string>> options(int argc, char** argv, int skip,
                                                         const std::vector<std::string>& flags) {
    std::vector<std::pair<std::string, std::string>> out;
    // Every argument from skip on must start with "--". A value is the next argument whatever it
    // looks like, so "--log --window" logs to a file named "--window".
    for (int i = skip; i < argc; ++i) {
        std::string name = argv[i];
        if (!name.starts_with("--")) throw UsageError{"unexpected \"" + name + "\""};
        bool flag = std::find(flags.begin(), flags.end(), name) != flags.end();
        // A value option given as the last argument throws.
        if (!flag && i + 1 == argc) throw UsageError{name + " needs a value"};
        out.emplace_back(name, flag ? "" : argv[++i]);
    }
    return out;
}

// An option given twice keeps its last value. At least one of --class and --caption must be given,
// and exactly one of --copydata and --registered.
SendOptions sendOptions(int argc, char** argv) {
    SendOptions send;
    bool hexGiven = false;
    for (auto& [name, value] : options(argc, argv, 2, {})) {
        if (name == "--class") {
            send.cClass = value;
        } else if (name == "--caption") {
            send.cCaption = value;
        } else if (name == "--copydata") {
            send.lCopyData = true;
            send.nCode = number<std::uint32_t>(value);
        } else if (name == "--hex") {
            send.cBytes = bytesFromHex(value);
            hexGiven = true;
        } else if (name == "--registered") {
            send.cRegistered = value;
        } else if (name == "--wparam") {
            send.nWParam = number<std::int64_t>(value);
        } else if (name == "--lparam") {
            send.nLParam = number<std::int64_t>(value);
        } else if (name == "--timeout") {
            send.nTimeoutMs = number<std::uint32_t>(value);
        } else if (name == "--wait") {
            send.nWaitMs = number<std::uint32_t>(value);
        } else {
            throw UsageError{"unknown option " + name};
        }
    }
    if (!send.cClass && !send.cCaption) throw UsageError{"send needs --class or --caption"};
    // The two sides are equal exactly when both or neither are given: with both, true == true;
    // with neither, false == false.
    if (send.lCopyData == !send.cRegistered.empty())
        throw UsageError{"send needs --copydata or --registered"};
    // --hex without --copydata is accepted; its bytes are parsed and kept in cBytes.
    if (send.lCopyData && !hexGiven) throw UsageError{"--copydata needs --hex"};
    return send;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError{"cannot read " + path};
    // Reads the whole file as bytes; binary mode keeps carriage returns as they are.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

PanelOptions panelOptions(int argc, char** argv) {
    PanelOptions panel;
    for (auto& [name, value] : options(argc, argv, 1, {"--window"})) {
        if (name == "--log") {
            panel.cLogPath = value;
        } else if (name == "--script") {
            // A script error is reported with the file's name in front of the parser's message.
            auto script = ParsePanelScript(fileText(value));
            if (auto* error = std::get_if<std::string>(&script)) throw UsageError{value + ": " + *error};
            panel.oScript = std::get<PanelScript>(script);
        } else if (name == "--window") {
            panel.lWindow = true;
        } else {
            throw UsageError{"unknown option " + name};
        }
    }
    return panel;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // "send" counts only as the first argument; any other command line is the panel mode,
        // whose options start at argv[1].
        if (argc > 1 && std::string_view(argv[1]) == "send") return RunSend(sendOptions(argc, argv));
        PanelOptions panel = panelOptions(argc, argv);
        // Called only in panel mode and only after the options are read, so a usage error exits
        // before it runs.
        CatchTermination();
        return RunPanel(panel);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "kxpanel: %s\n%s", error.what.c_str(), kUsage);
        return 2;
    }
}
