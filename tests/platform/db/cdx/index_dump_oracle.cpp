/*
 * Runs the external dump tool on one tag through a shell pipe and turns its output into (key,
 * record) pairs. Each line is split at its last space: the text before it, with trailing blanks
 * removed, is the key and the number after it is the record.
 */
#include "tests/platform/db/cdx/index_dump_oracle.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kxtest::cdx {

std::optional<DumpedKeys> indexDump(const std::filesystem::path& cdx, const std::string& tag,
                                    const std::string& type) {
    const std::filesystem::path tool = "/usr/bin/index_dump";
    // A missing tool returns nullopt so callers can skip instead of failing.
    if (!std::filesystem::exists(tool)) return std::nullopt;
    // The index path is single-quoted for the shell, and stderr is merged into the pipe so an
    // error message becomes a line that fails to parse.
    const std::string command =
        tool.string() + " --type=" + type + " '" + cdx.string() + "' " + tag + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    DumpedKeys keys;
    std::string line;
    // A line is parsed only when its newline arrives, so a last line without one is not added.
    for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        // Splitting at the last space keeps keys that contain blanks whole.
        const auto space = line.rfind(' ');
        if (space == std::string::npos) throw std::runtime_error("index_dump printed: " + line);
        std::string key = line.substr(0, space);
        key.erase(key.find_last_not_of(' ') + 1);
        // stoul throws std::invalid_argument when the text after the last space is not a number.
        keys.emplace_back(key, std::uint32_t(std::stoul(line.substr(space + 1))));
        line.clear();
    }
    return keys;
}

}  // namespace kxtest::cdx
