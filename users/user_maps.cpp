/*
 * Manages a user's map tables in the start folder. DELMAPAS deletes the five files built from a
 * code. NTXMAPAS opens the current user's two map tables exclusively and creates their index tags,
 * leaving them open under the aliases Mapas1 and Mapas2.
 */
#include "users/user_maps.h"

#include <string>

#include "foundation/messages.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/os/file_functions.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"
#include "users/current_user.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

struct MapTag {
    const char* cTag;
    const char* cKey;
    bool lUnique;
};

// Opens a map table exclusively, asking whether to try again while another open holds it; false when it is
// missing or the user gave up.
bool openExclusive(const std::string& cFile, const char* cAlias) {
    if (!os::fileExists(cFile)) return false;
    // The production index flag is cleared before the open, so the table opens without attaching
    // its existing compound index.
    db::clearProductionIndexFlag(cFile);
    // Loops until the exclusive open succeeds or the user cancels the retry prompt.
    while (!tables::LNETUSE(cFile, {.lExclusive = true, .cAlias = cAlias})) {
        if (!foundation::MSGRETRYCANCEL(
                Value::string("No se puede abrir en exclusiva " + cFile + ". ¿Desea volver a intentarlo?"_cp),
                "Atención"_cp))
            return false;
    }
    return true;
}

void indexMap(const std::string& cFile, const char* cAlias, std::initializer_list<MapTag> tags) {
    if (!openExclusive(cFile, cAlias)) return;
    // createTag acts on the work area just opened. Both of MapaCF's tags are unique; MapaCV's code
    // tag is not.
    for (const MapTag& tag : tags)
        db::createTag(tag.cTag, tag.cKey, {}, tag.lUnique);
}

}  // namespace

void DELMAPAS(std::string_view cCode) {
    // Anything that is not a user code is ignored, so no file names are built from it.
    if (!IsUserCode(cCode)) return;
    const std::string code(cCode);
    for (const std::string& name :
         {"MapaCF" + code + ".dbf", "MapaCF" + code + ".cdx", "MapnCF" + code + ".cdx",
          "MapaCV" + code + ".dbf", "MapaCV" + code + ".cdx"})
        os::deleteFile(StartFile(name));
}

void NTXMAPAS() {
    const std::string cCode(CCODUSUARIO().text());
    if (!IsUserCode(cCode)) return;
    indexMap(StartFile("MapaCF" + cCode + ".dbf"), "Mapas1",
             {{"Cod", "COD", true}, {"Nombre", "NOMBRE", true}});
    indexMap(StartFile("MapaCV" + cCode + ".dbf"), "Mapas2", {{"Cod", "COD", false}});
}

}  // namespace kx::users
