// Feeds arbitrary bytes to the menu build as the menu table (MenuWin.dbf) of a start folder whose Usuarios
// gives full access: the build must end with a closed bar whatever the bytes, and leave no table open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "foundation/settings.h"
#include "menus/menu_table.h"
#include "platform/db/engine.h"
#include "platform/os/drives.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "tests/support/manual_clock.h"

namespace {

using kx::rt::Value;

Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxfuzz-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        kx::os::setDriveRoot('C', root);
        kx::foundation::CPATHSTART("C:\\");
        kx::rt::registerFunction("CCODUSER", [](kx::rt::Args) { return Value::string("07"); });
        kx::db::createTable("C:\\Usuarios.dbf",
                            Value::arrayOf({field("CCODIGO", "C", 2), field("ACCESOS1", "C", 254)}));
        kx::db::useArea(true, "C:\\Usuarios.dbf", "MAKER", false, false);
        kx::db::appendBlank();
        kx::db::fieldPut(1, Value::string("07"));
        kx::db::fieldPut(2, Value::string(std::string(254, '2')));
        kx::db::createTag("CCODIGO", "CCODIGO");
        kx::db::workspace().closeCurrent();
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    // Lock and open retries wait on a clock of their own, not the machine's.
    static kxtest::ManualClock clock;
    // A failed open answers false through the error block, as the program's handler does.
    kx::rt::ScopedErrorBlock errors([](kx::rt::Error&) {
        kx::db::setNetErr(true);
        return Value::logical(false);
    });
    std::ofstream(folder.root / "MenuWin.dbf", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    kx::menus::OMENUINIT({.lWindowMenu = true, .lHelpMenu = true});
    kx::db::workspace().closeAll();
    return 0;
}
