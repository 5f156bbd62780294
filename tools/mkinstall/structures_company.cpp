// Tables of a company folder, in the shapes each release left them, and the larger editions' tables that the
// smallest edition receives from the template folder.

#include "tools/mkinstall/structures.h"

namespace kx::mkinstall::structures {

namespace {

// Each field entry gives the name, the xBase type letter (D date, N numeric, C character, L
// logical), the width and the decimals. Dates take 8 and logicals 1, as in the dBase format, and
// EURODEBE and EUROHABER hold two-decimal amounts in a width of 16.
constexpr FieldDef kDiarioFields[] = {
    {"FECHA", 'D', 8, 0},     {"ASIEN", 'N', 6, 0},      {"SUBCTA", 'C', 12, 0},   {"CONCEPTO", 'C', 40, 0},
    {"EURODEBE", 'N', 16, 2}, {"EUROHABER", 'N', 16, 2}, {"TERIDNIF", 'N', 1, 0},  {"TERNIF", 'C', 15, 0},
    {"TIPOOPE", 'C', 1, 0},   {"L340", 'L', 1, 0},       {"AUXILIAR", 'C', 10, 0}, {"METAL", 'L', 1, 0},
    {"METALIMP", 'N', 16, 2}, {"CLIENTE", 'C', 12, 0},   {"METALEJE", 'N', 4, 0},  {"NOCONV", 'L', 1, 0},
};
// Each tag entry gives a name and a key expression. DTOS turns the date into eight digits for
// year, month and day, so text order is date order. STR(ASIEN,6) pads the entry number to six
// places, so entry 7 becomes five spaces and a 7 and sorts before 12. The ASIEN key is 6+8=14
// characters long.
constexpr TagDef kDiarioTags[] = {
    {"FECHA", "FECHA"},
    {"ASIEN", "STR(ASIEN,6)+DTOS(FECHA)"},
    {"SUBCTA", "SUBCTA+DTOS(FECHA)"},
    {"CLIENTE", "CLIENTE"},
};

constexpr FieldDef kSubCtaFields[] = {
    {"COD", 'C', 12, 0},       {"TITULO", 'C', 40, 0},    {"NIF", 'C', 15, 0},      {"DOMICILIO", 'C', 40, 0},
    {"POBLACION", 'C', 30, 0}, {"PROVINCIA", 'C', 20, 0}, {"CODPOSTAL", 'C', 5, 0}, {"TELEF01", 'C', 15, 0},
    {"FAX01", 'C', 15, 0},     {"EMAIL", 'C', 60, 0},     {"TIPOIVA", 'C', 1, 0},   {"METCOBRO", 'L', 1, 0},
    {"METCOBFRE", 'L', 1, 0},
};
// The TITULO tag keys on UPPER(TITULO), so ordering by title ignores case.
constexpr TagDef kSubCtaTags[] = {{"COD", "COD"}, {"TITULO", "UPPER(TITULO)"}};

// The employees, as the agenda's import reads them: order 1 by code, 2 by name.
constexpr FieldDef kTrabajaFields[] = {
    {"CCODTRA", 'C', 5, 0},     {"CAPETRA", 'C', 30, 0}, {"CNOMTRA", 'C', 20, 0}, {"CDNI", 'C', 15, 0},
    {"CDIRCEN", 'C', 30, 0},    {"CNUMCEN", 'C', 5, 0},  {"CPISO", 'C', 5, 0},    {"CPUERTA", 'C', 5, 0},
    {"CCODPOS", 'C', 5, 0},     {"CCODMUN", 'C', 5, 0},  {"CSUBCTA", 'C', 12, 0}, {"CTELEFONO", 'C', 12, 0},
    {"CTELEFONO2", 'C', 12, 0},
};
// The name key puts the surname before the first name and uppercases both. CAPETRA is 30 wide, so
// the first name starts at character 31 of the key.
constexpr TagDef kTrabajaTags[] = {{"CCODTRA", "CCODTRA"}, {"CAPETRA", "UPPER(CAPETRA+CNOMTRA)"}};

constexpr FieldDef kTCtaFields[] = {
    {"TIPO", 'N', 2, 0},
    {"TITULO", 'C', 40, 0},
    {"CUENTA", 'C', 12, 0},
};
// STR(TIPO,2) right-aligns the type, so type 5 keys as a space and a 5 and sorts before 10.
constexpr TagDef kTCtaTags[] = {{"TIPO", "STR(TIPO,2)"}};

// Due items: release 02 added the expense and its account, release 03 who bears it (as a word) and the
// amount with expense, release 04 coded who bears it in one letter.
#define KX_VENCI_BASE_FIELDS                                                                                \
    {"FECHA", 'D', 8, 0}, {"COD", 'C', 12, 0}, {"ACPA", 'C', 1, 0}, {"CONTRA", 'C', 12, 0},                 \
        {"CONCEPTO", 'C', 40, 0}, {"PTA", 'N', 16, 0}, {"TIPO", 'C', 1, 0}, {"PREPROCESO", 'L', 1, 0},      \
        {"ESTADO", 'C', 1, 0}, {"DOCUMENTO", 'C', 15, 0}, {"IMPMONEX", 'N', 16, 2},                         \
        {"CODDIVISA", 'C', 3, 0}, {"MONEDAUSO", 'C', 1, 0}, {"LDRUMX", 'L', 1, 0}, {"FECHAPAG", 'D', 8, 0}, \
        {"REMESA", 'N', 6, 0}, {"NCOBRO", 'N', 6, 0}, {"NPAGARE", 'C', 15, 0}, {"EURO", 'N', 16, 2},        \
        {"NUMRECFAC", 'C', 15, 0}, {"METALIMP", 'N', 16, 2}, {                                              \
        "METALEJE", 'N', 4, 0                                                                               \
    }
// The base macro holds 22 fields, so release 01 has 22, release 02 has 24, and releases 03 and 04
// have 26. Later columns are only appended after the base, so earlier columns keep their
// positions.
constexpr FieldDef kVenciR01Fields[] = {KX_VENCI_BASE_FIELDS};
constexpr FieldDef kVenciR02Fields[] = {
    KX_VENCI_BASE_FIELDS, {"IMPGASTO", 'N', 16, 2}, {"CODGASTO", 'C', 12, 0}};
constexpr FieldDef kVenciR03Fields[] = {KX_VENCI_BASE_FIELDS,
                                        {"IMPGASTO", 'N', 16, 2},
                                        {"CODGASTO", 'C', 12, 0},
                                        {"CCARGO", 'C', 9, 0},
                                        {"IMPGASTVEN", 'N', 16, 2}};
// Release 04 differs from 03 only in CCARGO's width, 9 down to 1. Both have the same columns in
// the same order, so that width is the only thing that tells them apart.
constexpr FieldDef kVenciR04Fields[] = {KX_VENCI_BASE_FIELDS,
                                        {"IMPGASTO", 'N', 16, 2},
                                        {"CODGASTO", 'C', 12, 0},
                                        {"CCARGO", 'C', 1, 0},
                                        {"IMPGASTVEN", 'N', 16, 2}};
#undef KX_VENCI_BASE_FIELDS
// All four venci releases share these two keys, so the index does not change with the release.
// Both keys combine the date and the code, in opposite order.
constexpr TagDef kVenciTags[] = {{"FECHA", "DTOS(FECHA)+COD"}, {"COD", "COD+DTOS(FECHA)"}};

constexpr FieldDef kHBabelCR01Fields[] = {
    {"NCODH", 'N', 8, 0},
    {"CFECHA", 'C', 8, 0},
    {"CMODELO", 'C', 3, 0},
    {"CFICHERO", 'C', 40, 0},
};
// Release 06 appends CESTADO after the four fields of releases 01-05, so every earlier column
// keeps its position.
constexpr FieldDef kHBabelCR06Fields[] = {
    {"NCODH", 'N', 8, 0},     {"CFECHA", 'C', 8, 0},  {"CMODELO", 'C', 3, 0},
    {"CFICHERO", 'C', 40, 0}, {"CESTADO", 'C', 1, 0},
};
// The tag names NCODHS and CFECHAS differ from the fields they index. Both header releases share
// these tags.
constexpr TagDef kHBabelCTags[] = {{"NCODHS", "NCODH"}, {"CFECHAS", "CFECHA"}};

constexpr FieldDef kHBabelDR01Fields[] = {
    {"NCODH", 'N', 8, 0},
    {"NLINEA", 'N', 4, 0},
    {"CTEXTO", 'C', 80, 0},
};
// As with the header, release 06 appends one field, CCASILLA, and the NCODH tag stays the same for
// both releases.
constexpr FieldDef kHBabelDR06Fields[] = {
    {"NCODH", 'N', 8, 0},
    {"NLINEA", 'N', 4, 0},
    {"CTEXTO", 'C', 80, 0},
    {"CCASILLA", 'C', 5, 0},
};
constexpr TagDef kHBabelDTags[] = {{"NCODHS", "NCODH"}};

constexpr FieldDef kMovPerCFields[] = {
    {"CODMOVPER", 'C', 6, 0},
    {"DESCRIP", 'C', 40, 0},
    {"PERIODO", 'C', 1, 0},
};
constexpr TagDef kMovPerCTags[] = {{"CODMOVPER", "CODMOVPER"}};

constexpr FieldDef kMovPerDFields[] = {
    {"CODMOVPER", 'C', 6, 0}, {"ASIEN", 'C', 6, 0},     {"SUBCTA", 'C', 12, 0},
    {"CONCEPTO", 'C', 40, 0}, {"EURODEBE", 'N', 16, 2}, {"EUROHABER", 'N', 16, 2},
};
// ASIEN is character here, unlike the numeric ASIEN in Diario, so this tag orders entries as text.
constexpr TagDef kMovPerDTags[] = {{"CODMOVPER", "CODMOVPER"}, {"SUBCTA", "SUBCTA"}, {"ASIEN", "ASIEN"}};

constexpr FieldDef kAmoInvFields[] = {
    {"CODIGO", 'C', 10, 0},   {"DESCRIP", 'C', 40, 0},   {"SUBCTA", 'C', 12, 0},   {"FECHAADQ", 'D', 8, 0},
    {"VALORADQ", 'N', 16, 2}, {"PORCENTAJE", 'N', 6, 2}, {"IMPAMOAC", 'N', 16, 2},
};
constexpr FieldDef kAsiPrnicFields[] = {
    {"CODIGO", 'C', 6, 0},
    {"DESCRIP", 'C', 40, 0},
    {"SUBCTA", 'C', 12, 0},
    {"DEBEHABER", 'C', 1, 0},
};
constexpr FieldDef kSubnicFields[] = {
    {"COD", 'C', 12, 0},
    {"TITULO", 'C', 40, 0},
    {"PLAN", 'N', 1, 0},
};
constexpr FieldDef kAmoHisFields[] = {
    {"CODIGO", 'C', 10, 0},  {"EJERCICIO", 'N', 4, 0}, {"FECHA", 'D', 8, 0},
    {"IMPORTE", 'N', 16, 2}, {"IMPAMOAC", 'N', 16, 2},
};
constexpr FieldDef kAmoSegFields[] = {
    {"CODIGO", 'C', 10, 0},
    {"FECHA", 'D', 8, 0},
    {"IMPORTE", 'N', 16, 2},
};
constexpr FieldDef kBalanceLayoutFields[] = {
    {"LINEA", 'N', 4, 0},
    {"TEXTO", 'C', 80, 0},
    {"CUENTAS", 'C', 200, 0},
    {"SIGNO", 'C', 1, 0},
};
constexpr FieldDef kDatMovFields[] = {
    {"CODIGO", 'C', 6, 0},
    {"DESCRIP", 'C', 40, 0},
};
constexpr FieldDef kRatioFields[] = {
    {"CODIGO", 'C', 4, 0},
    {"DESCRIP", 'C', 60, 0},
    {"FORMULA", 'C', 200, 0},
};
constexpr FieldDef kSbBloqueFields[] = {
    {"CODIGO", 'C', 4, 0},
    {"DESCRIP", 'C', 40, 0},
    {"CUENTAS", 'C', 200, 0},
};
constexpr FieldDef kSegmentFields[] = {
    {"CODIGO", 'C', 4, 0},
    {"DESCRIP", 'C', 40, 0},
};
// Seven of the larger-edition tables share kCodigoTags, and each has a CODIGO field. Any table
// given these tags must keep that field, or its key expression names no column.
constexpr TagDef kCodigoTags[] = {{"CODIGO", "CODIGO"}};
constexpr TagDef kCodTags[] = {{"COD", "COD"}};
// The history key appends the four-digit year to the code, so each code's rows sort by year. A
// 10-character code plus 4 gives a 14-character key.
constexpr TagDef kAmoHisTags[] = {{"CODIGO", "CODIGO+STR(EJERCICIO,4)"}};
constexpr TagDef kLineaTags[] = {{"LINEA", "STR(LINEA,4)"}};

}  // namespace

// constinit makes each definition constant-initialized, so other translation units that read these
// externs during their own static initialization find them already built.
constinit const TableDef kDiario{"Diario", kDiarioFields, kDiarioTags};
constinit const TableDef kSubCta{"SubCta", kSubCtaFields, kSubCtaTags};
constinit const TableDef kTCta{"TCta", kTCtaFields, kTCtaTags};
constinit const TableDef kTrabaja{"Trabaja", kTrabajaFields, kTrabajaTags};
constinit const TableDef kVenciR01{"venci (release 01)", kVenciR01Fields, kVenciTags};
constinit const TableDef kVenciR02{"venci (release 02)", kVenciR02Fields, kVenciTags};
constinit const TableDef kVenciR03{"venci (release 03)", kVenciR03Fields, kVenciTags};
constinit const TableDef kVenciR04{"venci (from release 04)", kVenciR04Fields, kVenciTags};
constinit const TableDef kHBabelCR01{"HBABELC (releases 01-05)", kHBabelCR01Fields, kHBabelCTags};
constinit const TableDef kHBabelCR06{"HBABELC (from release 06)", kHBabelCR06Fields, kHBabelCTags};
constinit const TableDef kHBabelDR01{"HBABELD (releases 01-05)", kHBabelDR01Fields, kHBabelDTags};
constinit const TableDef kHBabelDR06{"HBABELD (from release 06)", kHBabelDR06Fields, kHBabelDTags};
constinit const TableDef kMovPerC{"MovPerC", kMovPerCFields, kMovPerCTags};
constinit const TableDef kMovPerD{"MovPerD", kMovPerDFields, kMovPerDTags};

constinit const TableDef kAmoInv{"AmoInv", kAmoInvFields, kCodigoTags};
constinit const TableDef kAsiPrnic{"AsiPrnic", kAsiPrnicFields, kCodigoTags};
constinit const TableDef kSubnic{"Subnic", kSubnicFields, kCodTags};
constinit const TableDef kAmoHis{"AmoHis", kAmoHisFields, kAmoHisTags};
constinit const TableDef kAmoSeg{"AmoSeg", kAmoSegFields, kCodigoTags};
constinit const TableDef kBalanceLayout{"balofn", kBalanceLayoutFields, kLineaTags};
constinit const TableDef kDatMov{"DatMov", kDatMovFields, kCodigoTags};
// The label names two tables, and both get this one field list and the CODIGO key.
constinit const TableDef kRatio{"RatPyG, RatSit", kRatioFields, kCodigoTags};
constinit const TableDef kSbBloque{"SbBloque", kSbBloqueFields, kCodigoTags};
constinit const TableDef kSegment{"SegActiv, SegGeogr", kSegmentFields, kCodigoTags};

}  // namespace kx::mkinstall::structures
