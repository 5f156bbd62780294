// dbfdump: a table's structure, rows and index tags as canonical text.
#include <iostream>
#include <variant>

#include "platform/os/path_kinds.h"
#include "tools/dbfdump/dump.h"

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
    return kx::dbfdump::dump(std::get<kx::os::WindowsPath>(table).text(), argv[1], std::cout, std::cerr);
}
