/*
 * Implements the test helpers declared in the header: whole-file byte reads and writes, an upward
 * search for the shared foreign fixtures, running a built program through fork and execv with its
 * combined output captured, and running a Python script whose dbfread output gives an independent
 * reading of a table. runPython writes its script to a temporary file named after the process,
 * runs it through the shell, and removes it afterwards. dbfreadRows builds its script around a
 * table path and hands it to runPython.
 */
#include "tests/platform/db/db_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kxtest {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, because the iterator over a failed
    // stream already compares equal to the end iterator.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // trunc drops any longer old content, so the file ends up holding exactly these bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The shared fixtures sit beside the repository, or beside a folder above it (worktrees, clones).
std::optional<std::filesystem::path> foreignFixture(const std::string& name) {
    const char* source = std::getenv("KX_SOURCE_DIR");
    if (!source) return std::nullopt;
    std::filesystem::path folder = std::filesystem::absolute(source);
    // Climbs one folder at a time. The filesystem root is its own parent, which ends the search
    // with nothing. With KX_SOURCE_DIR at /src/kx/wt, it tries /src/kx/wt/shared/fixtures/foreign,
    // then /src/kx/shared/…, then /src/shared/…, then /shared/….
    for (;;) {
        const auto path = folder / "shared" / "fixtures" / "foreign" / name;
        if (std::filesystem::exists(path)) return path;
        if (folder == folder.parent_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

ProgramRun runProgram(const std::vector<std::string>& command) {
    int pipeEnds[2];
    // If no pipe can be made, a default ProgramRun comes back, with exit code -1 and no output.
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    // In the child, standard output and standard error both go to the pipe's write end, so output
    // holds them interleaved as written. argv[0] must be a path, since execv does not search PATH.
    // Exit code 127 marks an exec that failed.
    if (child == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ProgramRun run;
    std::array<char, 4096> buffer;
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        run.output.append(buffer.data(), std::size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reports -1, the same value as the default.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string runPython(const std::string& program) {
    auto script =
        std::filesystem::temp_directory_path() / ("kx_db_oracle_" + std::to_string(::getpid()) + ".py");
    {
        std::ofstream out(script);
        out << program;
    }
    // 2>&1 puts the interpreter's error text into output, which the EXPECT below prints when the
    // status is not 0.
    std::string command = "/usr/bin/python3 " + script.string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    // pclose gives the shell's wait status, which is 0 only for a normal exit with code 0.
    int status = ::pclose(pipe);
    std::filesystem::remove(script);
    EXPECT_EQ(status, 0) << output;
    return output;
}

}  // namespace kxtest

namespace kxtest {

std::string dbfreadRows(const std::filesystem::path& table) {
    // The table path is spliced between single quotes in the script. quoted() trims trailing
    // blanks and escapes quotes, backslashes and control bytes as \xHH. Numbers print with the
    // field's decimals (4 for Y, 0 for I), so -2.5 in N(7,2) prints "-2.50". Live records come
    // before deleted ones, marked " " and "*", and the output is encoded back to cp1252.
    return runPython(R"PY(
import sys, dbfread
def quoted(text):
    text = text.rstrip(' ')
    out = '"'
    for ch in text:
        if ch in '"\\':
            out += '\\' + ch
        elif ord(ch) < 0x20 or ord(ch) == 0x7f:
            out += '\\x%02X' % ord(ch)
        else:
            out += ch
    return out + '"'
def show(field, value):
    kind = field.type
    if kind in 'CMV':
        return quoted(value or '')
    if kind in 'NFBIY':
        decimals = 4 if kind == 'Y' else (0 if kind == 'I' else field.decimal_count)
        text = '%.*f' % (decimals, float(value or 0))
        return '0' if text == '-0' else text
    if kind == 'L':
        return 'T' if value else 'F'
    if kind == 'D':
        return value.isoformat() if value else ''
    if kind == 'T':
        return value.strftime('%Y-%m-%d %H:%M:%S') if value else ''
    return repr(value)
table = dbfread.DBF(')PY" +
                     table.string() + R"PY(', encoding='cp1252', load=True)
fields = [f for f in table.fields if not f.name.upper().startswith('_NULLFLAGS')]
lines = []
for mark, rows in ((' ', table.records), ('*', table.deleted)):
    for row in rows:
        lines.append(mark + ''.join(' %s=%s' % (f.name, show(f, row[f.name])) for f in fields))
sys.stdout.buffer.write(('\n'.join(lines) + '\n').encode('cp1252'))
)PY");
}

}  // namespace kxtest
