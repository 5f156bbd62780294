/*
 * Opens the table read-only and writes its structure, rows and index tags into a buffer. The
 * buffer goes to out, in UTF-8, only at the end, so a failure part way through still prints what
 * was gathered before the error line.
 */
#include "tools/dbfdump/dump.h"

#include <sstream>
#include <string>

#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/index_text.h"
#include "platform/rt/text.h"

namespace kx::dbfdump {

int dump(std::string_view table, std::string_view shown, std::ostream& out, std::ostream& errors) {
    std::ostringstream text;
    int exitCode = 0;
    try {
        db::WorkArea& area = db::workspace().use(std::string(table), "DBFDUMP", {.readOnly = true});
        db::TableFile& file = area.table().file();
        // One pass from start to end: whole pages at a time.
        file.setBuffering(true);
        db::printStructure(file, text);
        text << "rows\n";
        db::printRows(file, text);
        db::printIndexes(area, text);
        // The damage line comes after the index tags have been printed.
        if (!area.indexDamage().empty()) {
            errors << "dbfdump: " << shown << ": production index damaged: " << area.indexDamage() << "\n";
            exitCode = 1;
        }
    } catch (const std::exception& failure) {
        errors << "dbfdump: " << shown << ": " << failure.what() << "\n";
        exitCode = 1;
    }
    // Runs on success and on failure, so no work area is left open for a later call.
    db::workspace().closeAll();
    out << rt::toUtf8(text.str());
    return exitCode;
}

}  // namespace kx::dbfdump
