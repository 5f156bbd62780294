// Feeds damaged tables and indexes to dbfdump's whole path, as a user's damaged files reach it: the input's
// first byte chooses the file, the rest is XORed over that file of a small table with tags of every kind
// (bytes beyond it are appended). No error block is installed, as in the program: every failure must end
// in dbfdump's own line and exit code, never in a crash or an abort.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/db/engine.h"
#include "tools/dbfdump/dump.h"

namespace {

namespace fs = std::filesystem;
using kx::rt::Value;

struct Template {
    fs::path folder;
    std::vector<char> table;
    std::vector<char> index;
};

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Value field(const char* name, const char* type, int length, int decimals) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

const Template& sample() {
    static const Template made = [] {
        Template t;
        t.folder = fs::temp_directory_path() / ("kx-dbfdump-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(t.folder);
        const std::string table = (t.folder / "Fuzz.dbf").string();
        kx::db::createTable(table, Value::arrayOf({field("NAME", "C", 10, 0), field("QTY", "N", 6, 2),
                                                   field("DAY", "D", 8, 0), field("OK", "L", 1, 0),
                                                   field("NOTE", "M", 10, 0)}));
        kx::db::useArea(true, table, "", false, false);
        for (int i = 0; i < 20; ++i) {
            kx::db::appendBlank();
            kx::db::fieldPut(1, Value::string("N" + std::to_string(i * 37 % 101)));
            kx::db::fieldPut(2, Value::decimal(i % 5 / 4.0, 2));
            kx::db::fieldPut(3, Value::date(2455000 + i % 3));
            kx::db::fieldPut(4, Value::logical(i % 3 == 0));
            kx::db::fieldPut(5, Value::string(i % 2 ? "memo" : ""));
        }
        kx::db::createTag("NAME", "UPPER(NAME)", ".NOT. DELETED()");
        kx::db::createTag("QTY", "STR(QTY,6,2)+DTOS(DAY)", "", true);
        kx::db::createTag("DAY", "DAY", "", false, true);
        kx::db::createTag("OK", "OK");
        kx::db::workspace().closeAll();
        t.table = bytesOf(t.folder / "Fuzz.dbf");
        t.index = bytesOf(t.folder / "Fuzz.cdx");
        fs::copy_file(t.folder / "Fuzz.fpt", t.folder / "Work.fpt");
        return t;
    }();
    return made;
}

void write(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<char> damaged(std::vector<char> bytes, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (i < bytes.size()) {
            bytes[i] = char(bytes[i] ^ data[i]);
        } else {
            bytes.push_back(char(data[i]));
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Template& t = sample();
    if (size == 0) return 0;
    const bool table = data[0] & 1;
    write(t.folder / "Work.dbf", table ? damaged(t.table, data + 1, size - 1) : t.table);
    write(t.folder / "Work.cdx", table ? t.index : damaged(t.index, data + 1, size - 1));
    std::ostringstream out, errors;
    kx::dbfdump::dump((t.folder / "Work.dbf").string(), "Work.dbf", out, errors);
    return 0;
}
