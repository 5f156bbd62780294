/*
 * Checks the table catalogue the installation builder works from, without writing any files.
 * Lookups go through shapeOf, which picks the one TableFile that placedIn puts at a place for an
 * edition and release, and fieldOf, which finds a field by name; both ignore case. The tests cover
 * the fields and tags the updater relies on, shape changes across releases, and the templates that
 * restructures and copying steps need. They also require one shape per file, and dBase limits on
 * every structure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/mkinstall/catalogue.h"

namespace {

using namespace kx::mkinstall;
using kx::app::Edition;

// The three editions walked by the one-shape-per-file test.
constexpr Edition kEditions[] = {Edition::Zenda, Edition::Mirtal, Edition::Lumina};

// Each byte goes through unsigned char so bytes above 127 do not reach toupper as negative values.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The shape of a file in an installation of that edition and release; fails the test unless exactly one.
const TableDef* shapeOf(Place place, std::string_view fileName, Edition edition, int release) {
    // A second match is reported as a failure but the search goes on, so the last match is
    // returned; no match returns nullptr.
    const TableDef* found = nullptr;
    for (const TableFile& file : installationTables()) {
        if (file.place != place || upper(file.fileName) != upper(fileName) ||
            !placedIn(file, edition, release)) {
            continue;
        }
        EXPECT_EQ(found, nullptr) << fileName << " placed twice";
        found = file.table;
    }
    return found;
}

// Returns the first field whose name matches without regard to case, or nullptr.
const FieldDef* fieldOf(const TableDef& table, std::string_view name) {
    for (const FieldDef& field : table.fields) {
        if (upper(field.name) == upper(name)) return &field;
    }
    return nullptr;
}

// A field the updater reads or writes: its type and the least length the texts it stores need.
struct Named {
    Place place;
    const char* file;
    int release;  // the shape of data at this release
    const char* field;
    char type;
    // Shortest length the field may have; where a text is quoted beside an entry, its length sets
    // the figure, as with the 39 characters of the TCta title.
    int minLength;
};

// From what the updater's steps read and write (and the other library parts that use the same tables).
const Named kNamedFields[] = {
    {Place::Emp, "VersionZ.dbf", 1, "VERSION", 'C', 4},
    {Place::Emp, "VersionZ.dbf", 1, "FECHA", 'D', 8},
    {Place::Emp, "VersionZ.dbf", 1, "RELEASE", 'C', 2},
    {Place::Emp, "VersionZ.dbf", 1, "CPATHACT", 'C', 1},
    {Place::Emp, "Empresa.dbf", 1, "COD", 'C', 3},
    {Place::Emp, "Empresa.dbf", 1, "PLAN", 'N', 1},
    {Place::Emp, "Empresa.dbf", 1, "TASACONVER", 'N', 1},
    {Place::Emp, "Empresa.dbf", 1, "USO", 'N', 1},
    {Place::Emp, "WDocum.dbf", 1, "CTIPO", 'C', 2},
    {Place::Emp, "babeltra.dbf", 1, "COD_EX", 'C', 2},
    {Place::Emp, "babeltra.dbf", 1, "DESCRIP", 'C',
     61},  // "Entregas intraco. ex tras import ex (importador ..."
    {Place::Emp, "babeltra.dbf", 1, "COD_INT", 'C', 2},  // " B"
    {Place::Emp, "babeltra.dbf", 1, "OPBIEN", 'C', 1},
    {Place::Emp, "Mod303.dbf", 1, "PERIODO", 'C', 1},
    {Place::Emp, "m390a.dbf", 1, "PERIODO", 'C', 1},
    {Place::Emp, "CnfBrw00.dbf", 1, "cTitulo", 'C', 64},
    {Place::Emp, "CnfLbx00.dbf", 1, "cTitWndLB", 'C', 66},
    {Place::Emp, "CnfLbx00.dbf", 1, "nCol50", 'N', 4},
    {Place::Emp, "CnfLbx00.dbf", 1, "nColor", 'N', 12},

    {Place::Company, "Diario.dbf", 1, "FECHA", 'D', 8},
    {Place::Company, "Diario.dbf", 1, "SUBCTA", 'C', 12},
    {Place::Company, "Diario.dbf", 1, "TERIDNIF", 'N', 1},
    {Place::Company, "Diario.dbf", 1, "TERNIF", 'C', 1},
    {Place::Company, "Diario.dbf", 1, "TIPOOPE", 'C', 1},
    {Place::Company, "Diario.dbf", 1, "L340", 'L', 1},
    {Place::Company, "Diario.dbf", 1, "AUXILIAR", 'C', 1},
    {Place::Company, "Diario.dbf", 1, "METAL", 'L', 1},
    {Place::Company, "Diario.dbf", 1, "METALIMP", 'N', 1},
    {Place::Company, "Diario.dbf", 1, "CLIENTE", 'C', 1},
    {Place::Company, "Diario.dbf", 1, "METALEJE", 'N', 1},
    {Place::Company, "Diario.dbf", 1, "NOCONV", 'L', 1},
    {Place::Company, "SubCta.dbf", 1, "COD", 'C', 12},
    {Place::Company, "SubCta.dbf", 1, "TIPOIVA", 'C', 1},
    {Place::Company, "SubCta.dbf", 1, "METCOBRO", 'L', 1},
    {Place::Company, "SubCta.dbf", 1, "METCOBFRE", 'L', 1},
    {Place::Company, "TCta.dbf", 1, "TIPO", 'N', 2},
    {Place::Company, "TCta.dbf", 1, "TITULO", 'C', 39},  // "Diferencias positivas moneda extranjera"
    {Place::Company, "TCta.dbf", 1, "CUENTA", 'C', 4},
    {Place::Company, "venci.dbf", 2, "IMPGASTO", 'N', 1},
    {Place::Company, "venci.dbf", 2, "CODGASTO", 'C', 12},
    {Place::Company, "venci.dbf", 3, "CCARGO", 'C', 9},  // "PROVEEDOR"
    {Place::Company, "venci.dbf", 3, "IMPGASTVEN", 'N', 1},
    {Place::Company, "HBABELC.DBF", 1, "NCODH", 'N', 1},
    {Place::Company, "HBABELC.DBF", 1, "CFECHA", 'C', 1},
    {Place::Company, "HBABELD.DBF", 1, "NCODH", 'N', 1},
    {Place::Company, "MovPerC.dbf", 1, "CODMOVPER", 'C', 1},
    {Place::Company, "MovPerD.dbf", 1, "CODMOVPER", 'C', 1},
    {Place::Company, "MovPerD.dbf", 1, "ASIEN", 'C', 1},

    {Place::Inf, "campos.dbf", 1, "TABLA", 'C', 8},
    {Place::Inf, "campos.dbf", 1, "ORDEN", 'N', 2},
    {Place::Inf, "campos.dbf", 1, "CAMPO", 'C', 10},
    {Place::Inf, "campos.dbf", 1, "TIPO", 'C', 1},
    {Place::Inf, "campos.dbf", 1, "LONGITUD", 'N', 2},
    {Place::Inf, "campos.dbf", 1, "DECIMAL", 'N', 1},
    {Place::Inf, "campos.dbf", 1, "DESCRIPC", 'C', 32},  // "Importe de vencimiento con gasto"
    {Place::Inf, "campos.dbf", 1, "VISIBLE", 'C', 1},
    {Place::Inf, "campos.dbf", 1, "MASCARA", 'C', 16},  // "cPictConstante()"
    {Place::Inf, "campos.dbf", 1, "ANCHOMAX", 'N', 2},
    {Place::Inf, "campos.dbf", 1, "VALORES", 'L', 1},
    {Place::Inf, "campos.dbf", 1, "DIVISA", 'C', 1},
    {Place::Inf, "campos.dbf", 1, "FUNCTIT", 'C', 1},
    {Place::Inf, "campos.dbf", 1, "PRODUCTOS", 'C', 1},
    {Place::Inf, "campores.dbf", 1, "TABLA", 'C', 8},
    {Place::Inf, "campores.dbf", 1, "CAMPO", 'C', 6},
    {Place::Inf, "campores.dbf", 1, "VALOR", 'C', 1},
    {Place::Inf, "campores.dbf", 1, "RESULTA", 'C', 10},  // "Otra empre"
    {Place::Inf, "columnas.dbf", 1, "INFORME", 'C', 10},  // "AMOINVENT1"
    {Place::Inf, "columnas.dbf", 1, "IDCOL", 'N', 2},
    {Place::Inf, "columnas.dbf", 1, "TIPOCOL", 'N', 1},
    {Place::Inf, "columnas.dbf", 1, "TITULO", 'C', 15},    // "Imp. Amort. Ac."
    {Place::Inf, "columnas.dbf", 1, "DATOS", 'C', 28},     // "Importe amortizado acumulado"
    {Place::Inf, "columnas.dbf", 1, "DESCRIPC", 'C', 28},  // the same text
    {Place::Inf, "dInfo3.dbf", 1, "TITULO", 'C', 15},
    {Place::Inf, "dInfo3.dbf", 1, "DATOS", 'C', 28},
    {Place::Inf, "Informes.dbf", 1, "DESCRIPC", 'C', 29},  // "Listado de Facturas Expedidas"
    {Place::Inf, "Informes.dbf", 1, "TITULO", 'C', 29},
    {Place::Inf, "Informes.dbf", 1, "INFORME", 'C', 1},
    {Place::Inf, "Informes.dbf", 1, "DOCUMENTO", 'C', 1},
    {Place::Inf, "Informes.dbf", 1, "CATEGORIA", 'C', 1},
    {Place::Inf, "Informes.dbf", 1, "SUBCAT", 'C', 1},
    {Place::Inf, "Informes.dbf", 1, "PRODUCTOS", 'C', 1},
    {Place::Inf, "Informes.dbf", 1, "ACCESO1", 'C', 200},
    {Place::Inf, "Informes.dbf", 1, "ACCESO2", 'C', 200},
    {Place::Inf, "Inicial.dbf", 1, "DESCRIPC", 'C', 29},
    {Place::Inf, "Inicial.dbf", 1, "INFORME", 'C', 10},  // "LSTSUBCTA1"
    {Place::Inf, "Inicial.dbf", 1, "FUNCION", 'C', 9},   // longer than the 8 characters compared
    {Place::Inf, "Cabeh.dbf", 1, "COD", 'C', 1},
    {Place::Inf, "Cabed.dbf", 1, "COD", 'C', 1},
    {Place::Inf, "Cabed.dbf", 1, "TEXTO", 'C', 22},  // "Tabrix. KX Grupo Orvan"
    {Place::Inf, "Categor.dbf", 1, "INFDOC", 'C', 1},
    {Place::Inf, "Categor.dbf", 1, "CATEGORIA", 'C', 1},
    {Place::Inf, "Categor.dbf", 1, "DESCRIPC", 'C', 1},
    {Place::Inf, "Categor.dbf", 1, "PRODUCTOS", 'C', 1},
    {Place::Inf, "SubCat.dbf", 1, "CATEGORIA", 'C', 1},
    {Place::Inf, "SubCat.dbf", 1, "SUBCAT", 'C', 1},
    {Place::Inf, "SubCat.dbf", 1, "DESCRIPC", 'C', 1},
    {Place::Inf, "SubCat.dbf", 1, "PRODUCTOS", 'C', 1},
    {Place::Inf, "Fonts.dbf", 1, "CFACENAME", 'C', 25},
};

// Every entry is looked up in the Zenda edition at its own release, so venci's later fields are
// checked only from the release that added them.
TEST(MkinstallCatalogue, EveryFieldTheUpdaterUsesHasItsTypeAndRoom) {
    for (const Named& named : kNamedFields) {
        SCOPED_TRACE(std::string(named.file) + " " + named.field);
        const TableDef* table = shapeOf(named.place, named.file, Edition::Zenda, named.release);
        ASSERT_NE(table, nullptr);
        const FieldDef* field = fieldOf(*table, named.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->type, named.type);
        // Longer fields pass; only a field too short for the texts the updater stores fails.
        EXPECT_GE(field->length, named.minLength);
    }
}

TEST(MkinstallCatalogue, ShapesFollowTheReleasesThatChangedThem) {
    // The due items' table as each release left it, and the letter code of release 04 in the template.
    EXPECT_EQ(fieldOf(*shapeOf(Place::Company, "venci.dbf", Edition::Mirtal, 1), "IMPGASTO"), nullptr);
    // In Mirtal, IMPGASTO is absent at release 1, CCARGO is absent at release 2, and CCARGO is one
    // character long at release 4.
    EXPECT_EQ(fieldOf(*shapeOf(Place::Company, "venci.dbf", Edition::Mirtal, 2), "CCARGO"), nullptr);
    EXPECT_EQ(fieldOf(*shapeOf(Place::Company, "venci.dbf", Edition::Mirtal, 4), "CCARGO")->length, 1);
    // The Mirtal template under tmp already carries CCARGO at release 1.
    EXPECT_EQ(fieldOf(*shapeOf(Place::Tmp, "venci.dbf", Edition::Mirtal, 1), "CCARGO")->length, 1);
    // The Zenda template under tmp holds every field of the due items' table at release 1,
    // including those later releases add to the company table.
    const TableDef& venci = *shapeOf(Place::Tmp, "venci.dbf", Edition::Zenda, 1);
    for (const char* name :
         {"FECHA",      "COD",      "ACPA",      "CONTRA",   "CONCEPTO",  "PTA",       "TIPO",
          "PREPROCESO", "ESTADO",   "DOCUMENTO", "IMPMONEX", "CODDIVISA", "MONEDAUSO", "LDRUMX",
          "FECHAPAG",   "REMESA",   "NCOBRO",    "NPAGARE",  "EURO",      "NUMRECFAC", "METALIMP",
          "METALEJE",   "IMPGASTO", "CODGASTO",  "CCARGO",   "IMPGASTVEN"}) {
        EXPECT_NE(fieldOf(venci, name), nullptr) << name;
    }
    // ASIEN takes CODMOVPER's value.
    const TableDef& movPerD = *shapeOf(Place::Company, "MovPerD.dbf", Edition::Zenda, 1);
    EXPECT_EQ(fieldOf(movPerD, "ASIEN")->length, fieldOf(movPerD, "CODMOVPER")->length);
    // The two column tables are compared field by field with the template.
    EXPECT_EQ(shapeOf(Place::Tmp, "columnas.dbf", Edition::Lumina, 9),
              shapeOf(Place::Inf, "columnas.dbf", Edition::Lumina, 9));
    // The report column table has 28 fields in Zenda at release 1.
    EXPECT_EQ(shapeOf(Place::Inf, "columnas.dbf", Edition::Zenda, 1)->fields.size(), 28u);
}

// A restructure appends the old rows into the template by field name: every old field must have a place
// there.
TEST(MkinstallCatalogue, RestructureTemplatesKeepEveryOldField) {
    struct Restructure {
        Place oldPlace;
        const char* file;
        Place templatePlace;
    };
    // Each entry pairs a table with the template under tmp that its old rows are appended into.
    const Restructure restructures[] = {
        {Place::Company, "venci.dbf", Place::Tmp},
        {Place::Emp, "datempre.dbf", Place::Tmp},
    };
    for (const Restructure& r : restructures) {
        // Releases 1 to 9 are all walked, so a field dropped from the template in any one release
        // is caught.
        for (int release = 1; release <= 9; ++release) {
            const TableDef* old = shapeOf(r.oldPlace, r.file, Edition::Zenda, release);
            const TableDef* target = shapeOf(r.templatePlace, r.file, Edition::Zenda, release);
            ASSERT_TRUE(old && target) << r.file << " " << release;
            for (const FieldDef& field : old->fields) {
                const FieldDef* kept = fieldOf(*target, field.name);
                ASSERT_NE(kept, nullptr) << r.file << " " << release << " " << field.name;
                // Only the name and type must carry over; the template may give a field another
                // length.
                EXPECT_EQ(kept->type, field.type) << field.name;
            }
        }
    }
}

TEST(MkinstallCatalogue, TagsNamedByTheUpdaterExist) {
    struct NamedTag {
        Place place;
        const char* file;
        const char* tag;
        std::size_t order;  // 0: any order
    };
    const NamedTag tags[] = {
        {Place::Emp, "Mod303.dbf", "Periodo", 0},     {Place::Tmp, "HBABELC.DBF", "NCODHS", 0},
        {Place::Tmp, "HBABELC.DBF", "CFECHAS", 0},    {Place::Tmp, "HBABELD.DBF", "NCODHS", 0},
        {Place::Emp, "Empresa.dbf", "COD", 1},        {Place::Company, "Diario.dbf", "FECHA", 1},
        {Place::Company, "SubCta.dbf", "COD", 1},     {Place::Emp, "CnfBrw00.dbf", "cTitulo", 1},
        {Place::Emp, "CnfLbx00.dbf", "cTitWndLB", 1},
    };
    for (const NamedTag& named : tags) {
        // Tags are checked in the Zenda shape at release 9.
        const TableDef& table = *shapeOf(named.place, named.file, Edition::Zenda, 9);
        const auto hit = std::find_if(table.tags.begin(), table.tags.end(),
                                      [&](const TagDef& tag) { return tag.name == named.tag; });
        ASSERT_NE(hit, table.tags.end()) << named.file << " " << named.tag;
        if (named.order) {
            // order counts from 1, so a tag named with order 1 must come first in the table's
            // list, the one a step selects as order 1.
            EXPECT_EQ(std::size_t(hit - table.tags.begin()) + 1, named.order) << named.tag;
        }
    }
    // Orders the steps and the library select by number.
    EXPECT_GE(shapeOf(Place::Company, "MovPerD.dbf", Edition::Zenda, 9)->tags.size(), 3u);
    EXPECT_GE(shapeOf(Place::Inf, "Informes.dbf", Edition::Zenda, 9)->tags.size(), 5u);
    EXPECT_GE(shapeOf(Place::Inf, "Categor.dbf", Edition::Zenda, 9)->tags.size(), 3u);
    EXPECT_GE(shapeOf(Place::Inf, "SubCat.dbf", Edition::Zenda, 9)->tags.size(), 2u);
    // venci must already have a tag at release 1.
    EXPECT_GE(shapeOf(Place::Company, "venci.dbf", Edition::Zenda, 1)->tags.size(), 1u);
}

TEST(MkinstallCatalogue, TheFilesTheStepsCopyAreWhereTheyLookForThem) {
    // The smallest edition's integration copies these templates; before release 04 its companies lack them.
    for (const char* name : {"AmoInv.dbf", "AsiPrnic.dbf", "Subnic.dbf", "AmoHis.dbf", "AmoSeg.dbf",
                             "balofnap.dbf", "balofnas.dbf", "balofnnp.dbf", "balofnns.dbf", "balofnpp.dbf",
                             "balofnps.dbf", "DatMov.dbf", "MovPerC.dbf", "MovPerD.dbf", "RatPyG.dbf",
                             "RatSit.dbf", "SbBloque.dbf", "SegActiv.dbf", "SegGeogr.dbf"}) {
        // Lumina's tmp has each template from release 1, while its companies gain the table only
        // at release 4; Zenda's companies hold it from release 1.
        EXPECT_NE(shapeOf(Place::Tmp, name, Edition::Lumina, 1), nullptr) << name;
        EXPECT_EQ(shapeOf(Place::Company, name, Edition::Lumina, 3), nullptr) << name;
        EXPECT_NE(shapeOf(Place::Company, name, Edition::Lumina, 4), nullptr) << name;
        EXPECT_NE(shapeOf(Place::Company, name, Edition::Zenda, 1), nullptr) << name;
    }
    // The report carry-over copies these from the previous installation.
    for (const char* name :
         {"campos.dbf", "Informes.dbf", "Condicio.dbf", "Columnas.dbf", "Recol.dbf", "Cnfcolum.dbf",
          "Inicial.dbf", "Categor.dbf", "Fonts.dbf", "SubCat.dbf", "Cabeh.dbf", "Cabed.dbf"}) {
        // The previous installation's report tables share the current one's definition. The check
        // below is needed because two nullptrs would also compare equal.
        EXPECT_EQ(shapeOf(Place::PreviousInf, name, Edition::Zenda, 1),
                  shapeOf(Place::Inf, name, Edition::Zenda, 1))
            << name;
        EXPECT_NE(shapeOf(Place::PreviousInf, name, Edition::Zenda, 1), nullptr) << name;
    }
    // Each edition holds its own version table and no other.
    EXPECT_NE(shapeOf(Place::Emp, "VersionM.dbf", Edition::Mirtal, 5), nullptr);
    EXPECT_EQ(shapeOf(Place::Emp, "VersionZ.dbf", Edition::Mirtal, 5), nullptr);
    EXPECT_EQ(shapeOf(Place::Emp, "VersionL.dbf", Edition::Mirtal, 5), nullptr);
}

TEST(MkinstallCatalogue, EveryFileHasOneShapePerEditionAndRelease) {
    // For each edition and each release from 1 to 9, no place may hold the same file name twice,
    // compared without regard to case.
    for (Edition edition : kEditions) {
        for (int release = 1; release <= 9; ++release) {
            std::set<std::pair<Place, std::string>> seen;
            for (const TableFile& file : installationTables()) {
                if (!placedIn(file, edition, release)) continue;
                EXPECT_TRUE(seen.insert({file.place, upper(file.fileName)}).second)
                    << file.fileName << " edition " << int(edition) << " release " << release;
            }
        }
    }
}

// Identifiers of a key expression that are not function names.
std::vector<std::string> fieldsOfKey(std::string_view key) {
    // Scans left to right: a name starts at a letter and runs over letters, digits and
    // underscores, and is kept unless a '(' follows it directly. For STR(TIPO,2) this gives TIPO
    // alone, since STR is followed by '(' and the 2 never starts a name.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < key.size();) {
        if (!std::isalpha(static_cast<unsigned char>(key[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < key.size() && (std::isalnum(static_cast<unsigned char>(key[end])) || key[end] == '_'))
            ++end;
        // A name that reaches the end of the key is kept, as no '(' can follow it.
        if (end >= key.size() || key[end] != '(') names.emplace_back(key.substr(i, end - i));
        i = end;
    }
    return names;
}

TEST(MkinstallCatalogue, StructuresAreValidTables) {
    for (const TableFile& file : installationTables()) {
        const TableDef& table = *file.table;
        SCOPED_TRACE(std::string(table.name));
        std::set<std::string> names;
        // Starts at 1 for the deletion flag byte that begins every dBase record.
        int recordLength = 1;
        for (const FieldDef& field : table.fields) {
            EXPECT_TRUE(names.insert(upper(field.name)).second) << field.name << " twice";
            // dBase headers keep at most ten characters of a field name.
            EXPECT_LE(field.name.size(), 10u) << field.name;
            recordLength += field.length;
            switch (field.type) {
                case 'C':
                    // Character fields take 1 to 254 bytes and no decimals.
                    EXPECT_TRUE(field.length >= 1 && field.length <= 254 && field.decimals == 0)
                        << field.name;
                    break;
                case 'N':
                    EXPECT_TRUE(field.length >= 1 && field.length <= 20) << field.name;
                    // Decimals must leave room for the point and a digit before it: N 12,6 passes,
                    // N 3,2 does not.
                    EXPECT_TRUE(field.decimals == 0 || field.decimals <= field.length - 2) << field.name;
                    break;
                case 'D':
                    EXPECT_TRUE(field.length == 8 && field.decimals == 0) << field.name;
                    break;
                case 'L':
                    EXPECT_TRUE(field.length == 1 && field.decimals == 0) << field.name;
                    break;
                default:
                    ADD_FAILURE() << field.name << " has type " << field.type;
            }
        }
        // The record length must fit the 16-bit field of the dBase header.
        EXPECT_LT(recordLength, 65536);
        for (const TagDef& tag : table.tags) {
            EXPECT_LE(tag.name.size(), 10u) << tag.name;
            // Every field a tag's key names must exist in the table.
            for (const std::string& name : fieldsOfKey(tag.key)) {
                EXPECT_NE(fieldOf(table, name), nullptr) << tag.name << " keys on " << name;
            }
        }
    }
}

}  // namespace
