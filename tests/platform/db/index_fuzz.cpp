// Feeds damaged production indexes to the engine: the input is XORed over the index of a small table with
// tags of every kind (bytes beyond it are appended), then the table is opened and every order walked both
// ways, sought and written through. Every failure must be an EngineError: never a crash, hang or write to a
// damaged path.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/db/engine.h"
#include "platform/rt/error.h"

namespace {

using kx::rt::Value;

// The table built once per process, with its folder and the unchanged bytes of its production
// index that each input is XORed over.
struct Template {
    std::filesystem::path folder;
    std::string table;
    std::vector<char> index;
};

// Builds the four-element field description that createTable takes: name, type, length and
// decimals.
Value field(const char* name, const char* type, int length, int decimals) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

const Template& sample() {
    // This is a function-local static, so the table and its four tags are built on the first input
    // only. The folder name carries the process id so that fuzz processes running side by side
    // never share files.
    static const Template made = [] {
        Template t;
        t.folder = std::filesystem::temp_directory_path() / ("kx-index-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(t.folder);
        t.table = (t.folder / "Fuzz.dbf").string();
        kx::db::createTable(t.table, Value::arrayOf({field("NAME", "C", 10, 0), field("QTY", "N", 6, 2),
                                                     field("DAY", "D", 8, 0), field("OK", "L", 1, 0)}));
        kx::db::useArea(true, t.table, "", false, false);
        for (int i = 0; i < 200; ++i) {
            kx::db::appendBlank();
            // Because 37 and 101 share no factor, the names spread over residues. For example, i =
            // 3 gives 111 % 101 = 10, so "N10". With 200 rows over 101 residues, most names occur
            // twice.
            kx::db::fieldPut(1, Value::string("N" + std::to_string(i * 37 % 101)));
            // The integer i % 50 is divided by 4.0, giving quantities from 0 to 12.25 in quarter
            // steps. For example, i = 7 gives 1.75.
            kx::db::fieldPut(2, Value::decimal(i % 50 / 4.0, 2));
            kx::db::fieldPut(3, Value::date(2455000 + i % 30));
            kx::db::fieldPut(4, Value::logical(i % 3 == 0));
        }
        // This creates one tag of each kind: the fourth argument makes QTY unique, the fifth makes
        // DAY descending, and NAME has a condition.
        kx::db::createTag("NAME", "UPPER(NAME)", ".NOT. DELETED()");
        kx::db::createTag("QTY", "QTY", "", true);
        kx::db::createTag("DAY", "DAY", "", false, true);
        kx::db::createTag("OK", "OK");
        // Closing writes out the index pages the exclusive open kept in memory, so the file read
        // next holds all four tags.
        kx::db::workspace().closeAll();
        std::ifstream in(t.folder / "Fuzz.cdx", std::ios::binary);
        t.index.assign(std::istreambuf_iterator<char>(in), {});
        return t;
    }();
    return made;
}

void exercise(kx::db::WorkArea& area) {
    for (std::size_t order = 1; order <= area.orderCount(); ++order) {
        area.setOrder(order);
        for (area.goTop(); !area.eof(); area.skip()) {
        }
        // The loop stops at either end, so an order whose goBottom leaves the area at eof ends at
        // once.
        for (area.goBottom(); !area.bof() && !area.eof(); area.skip(-1)) {
        }
        area.seek("N5");
        area.seek(std::string(8, '\x40'), true, true);
    }
    // Record 7 exists among the 200 rows. put takes a zero-based field, so this rewrites NAME. The
    // delete and the append then send key changes through every tag, including NAME's condition on
    // DELETED().
    area.goTo(7);
    area.put(0, std::string("CHANGED"));
    area.deleteRecord();
    area.appendBlank();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Installed once for the process, this handler answers every raised rt::Error with logical
    // false.
    static kx::rt::ScopedErrorBlock quiet{[](kx::rt::Error&) { return Value::logical(false); }};
    const Template& t = sample();
    // Each input works on a copy, so the template keeps the undamaged index for the next run.
    std::vector<char> bytes = t.index;
    // Input byte i flips the bits of index byte i. Input beyond the index's length is appended as
    // it is.
    for (std::size_t i = 0; i < size; ++i) {
        if (i < bytes.size()) {
            bytes[i] = char(bytes[i] ^ data[i]);
        } else {
            bytes.push_back(char(data[i]));
        }
    }
    // The table is copied fresh each run because exercise writes into it. Work.cdx shares
    // Work.dbf's base name, so it opens as its production index.
    std::filesystem::copy_file(t.folder / "Fuzz.dbf", t.folder / "Work.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    // trunc drops the tail of a longer file left by an earlier input.
    std::ofstream(t.folder / "Work.cdx", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    // Only EngineError is swallowed. Any other exception leaves this function for the fuzzer to
    // report.
    try {
        kx::db::WorkArea& area =
            kx::db::workspace().use((t.folder / "Work.dbf").string(), std::nullopt, {.exclusive = true});
        exercise(area);
    } catch (const kx::db::EngineError&) {
    }
    // This sits outside the try, so an area opened before a throw is still closed before the next
    // run rewrites Work.dbf and Work.cdx.
    kx::db::workspace().closeAll();
    return 0;
}
