/*
 * Keeps the user tables of the start folder ready for login. PrepareUserTables first restores
 * Usuarios from its byte copy when the table is gone, then KXW_CREAUSUARIOS creates and seeds any
 * missing tables and rebuilds lost indexes, and a second check makes the copy when none exists.
 * KXW_CREAUSUARIOS runs its steps in a fixed order: indexes dropped on request, Usuarios and
 * GrpUser created with seed rows, both re-tagged, then Config and ColorW prepared, and these two
 * read Usuarios. A copy is taken only when UsersTableHealth reads the table as whole, so a busy or
 * damaged table never overwrites the copy.
 */
#include "users/user_tables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/colour_table.h"
#include "looks/font_rows.h"
#include "looks/look_rows.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/table_view.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

using Field = std::pair<std::string_view, Value>;

// Decimals are always 0, so numeric fields such as DIASVIGEN and TRY hold whole numbers only.
Value field(std::string_view cName, std::string_view cType, int nLength) {
    return Value::arrayOf(
        {Value::string(cName), Value::string(cType), Value::integer(nLength), Value::integer(0)});
}

Value structure(std::initializer_list<Value> fields) {
    Value list = Value::newArray();
    for (const Value& f : fields)
        list.array().push(f);
    return list;
}

// Gives '2' to each of the kAccessLength menu records, the access the users window needs before it
// enables its data-changing buttons.
std::string fullAccess() {
    return std::string(kAccessLength, '2');
}

bool exists(std::string_view cFile) {
    return os::fileExists(StartFile(cFile));
}

void erase(std::string_view cFile) {
    os::deleteFile(StartFile(cFile));
}

// The seed rows of a new installation.
std::vector<Field> supervisorRow(const std::string& cKey) {
    // The supervisor starts with the enciphered form of 20 blanks as cClave, which HasPassword
    // reads as no password. It belongs to group 000 and has every access; the key comes from
    // KeyForNewUsersTable.
    std::vector<Field> row = {{"cCodigo", Value::string(kSupervisor)},
                              {"cNombre", Value::string("Supervisor")},
                              {"cClave", Value::string(Encipher(std::string(kPasswordLength, ' '), cKey))},
                              {"lActivo", Value::logical(false)},
                              {"lLogo", Value::logical(true)},
                              {"Grupo", Value::string(kAdministrators)},
                              {"ESTADO", Value::string("1")},
                              {"CHGPASS", Value::logical(true)},
                              {"CADUCAPAS", Value::logical(false)},
                              {"DIASVIGEN", Value::integer(0)},
                              {"PREAVISO", Value::integer(0)},
                              {"DFECHA", Value::date(rt::today())},
                              {"TRY", Value::integer(3)},
                              {"NOCOPIAS", Value::logical(false)},
                              {"LOOK2010", Value::logical(false)},
                              {"LVERESCORV", Value::logical(true)},
                              {"LPERESCORV", Value::logical(true)},
                              {"LEXCLIENT", Value::logical(true)},
                              {"LORVANRESP", Value::logical(true)}};
    for (std::string_view access : {"Accesos1", "Accesos2", "Accesos3", "Accesos4"})
        row.emplace_back(access, Value::string(fullAccess()));
    return row;
}

std::vector<Field> administratorsRow() {
    std::vector<Field> row = {{"CODIGO", Value::string(kAdministrators)},
                              {"DESCRIPC", Value::string("Administradores")},
                              {"CADUCAPAS", Value::logical(false)},
                              {"DIASVIGEN", Value::integer(30)},
                              {"PREAVISO", Value::integer(7)}};
    for (std::string_view access : {"ACCESOS1", "ACCESOS2", "ACCESOS3", "ACCESOS4"})
        row.emplace_back(access, Value::string(fullAccess()));
    return row;
}

// Step 3 for one table: created with its index erased first, given its seed row under an exclusive open.
void createWithSeed(std::string_view cTable, const Value& aStructure, const std::vector<Field>& aRow) {
    // The old .cdx is erased before creation so the new .dbf never pairs with a stale index, and
    // its absence later makes rebuildIndexes build the tags. A failed create or exclusive open
    // returns early, leaving the table missing or without its seed row; the alias is KXNEW plus
    // the name in capitals, e.g. KXNEWUSUARIOS.
    const std::string cFile = std::string(cTable);
    erase(cFile + ".cdx");
    if (!db::createTable(StartFile(cFile + ".dbf"), aStructure)) return;
    const std::string cAlias = "KXNEW" + rt::upper(cFile);
    if (!tables::LNETUSE(StartFile(cFile + ".dbf"), {.lExclusive = true, .cAlias = cAlias})) return;
    if (db::appendBlank()) {
        for (const auto& [cField, value] : aRow)
            looks::PutField(cAlias, cField, value);
    }
    db::workspace().close(db::workspace().numberOf(cAlias));
}

// Step 4: both tables packed and their tags built again, when one of them lost its index.
void rebuildIndexes() {
    // Both tables are rebuilt together even when only one lost its index: Usuarios.dbf without
    // Usuarios.cdx re-tags GrpUser too. When the view does not open, neither table is re-tagged.
    const bool usersLost = exists("Usuarios.dbf") && !exists("Usuarios.cdx");
    const bool groupsLost = exists("GrpUser.dbf") && !exists("GrpUser.cdx");
    if (!usersLost && !groupsLost) return;
    for (std::string_view table : {"Usuarios.dbf", "GrpUser.dbf"})
        if (exists(table)) tables::CHECKMDX(StartFile(table));
    const std::string folder = foundation::CPATHSTART();
    TableView view({{std::string(kUsersTable), folder, true}, {std::string(kGroupsTable), folder, true}});
    if (!view.opened()) return;
    // The tags go into fresh index files, in their order: the old tags are dropped first.
    for (std::size_t n : {1u, 2u}) {
        db::WorkArea& area = *db::workspace().area(view.alias(n));
        while (area.orderCount() > 0)
            db::deleteTag(area, area.order(area.orderCount()).name());
        db::pack(area);
    }
    db::workspace().select(view.alias(1));
    // Usuarios gets orders 1 to 3 as Codigo, Nombre and Grupo. The users window's tabs select
    // orders by position, so this sequence must match their prompts.
    tables::LIB_INDEXDATA("Codigo", view.alias(1), "cCodigo");
    tables::LIB_INDEXDATA("Nombre", view.alias(1), "UPPER( cNombre )");
    tables::LIB_INDEXDATA("Grupo", view.alias(1), "UPPER( Grupo )");
    db::workspace().select(view.alias(2));
    tables::LIB_INDEXDATA("Codigo", view.alias(2), "UPPER( Codigo )");
}

// A table opened exclusively on its own, for building its one tag on the code.
void buildCodeTag(std::string_view cTable, std::string_view cKey) {
    const std::string cAlias = "KXTAG" + rt::upper(cTable);
    if (!tables::LNETUSE(StartFile(std::string(cTable) + ".dbf"), {.lExclusive = true, .cAlias = cAlias}))
        return;
    tables::LIB_INDEXDATA("Codigo", cAlias, cKey);
    db::workspace().close(db::workspace().numberOf(cAlias));
}

// Steps 5 to 7: Config.dbf made from the host's field list; a row for each user when it is new.
void prepareConfig(bool lCreate) {
    // Config is created only when asked for and missing, with cCodigo plus the host's field
    // definitions; with none, the list stays at one field and no table is made. Rows are seeded
    // only into a Config made here: a host giving three fields, with users 00 and 01, yields a
    // four-field Config with rows 00 and 01.
    bool lNew = false;
    if (lCreate && !exists("Config.dbf")) {
        Value aFields = structure({field("cCodigo", "C", 2)});
        const Value extra = host::hooks().KX_ACONFIG();
        if (extra.isArray())
            for (const Value& definition : extra.array().items())
                aFields.array().push(definition);
        if (aFields.array().size() > 1) {
            erase("Config.cdx");
            lNew = db::createTable(StartFile("Config.dbf"), aFields);
        }
    }
    const bool present = exists("Config.dbf");
    // Read after creation, so a table made just above counts as present.
    LCONFIG(Value::logical(present));
    if (present && !exists("Config.cdx")) buildCodeTag(kConfigTable, "cCodigo");
    if (!lNew || !present) return;
    const std::string folder = foundation::CPATHSTART();
    TableView view({{std::string(kUsersTable), folder, false}, {std::string(kConfigTable), folder, true}});
    if (!view.opened()) return;
    db::WorkArea* users = db::workspace().area(view.alias(1));
    db::WorkArea* config = db::workspace().area(view.alias(2));
    for (db::goTop(*users); !users->eof(); db::skip(*users)) {
        const Value code = looks::FieldOf(view.alias(1), "cCodigo");
        if (db::appendBlank(*config)) looks::PutField(view.alias(2), "cCodigo", code);
    }
}

// Steps 8 and 9: ColorW.dbf with its tag, and each user's default row when it is new.
void prepareColours() {
    // Unlike Config, ColorW is created whenever it is missing, regardless of lCreate; its index is
    // erased afterwards and rebuilt by buildCodeTag.
    bool lNew = false;
    if (!exists("ColorW.dbf")) {
        lNew = db::createTable(StartFile("ColorW.dbf"), looks::ColorWStructure());
        erase("ColorW.cdx");
    }
    if (exists("ColorW.dbf") && !exists("ColorW.cdx")) buildCodeTag(looks::kColorWTable, looks::kColorWKey);
    const std::string reports = foundation::CPATHINFORME();
    // Default colour rows go only into a ColorW made here, and only when the report folder holds
    // the fonts table that SAVECOLORS reads through the third alias.
    if (!lNew || !os::fileExists(reports + std::string(looks::kFontsTable) + ".dbf")) return;
    const std::string folder = foundation::CPATHSTART();
    TableView view({{std::string(kUsersTable), folder, false},
                    {std::string(looks::kColorWTable), folder, true},
                    {std::string(looks::kFontsTable), reports, false}});
    if (!view.opened()) return;
    db::WorkArea* users = db::workspace().area(view.alias(1));
    for (db::goTop(*users); !users->eof(); db::skip(*users)) {
        const Value code = looks::FieldOf(view.alias(1), "cCodigo");
        if (code.isString())
            looks::SAVECOLORS(view.alias(2),
                              {.lNew = true, .cCode = code.string(), .cFontsAlias = view.alias(3)});
    }
}

// Every field the login reads.
constexpr std::string_view kLoginFields[] = {"CCODIGO",   "CNOMBRE",   "CCLAVE",    "LACTIVO",   "ESTADO",
                                             "CHGPASS",   "CADUCAPAS", "DIASVIGEN", "PREAVISO",  "PREGUNTA",
                                             "RESPUESTA", "DFECHA",    "TRY",       "ULTEMPRESA"};

}  // namespace

// True only for exactly two characters, each found in kCodeAlphabet: '0A' passes, while '0a' and
// 'A' fail.
bool IsUserCode(std::string_view cCode) {
    return cCode.size() == 2 && std::all_of(cCode.begin(), cCode.end(), [](char c) {
               return kCodeAlphabet.find(c) != std::string_view::npos;
           });
}

std::string StartFile(std::string_view cName) {
    return foundation::CPATHSTART() + std::string(cName);
}

// Lengths follow the header's constants: cClave 20, RESPUESTA 200, each Accesos 255. Every
// kLoginFields name appears here, some in mixed case.
Value UsuariosStructure() {
    return structure(
        {field("cCodigo", "C", 2),     field("cNombre", "C", 25),   field("cClave", "C", 20),
         field("lActivo", "L", 1),     field("Accesos1", "C", 255), field("Accesos2", "C", 255),
         field("Accesos3", "C", 255),  field("Accesos4", "C", 255), field("lLogo", "L", 1),
         field("UltEmpresa", "C", 3),  field("Grupo", "C", 3),      field("UltMatriz", "C", 2),
         field("ESTADO", "C", 1),      field("CHGPASS", "L", 1),    field("CADUCAPAS", "L", 1),
         field("DIASVIGEN", "N", 3),   field("PREAVISO", "N", 2),   field("PREGUNTA", "C", 200),
         field("RESPUESTA", "C", 200), field("DFECHA", "D", 8),     field("TRY", "N", 1),
         field("NOCOPIAS", "L", 1),    field("LOOK2010", "L", 1),   field("LVERESCORV", "L", 1),
         field("LPERESCORV", "L", 1),  field("LEXCLIENT", "L", 1),  field("LORVANRESP", "L", 1)});
}

Value GrpUserStructure() {
    return structure({field("CODIGO", "C", 3), field("DESCRIPC", "C", 25), field("ACCESOS1", "C", 255),
                      field("ACCESOS2", "C", 255), field("ACCESOS3", "C", 255), field("ACCESOS4", "C", 255),
                      field("CADUCAPAS", "L", 1), field("DIASVIGEN", "N", 3), field("PREAVISO", "N", 2)});
}

// With lDropIndexes all four indexes go first, and the later steps find them missing and rebuild
// them. Usuarios is created only when a key is available, while GrpUser is created regardless.
void KXW_CREAUSUARIOS(bool lCreate, bool lDropIndexes) {
    if (lDropIndexes)
        for (std::string_view index : {"Usuarios.cdx", "GrpUser.cdx", "ColorW.cdx", "Config.cdx"})
            if (exists(index)) erase(index);
    if (lCreate && !exists("Usuarios.dbf"))
        if (const std::optional<std::string> key = KeyForNewUsersTable())
            createWithSeed(kUsersTable, UsuariosStructure(), supervisorRow(*key));
    if (lCreate && !exists("GrpUser.dbf"))
        createWithSeed(kGroupsTable, GrpUserStructure(), administratorsRow());
    rebuildIndexes();
    prepareConfig(lCreate);
    prepareColours();
}

// hadCopy is read before any restore, so a copy just restored from is not copied again. With both
// table and copy present nothing happens; refreshing the copy is left to COPIAFINUSUARIOS.
void COMPRUEBAFICHEROUSUARIOS() {
    const bool hadCopy = exists("Usuarios.seg");
    if (!exists("Usuarios.dbf") && hadCopy) {
        os::copyFile(StartFile("Usuarios.seg"), StartFile("Usuarios.dbf"), false);
        os::copyFile(StartFile("Usuarios.sgx"), StartFile("Usuarios.cdx"), false);
    }
    if (!hadCopy && exists("Usuarios.dbf") && UsersTableHealth() == TableHealth::Whole) {
        os::copyFile(StartFile("Usuarios.dbf"), StartFile("Usuarios.seg"), false);
        os::copyFile(StartFile("Usuarios.cdx"), StartFile("Usuarios.sgx"), false);
    }
}

// The first check restores a lost Usuarios before creation could seed a fresh one over it, and the
// second copies a table just created. On a new installation nothing is restored, the tables are
// created, and then the copy is taken.
void PrepareUserTables(bool lCreate) {
    COMPRUEBAFICHEROUSUARIOS();
    KXW_CREAUSUARIOS(lCreate);
    COMPRUEBAFICHEROUSUARIOS();
}

// A missing, busy or damaged table leaves the existing copy as it was.
void COPIAFINUSUARIOS() {
    if (UsersTableHealth() != TableHealth::Whole) return;
    os::copyFile(StartFile("Usuarios.dbf"), StartFile("Usuarios.seg"), false);
    os::copyFile(StartFile("Usuarios.cdx"), StartFile("Usuarios.sgx"), false);
}

// The table is opened read-only, and every kLoginFields name must equal a field name of its layout
// exactly. An open error with OS code 32 counts as Busy and any other engine error as Damaged;
// other exceptions reach the caller.
TableHealth UsersTableHealth() {
    if (!exists("Usuarios.dbf")) return TableHealth::Missing;
    try {
        std::unique_ptr<db::Table> probe = db::Table::open(StartFile("Usuarios.dbf"), {.readOnly = true});
        const db::TableLayout& layout = probe->file().layout();
        const bool complete =
            std::all_of(std::begin(kLoginFields), std::end(kLoginFields), [&](std::string_view f) {
                return std::any_of(layout.fields.begin(), layout.fields.end(),
                                   [&](const db::FieldDescriptor& d) { return d.name == f; });
            });
        return complete ? TableHealth::Whole : TableHealth::Damaged;
    } catch (const db::EngineError& failure) {
        return failure.genCode() == rt::GenCode::Open && failure.osCode() == 32 ? TableHealth::Busy
                                                                                : TableHealth::Damaged;
    }
}

void TellUsersTableDamaged() {
    foundation::MSGSTOP(
        Value::string("El fichero de usuarios "_cp + StartFile("Usuarios.dbf") +
                      " está dañado o le faltan campos: no es posible identificar al usuario."_cp),
        "Acceso denegado");
}

}  // namespace kx::users
