// dbfdump: a table's structure and rows as canonical text.
#include <iostream>
#include <sstream>

#include "platform/db/canonical_text.h"
#include "platform/db/engine_error.h"
#include "platform/db/table.h"
#include "platform/rt/text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dbfdump FILE.dbf\n";
        return 2;
    }
    try {
        auto table = kx::db::Table::open(argv[1], {.readOnly = true});
        // One pass from start to end: whole pages at a time.
        table->file().setBuffering(true);
        std::ostringstream text;
        kx::db::printStructure(table->file(), text);
        text << "rows\n";
        kx::db::printRows(table->file(), text);
        std::cout << kx::rt::toUtf8(text.str());
        return 0;
    } catch (const kx::db::EngineError& error) {
        std::cerr << "dbfdump: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
}
