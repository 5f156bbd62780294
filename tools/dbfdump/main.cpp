// dbfdump: a table's structure, rows and index tags as canonical text.
#include <iostream>
#include <sstream>
#include <variant>

#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/index_text.h"
#include "platform/os/path_kinds.h"
#include "platform/rt/text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dbfdump FILE.dbf\n";
        return 2;
    }
    const auto table = kx::os::pathArgument(argv[1]);
    if (const auto* message = std::get_if<std::string>(&table)) {
        std::cerr << "dbfdump: " << *message << "\n";
        return 1;
    }
    try {
        kx::db::WorkArea& area = kx::db::workspace().use(std::get<kx::os::WindowsPath>(table).text(),
                                                         "DBFDUMP", {.readOnly = true});
        kx::db::TableFile& table = area.table().file();
        // One pass from start to end: whole pages at a time.
        table.setBuffering(true);
        std::ostringstream text;
        kx::db::printStructure(table, text);
        text << "rows\n";
        kx::db::printRows(table, text);
        kx::db::printIndexes(area, text);
        std::cout << kx::rt::toUtf8(text.str());
        return 0;
    } catch (const kx::db::EngineError& error) {
        std::cerr << "dbfdump: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
}
