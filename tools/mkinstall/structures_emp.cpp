// Tables of the emp folder: the version tables, the company list, global tables, the ready-made tables copied
// into each company, and the per-user layout files.

#include "tools/mkinstall/structures.h"

namespace kx::mkinstall::structures {

namespace {

constexpr FieldDef kVersionFields[] = {
    {"VERSION", 'C', 20, 0},
    {"FECHA", 'D', 8, 0},
    {"RELEASE", 'C', 2, 0},
    {"CPATHACT", 'C', 120, 0},
};

constexpr FieldDef kEmpresaFields[] = {
    {"COD", 'C', 3, 0},         {"NOMBRE", 'C', 40, 0},   {"NIF", 'C', 15, 0}, {"PLAN", 'N', 1, 0},
    {"TASACONVER", 'N', 12, 6}, {"EJERCICIO", 'N', 4, 0}, {"USO", 'N', 3, 0},
};
constexpr TagDef kEmpresaTags[] = {{"COD", "COD"}, {"NOMBRE", "UPPER(NOMBRE)"}};

constexpr FieldDef kWDocumFields[] = {
    {"CTIPO", 'C', 6, 0},
    {"CDESCRIP", 'C', 40, 0},
    {"CFICHERO", 'C', 12, 0},
};
constexpr TagDef kWDocumTags[] = {{"CTIPO", "CTIPO"}};

constexpr FieldDef kDatEmpreR01Fields[] = {
    {"CODEMP", 'C', 3, 0},     {"NOMBRE", 'C', 40, 0},    {"NIF", 'C', 15, 0},
    {"DOMICILIO", 'C', 40, 0}, {"POBLACION", 'C', 30, 0}, {"CODPOSTAL", 'C', 5, 0},
};
constexpr FieldDef kDatEmpreR06Fields[] = {
    {"CODEMP", 'C', 3, 0},     {"NOMBRE", 'C', 40, 0},   {"NIF", 'C', 15, 0},       {"DOMICILIO", 'C', 40, 0},
    {"POBLACION", 'C', 30, 0}, {"CODPOSTAL", 'C', 5, 0}, {"NIFREPRES", 'C', 15, 0}, {"NOMREPRES", 'C', 40, 0},
};
constexpr TagDef kDatEmpreTags[] = {{"CODEMP", "CODEMP"}};

constexpr FieldDef kBabeltraFields[] = {
    {"COD_EX", 'C', 2, 0},
    {"DESCRIP", 'C', 70, 0},
    {"COD_INT", 'C', 2, 0},
    {"OPBIEN", 'C', 1, 0},
};
constexpr TagDef kBabeltraTags[] = {{"COD_EX", "COD_EX"}};

constexpr FieldDef kMod303R01Fields[] = {
    {"EJERCICIO", 'C', 4, 0},
    {"PERIODO", 'C', 2, 0},
    {"BASE", 'N', 16, 2},
    {"CUOTA", 'N', 16, 2},
};
constexpr FieldDef kMod303R02Fields[] = {
    {"EJERCICIO", 'C', 4, 0}, {"PERIODO", 'C', 2, 0},   {"BASE", 'N', 16, 2},
    {"CUOTA", 'N', 16, 2},    {"COMPENSA", 'N', 16, 2},
};
constexpr FieldDef kM390aR01Fields[] = {
    {"EJERCICIO", 'C', 4, 0},
    {"PERIODO", 'C', 2, 0},
    {"CASILLA", 'C', 3, 0},
    {"IMPORTE", 'N', 16, 2},
};
constexpr FieldDef kM390aR02Fields[] = {
    {"EJERCICIO", 'C', 4, 0}, {"PERIODO", 'C', 2, 0},  {"CASILLA", 'C', 3, 0},
    {"IMPORTE", 'N', 16, 2},  {"DESCRIP", 'C', 40, 0},
};
constexpr TagDef kPeriodoTags[] = {{"Periodo", "Periodo"}};

constexpr FieldDef kCnfBrwFields[] = {
    {"cTitulo", 'C', 64, 0}, {"nTop", 'N', 4, 0},    {"nLeft", 'N', 4, 0},   {"nBottom", 'N', 4, 0},
    {"nRight", 'N', 4, 0},   {"lIconic", 'L', 1, 0}, {"lZoomed", 'L', 1, 0}, {"nListBox", 'N', 2, 0},
};
constexpr TagDef kCnfBrwTags[] = {{"cTitulo", "cTitulo"}};

constexpr FieldDef kCnfLbxFields[] = {
    {"cTitWndLB", 'C', 66, 0}, {"nCol1", 'N', 4, 0},      {"nCol2", 'N', 4, 0},
    {"nCol3", 'N', 4, 0},      {"nCol4", 'N', 4, 0},      {"nCol5", 'N', 4, 0},
    {"nCol6", 'N', 4, 0},      {"nCol7", 'N', 4, 0},      {"nCol8", 'N', 4, 0},
    {"nCol9", 'N', 4, 0},      {"nCol10", 'N', 4, 0},     {"nCol11", 'N', 4, 0},
    {"nCol12", 'N', 4, 0},     {"nCol13", 'N', 4, 0},     {"nCol14", 'N', 4, 0},
    {"nCol15", 'N', 4, 0},     {"nCol16", 'N', 4, 0},     {"nCol17", 'N', 4, 0},
    {"nCol18", 'N', 4, 0},     {"nCol19", 'N', 4, 0},     {"nCol20", 'N', 4, 0},
    {"nCol21", 'N', 4, 0},     {"nCol22", 'N', 4, 0},     {"nCol23", 'N', 4, 0},
    {"nCol24", 'N', 4, 0},     {"nCol25", 'N', 4, 0},     {"nCol26", 'N', 4, 0},
    {"nCol27", 'N', 4, 0},     {"nCol28", 'N', 4, 0},     {"nCol29", 'N', 4, 0},
    {"nCol30", 'N', 4, 0},     {"nCol31", 'N', 4, 0},     {"nCol32", 'N', 4, 0},
    {"nCol33", 'N', 4, 0},     {"nCol34", 'N', 4, 0},     {"nCol35", 'N', 4, 0},
    {"nCol36", 'N', 4, 0},     {"nCol37", 'N', 4, 0},     {"nCol38", 'N', 4, 0},
    {"nCol39", 'N', 4, 0},     {"nCol40", 'N', 4, 0},     {"nCol41", 'N', 4, 0},
    {"nCol42", 'N', 4, 0},     {"nCol43", 'N', 4, 0},     {"nCol44", 'N', 4, 0},
    {"nCol45", 'N', 4, 0},     {"nCol46", 'N', 4, 0},     {"nCol47", 'N', 4, 0},
    {"nCol48", 'N', 4, 0},     {"nCol49", 'N', 4, 0},     {"nCol50", 'N', 4, 0},
    {"cFaceName", 'C', 32, 0}, {"nWidth", 'N', 12, 6},    {"nHeight", 'N', 4, 0},
    {"nEscapemen", 'N', 4, 0}, {"nOrientati", 'N', 4, 0}, {"nWeight", 'N', 4, 0},
    {"lBold", 'L', 1, 0},      {"lItalic", 'L', 1, 0},    {"lUnderline", 'L', 1, 0},
    {"lStrikeOut", 'L', 1, 0}, {"nCharSet", 'N', 4, 0},   {"nOutPrecis", 'N', 4, 0},
    {"nClipPreci", 'N', 4, 0}, {"nQuality", 'N', 4, 0},   {"nPitchFami", 'N', 12, 0},
    {"nColor", 'N', 12, 0},
};
constexpr TagDef kCnfLbxTags[] = {{"cTitWndLB", "cTitWndLB"}};

}  // namespace

// The menu tables: fields as the menu build reads them.
constexpr FieldDef kMenuWinFields[] = {
    {"ITEM", 'C', 40, 0},    {"DISK", 'C', 40, 0},  {"MSG", 'C', 80, 0},     {"ACELERA1", 'N', 3, 0},
    {"ACELERA2", 'N', 3, 0}, {"NHELP", 'N', 10, 0}, {"TIPOMENU", 'N', 1, 0}, {"CONTROL", 'L', 1, 0},
    {"ACTION", 'C', 80, 0},  {"MARK", 'L', 1, 0},   {"NAME", 'C', 30, 0},
};

// The report catalogues: the tree's order, the code in capitals, and the code to run a report by.
constexpr FieldDef kListadosFields[] = {
    {"CODIGO", 'C', 10, 0},  {"NIVEL1", 'C', 40, 0},  {"NIVEL2", 'C', 40, 0},   {"TITULO", 'C', 60, 0},
    {"VISIBLE", 'C', 60, 0}, {"FUNCION", 'C', 80, 0}, {"ACCESOS", 'C', 200, 0},
};
constexpr TagDef kListadosTags[] = {
    {"ARBOL", "UPPER(NIVEL1+NIVEL2+CODIGO)"},
    {"UCODIGO", "UPPER(CODIGO)"},
    {"CODIGO", "CODIGO"},
};

// The towns and provinces the agenda's employee import names: looked up by code in their first order.
constexpr FieldDef kMuniciFields[] = {{"CCODMUN", 'C', 5, 0}, {"CNOMMUN", 'C', 25, 0}};
constexpr TagDef kMuniciTags[] = {{"CCODMUN", "CCODMUN"}};
constexpr FieldDef kProvincFields[] = {{"NCODPROV", 'N', 2, 0}, {"CNOMPROV", 'C', 25, 0}};
constexpr TagDef kProvincTags[] = {{"NCODPROV", "NCODPROV"}};

constinit const TableDef kVersion{"Version", kVersionFields, {}};
constinit const TableDef kListados{"Listados", kListadosFields, kListadosTags};
constinit const TableDef kMenuWin{"MenuWin", kMenuWinFields, {}};
constinit const TableDef kEmpresa{"Empresa", kEmpresaFields, kEmpresaTags};
constinit const TableDef kWDocum{"WDocum", kWDocumFields, kWDocumTags};
constinit const TableDef kDatEmpreR01{"datempre (releases 01-05)", kDatEmpreR01Fields, kDatEmpreTags};
constinit const TableDef kDatEmpreR06{"datempre (from release 06)", kDatEmpreR06Fields, kDatEmpreTags};
constinit const TableDef kBabeltra{"babeltra", kBabeltraFields, kBabeltraTags};
constinit const TableDef kMod303R01{"Mod303 (release 01)", kMod303R01Fields, kPeriodoTags};
constinit const TableDef kMod303R02{"Mod303 (from release 02)", kMod303R02Fields, kPeriodoTags};
constinit const TableDef kM390aR01{"m390a (release 01)", kM390aR01Fields, kPeriodoTags};
constinit const TableDef kM390aR02{"m390a (from release 02)", kM390aR02Fields, kPeriodoTags};
constinit const TableDef kCnfBrw{"CnfBrw", kCnfBrwFields, kCnfBrwTags};
constinit const TableDef kCnfLbx{"CnfLbx", kCnfLbxFields, kCnfLbxTags};
constinit const TableDef kMunici{"Munici", kMuniciFields, kMuniciTags};
constinit const TableDef kProvinc{"Provinc", kProvincFields, kProvincTags};

}  // namespace kx::mkinstall::structures
