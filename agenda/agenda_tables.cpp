/*
 * Makes the agenda's four tables in the start folder from a fixed list of specs, and builds their
 * tags again. Each spec gives a structure, the tags for a new table, the tags for a rebuild and
 * the seed rows. CREAAGENDA makes only the tables whose .dbf is missing: it drops any old index,
 * creates the file, opens it exclusively, adds the tags and seed rows, and closes it. When only
 * Agenda's index is gone, it gives Agenda its tags again. NTXAGENDA packs each table on disk and
 * builds its live tags anew. Every openAlone must be followed by a closeAlone with the same name.
 */
#include "agenda/agenda_tables.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"

namespace kx::agenda {
namespace {

using rt::Value;

// One column of a structure. nDecimals defaults to 0, so character, logical and whole-number
// columns need only three values.
struct FieldSpec {
    const char* cName;
    const char* cType;
    int nLength;
    int nDecimals = 0;
};

// Turns the specs into an array of four-value rows, kept in the given order, which becomes the
// table's field order. For example, {"cNif", "C", 15} becomes {"cNif", "C", 15, 0}.
Value structureOf(std::initializer_list<FieldSpec> fields) {
    Value list = Value::newArray();
    for (const FieldSpec& f : fields)
        list.array().push(Value::arrayOf({Value::string(f.cName), Value::string(f.cType),
                                          Value::integer(f.nLength), Value::integer(f.nDecimals)}));
    return list;
}

// A tag name and its key expression, handed as text to db::createTag or tables::LIB_INDEXDATA.
struct Tag {
    const char* cName;
    const char* cKey;
};

using Row = std::vector<std::pair<const char*, Value>>;

// One table as the first start makes it.
struct TableSpec {
    // The base name of both files (tableFile and indexFile) and of the exclusive alias (aliasFor).
    std::string_view cName;
    std::function<Value()> aStructure;
    std::vector<Tag> aTags;      // as first made
    std::vector<Tag> aLiveTags;  // as the reindex makes them, over the live rows
    // Rows appended one by one after the tags are made. Fields a row does not name keep what
    // appendBlank gave them.
    std::function<std::vector<Row>()> aSeed;
};

// The example card: a fictitious firm.
std::vector<Row> agendaSeed() {
    // cTelefono2, cFax, cSubCta and Email are not named here, so they stay as appendBlank left
    // them.
    return {{{"cApellidos", Value::string("EJEMPLO DE CONTACTO, S.L.")},
             {"cNif", Value::string("B00000000")},
             {"cDomicilio", Value::string("C/ Mayor, 1")},
             {"cPoblacion", Value::string("Villaejemplo")},
             {"cProvincia", Value::string("Provincia")},
             {"cCodPostal", Value::string("00000")},
             {"cTelefono1", Value::string("000 000 000")},
             {"cClave", Value::string("EJ")},
             {"cObserva", Value::string("Ficha de ejemplo")},
             {"lSelect", Value::logical(false)}}};
}

std::vector<Row> formatNamesSeed() {
    return {{{"nCodFmt", Value::integer(1)},
             {"cNombFmt", Value::string("Formato Etiquetas 1")},
             {"cTipoLetra", Value::string(std::string(1, '\x01'))}}};
}

// Six rows of format 1, one per label line, to match kFormatLineCount. The last three are empty,
// and each text fits the 60 characters of cLinea.
std::vector<Row> formatLinesSeed() {
    std::vector<Row> rows;
    for (const char* line : {"NOMBRE CLIENTE: <NOMBRE> ", "DOMICILIO CLIENTE: <DOMICILIO>",
                             "CODIGO POSTAL: <POSTAL> ", "", "", ""})
        rows.push_back({{"nCodFmt", Value::integer(1)}, {"cLinea", Value::string(line)}});
    return rows;
}

// One row of sheet geometry for format 1. Each decimal has one place to match the N 5,1 columns,
// and 304.8 takes all five characters of its width.
std::vector<Row> formatSheetsSeed() {
    return {{{"nCodFmt", Value::integer(1)},
             {"nFilaIni", Value::decimal(10.0, 1)},
             {"nColIni", Value::decimal(10.0, 1)},
             {"nFilaMas", Value::decimal(3.0, 1)},
             {"nColMas", Value::decimal(3.0, 1)},
             {"nLabelRow", Value::integer(2)},
             {"nRowsPage", Value::integer(4)},
             {"nAlto", Value::decimal(50.0, 1)},
             {"nAncho", Value::decimal(100.0, 1)},
             {"nInter", Value::decimal(6.0, 1)},
             {"nAltura", Value::decimal(304.8, 1)}}};
}

// Built once on the first call, in the order of kAgendaTables. CREAAGENDA takes front() as Agenda,
// so that entry must stay first. aTags serve table creation and CREAAGENDA's re-tagging; aLiveTags
// serve only NTXAGENDA.
const std::vector<TableSpec>& tableSpecs() {
    static const std::vector<TableSpec> specs = {
        {kAgendaTable,
         AgendaStructure,
         {{"Agenda", "Upper(cApellidos )"}, {"AgeCla", "cClave"}, {"AgePos", "cCodPostal"}},
         {{"Agenda", "Upper( cApellidos )"}, {"AgeCla", "cClave"}, {"AgePos", "cCodPostal "}},
         agendaSeed},
        {kFormatNames,
         FormatNamesStructure,
         {{"FmtAge1", "nCodFmt"}},
         {{"FmtAge1", "nCodFmt"}},
         formatNamesSeed},
        {kFormatLines,
         FormatLinesStructure,
         {{"FmtAge2", "nCodFmt"}},
         {{"FmtAge2", "nCodFmt"}},
         formatLinesSeed},
        {kFormatSheets,
         FormatSheetsStructure,
         {{"FmtAge3", "nCodFmt"}},
         {{"FmtAge3", "nCodFmt"}},
         formatSheetsSeed}};
    return specs;
}

std::string tableFile(std::string_view cName) {
    // For "Agenda" this gives CPATHSTART() followed by "Agenda.dbf".
    return StartFile(std::string(cName) + ".dbf");
}

std::string indexFile(std::string_view cName) {
    // Uses the same base name with tables::kIndexExtension, so a table and its index are found and
    // deleted together.
    return StartFile(std::string(cName) + std::string(tables::kIndexExtension));
}

std::string aliasFor(std::string_view cName) {
    // The alias for the exclusive opens. For example, "FmtAge1" gives "KXAGEFMTAGE1".
    return "KXAGE" + rt::upper(cName);
}

// The table opened exclusively on its own; false when the opener refused it (it has said why).
bool openAlone(std::string_view cName) {
    return tables::LNETUSE(tableFile(cName), {.lExclusive = true, .cAlias = aliasFor(cName)});
}

void closeAlone(std::string_view cName) {
    // Must follow a successful openAlone with the same name, because the area number is looked up
    // by this alias.
    db::workspace().close(db::workspace().numberOf(aliasFor(cName)));
}

// Creates one table and fills it. A failed create or a refused open stops before any tags or rows
// are added. A failed append stops the seeding, but the table is still closed.
void createTable(const TableSpec& table) {
    // A stale index would be taken for the new table's.
    os::deleteFile(indexFile(table.cName));
    if (!db::createTable(tableFile(table.cName), table.aStructure())) return;
    if (!openAlone(table.cName)) return;
    for (const Tag& tag : table.aTags)
        db::createTag(tag.cName, tag.cKey);
    const std::string cAlias = aliasFor(table.cName);
    // Dereferenced without a check, because the successful openAlone above is what gives this
    // alias an area.
    db::WorkArea& area = *db::workspace().area(cAlias);
    for (const Row& row : table.aSeed()) {
        // Stops seeding at the first row that cannot be appended; rows already written stay.
        if (!db::appendBlank(area)) break;
        for (const auto& [cField, value] : row)
            looks::PutField(cAlias, cField, value);
    }
    closeAlone(table.cName);
}

}  // namespace

std::string StartFile(std::string_view cName) {
    return foundation::CPATHSTART() + std::string(cName);
}

// Fourteen columns with lSelect last. The card dialog reads the first thirteen by position, so the
// order here decides which card value goes to which field.
Value AgendaStructure() {
    return structureOf({{"cApellidos", "C", 35},
                        {"cNif", "C", 15},
                        {"cDomicilio", "C", 35},
                        {"cPoblacion", "C", 30},
                        {"cProvincia", "C", 30},
                        {"cCodPostal", "C", 5},
                        {"cTelefono1", "C", 12},
                        {"cTelefono2", "C", 12},
                        {"cFax", "C", 12},
                        {"cClave", "C", 5},
                        {"cObserva", "C", 50},
                        {"cSubCta", "C", 12},
                        {"Email", "C", 50},
                        {"lSelect", "L", 1}});
}

Value FormatNamesStructure() {
    return structureOf({{"nCodFmt", "N", 2}, {"cNombFmt", "C", 40}, {"cTipoLetra", "C", 1}});
}

Value FormatLinesStructure() {
    return structureOf({{"nCodFmt", "N", 2}, {"cLinea", "C", 60}});
}

// The N 5,1 columns hold values up to 999.9, since the decimal point takes one of the five
// characters.
Value FormatSheetsStructure() {
    return structureOf({{"nCodFmt", "N", 2},
                        {"nFilaIni", "N", 5, 1},
                        {"nColIni", "N", 5, 1},
                        {"nFilaMas", "N", 5, 1},
                        {"nColMas", "N", 5, 1},
                        {"nLabelRow", "N", 2},
                        {"nRowsPage", "N", 2},
                        {"nAlto", "N", 5, 1},
                        {"nAncho", "N", 5, 1},
                        {"nInter", "N", 5, 1},
                        {"nAltura", "N", 5, 1}});
}

bool AgendaFilesMissing() {
    // Returns true at the first table or index file not found. For example, if only FmtAge2's
    // index is gone this is true, and AGENDA then runs CREAAGENDA, which makes missing tables and
    // re-tags only Agenda.
    for (std::string_view cName : kAgendaTables)
        if (!os::fileExists(tableFile(cName)) || !os::fileExists(indexFile(cName))) return true;
    return false;
}

void CREAAGENDA() {
    // Tables already on disk are skipped, so their rows and index are left as they are.
    for (const TableSpec& table : tableSpecs())
        if (!os::fileExists(tableFile(table.cName))) createTable(table);
    const TableSpec& agenda = tableSpecs().front();
    // Stops when Agenda could not be made, or when its index exists, as it does right after
    // createTable has made it.
    if (!os::fileExists(tableFile(agenda.cName)) || os::fileExists(indexFile(agenda.cName))) return;
    // Clears the header's mark so the exclusive open does not look for the missing index.
    db::clearProductionIndexFlag(tableFile(agenda.cName));
    if (!openAlone(agenda.cName)) return;
    for (const Tag& tag : agenda.aTags)
        db::createTag(tag.cName, tag.cKey);
    closeAlone(agenda.cName);
}

void NTXAGENDA() {
    // For each table on disk: delete the index, clear the header mark, open it alone, pack away
    // deleted rows, build aLiveTags and close. A refused open moves on to the next table.
    for (const TableSpec& table : tableSpecs()) {
        if (!os::fileExists(tableFile(table.cName))) continue;
        os::deleteFile(indexFile(table.cName));
        // The header must not ask for the index just erased.
        db::clearProductionIndexFlag(tableFile(table.cName));
        if (!openAlone(table.cName)) continue;
        // The area exists because openAlone has just succeeded under this alias.
        db::pack(*db::workspace().area(aliasFor(table.cName)));
        for (const Tag& tag : table.aLiveTags)
            tables::LIB_INDEXDATA(tag.cName, aliasFor(table.cName), tag.cKey);
        closeAlone(table.cName);
    }
}

}  // namespace kx::agenda
