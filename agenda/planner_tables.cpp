/*
 * Makes and repairs the planner's two tables in the start folder. tableFile and indexFile build
 * the paths, PlanningStructure and ConceptStructure give the column lists for db::createTable, and
 * openAndTag opens a table exclusively and builds the tags listed by tagsOf. CREAPLANNWIN first
 * creates each missing table after deleting its index file, seeding the new concept table through
 * AADCONCEP while it is the current area. It then rebuilds the tags of every existing table whose
 * index file is absent.
 */
#include "agenda/planner_tables.h"

#include <utility>
#include <vector>

#include "agenda/agenda_tables.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"

namespace kx::agenda {
namespace {

using rt::Value;

struct Tag {
    const char* cName;
    const char* cKey;
};

const std::vector<Tag>& tagsOf(std::string_view cTable) {
    // Any name other than the planning table's gets the concept table's single tag.
    static const std::vector<Tag> planning = {{"PlanWTit", "Upper( cTitulo )"}, {"PlanWAni", "cAnio"}};
    static const std::vector<Tag> concepts = {{"PlanWCon", "cClave"}};
    return cTable == kPlanningTable ? planning : concepts;
}

Value column(const char* cName, const char* cType, int nLength) {
    // Each column is name, type, length and 0 decimals.
    return Value::arrayOf(
        {Value::string(cName), Value::string(cType), Value::integer(nLength), Value::integer(0)});
}

std::string tableFile(std::string_view cName) {
    return StartFile(std::string(cName) + ".dbf");
}

std::string indexFile(std::string_view cName) {
    return StartFile(std::string(cName) + std::string(tables::kIndexExtension));
}

// Opens the table alone and builds its tags over the live rows; false when it did not open (the opener has
// said why).
bool openAndTag(std::string_view cName) {
    // The alias is "KXPLAN" plus the upper-cased name, e.g. "KXPLANCONCPLAN".
    const std::string cAlias = "KXPLAN" + rt::upper(cName);
    // On a failed open no tag is built, and callers then skip the closing.
    if (!tables::LNETUSE(tableFile(cName), {.lExclusive = true, .cAlias = cAlias})) return false;
    for (const Tag& tag : tagsOf(cName))
        tables::LIB_INDEXDATA(tag.cName, cAlias, tag.cKey);
    return true;
}

void closeCurrent() {
    db::workspace().closeCurrent();
}

}  // namespace

Value PlanningStructure() {
    // Title and year are followed by Mes1 to Mes12, each 31 characters, one per day: 35 + 4 + 12 ×
    // 31 = 411 characters per row.
    Value list = Value::arrayOf({column("cTitulo", "C", 35), column("cAnio", "C", 4)});
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        list.array().push(column(("Mes" + std::to_string(nMonth)).c_str(), "C", 31));
    return list;
}

Value ConceptStructure() {
    return Value::arrayOf({column("cConcep", "C", 20), column("nColor", "N", 12), column("cClave", "C", 1)});
}

std::string ColourPicture(std::int64_t nColor) {
    static const std::vector<std::pair<std::int64_t, const char*>> pictures = {
        {0, "BM_NEGRO"},           {8388736, "BM_ROSA"},       {16711935, "BM_ROSACLARO"},
        {8421376, "BM_CYAN"},      {16776960, "BM_CYANCLARO"}, {255, "BM_ROJOCLARO"},
        {32768, "BM_VERDE"},       {65280, "BM_VERDECLARO"},   {16777215, "BM_BLANCO"},
        {12632256, "BM_GRIS"},     {32896, "BM_MARRON"},       {128, "BM_ROJO"},
        {65535, "BM_AMARILLO"},    {8421504, "BM_GRISCLARO"},  {8388608, "BM_AZUL"},
        {16711680, "BM_AZULCLARO"}};
    // The first matching value wins; a colour not in the table gets the same picture as 0.
    for (const auto& [nValue, cPicture] : pictures)
        if (nValue == nColor) return cPicture;
    return "BM_NEGRO";
}

bool PlannerFilesMissing() {
    for (std::string_view cName : {kConceptTable, kPlanningTable})
        if (!os::fileExists(tableFile(cName)) || !os::fileExists(indexFile(cName))) return true;
    return false;
}

void CREAPLANNWIN() {
    if (!os::fileExists(tableFile(kPlanningTable))) {
        // A stale index would be taken for the new table's.
        os::deleteFile(indexFile(kPlanningTable));
        // The table is closed only when both the creation and the open succeeded.
        if (db::createTable(tableFile(kPlanningTable), PlanningStructure()) && openAndTag(kPlanningTable))
            closeCurrent();
    }
    if (!os::fileExists(tableFile(kConceptTable))) {
        os::deleteFile(indexFile(kConceptTable));
        if (db::createTable(tableFile(kConceptTable), ConceptStructure()) && openAndTag(kConceptTable)) {
            // AADCONCEP appends to the current area, here the concept table that openAndTag has
            // just opened.
            AADCONCEP();
            closeCurrent();
        }
    }
    for (std::string_view cName : {kPlanningTable, kConceptTable}) {
        // This skips a table whose creation failed and a table that still has its index.
        if (!os::fileExists(tableFile(cName)) || os::fileExists(indexFile(cName))) continue;
        // The table's production-index flag is cleared before the open that rebuilds the tags.
        db::clearProductionIndexFlag(tableFile(cName));
        if (openAndTag(cName)) closeCurrent();
    }
}

void AADCONCEP() {
    db::WorkArea* area = db::workspace().currentArea();
    // Without a current area nothing is appended.
    if (!area) return;
    const std::string cAlias = area->alias();
    for (const SeedConcept& seed : kSeedConcepts) {
        // A failed append stops the seeding, leaving the rows appended so far.
        if (!db::appendBlank(*area)) return;
        // The UTF-8 text is converted to CP1252 before it is stored, and the key is stored as a
        // one-character string.
        looks::PutField(cAlias, "cConcep", Value::string(rt::toCp1252(seed.cText)));
        looks::PutField(cAlias, "nColor", Value::integer(seed.nColor));
        looks::PutField(cAlias, "cClave", Value::string(std::string(1, seed.cKey)));
    }
}

}  // namespace kx::agenda
