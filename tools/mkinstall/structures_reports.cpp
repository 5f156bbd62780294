// Tables of the report folder: the field and value dictionaries, the column tables, the report catalogue and
// the further definition tables carried over from a previous installation.

#include "tools/mkinstall/structures.h"

namespace kx::mkinstall::structures {

namespace {

constexpr FieldDef kCamposFields[] = {
    {"TABLA", 'C', 10, 0},   {"ORDEN", 'N', 3, 0},      {"CAMPO", 'C', 10, 0},    {"TIPO", 'C', 1, 0},
    {"LONGITUD", 'N', 3, 0}, {"DECIMAL", 'N', 2, 0},    {"DESCRIPC", 'C', 40, 0}, {"VISIBLE", 'C', 1, 0},
    {"MASCARA", 'C', 40, 0}, {"ANCHOMAX", 'N', 3, 0},   {"VALORES", 'L', 1, 0},   {"DIVISA", 'C', 1, 0},
    {"FUNCTIT", 'C', 40, 0}, {"PRODUCTOS", 'C', 40, 0},
};
constexpr TagDef kCamposTags[] = {{"TABLA", "TABLA+STR(ORDEN,3)"}, {"CAMPO", "TABLA+CAMPO"}};

constexpr FieldDef kCamporesFields[] = {
    {"TABLA", 'C', 10, 0},
    {"CAMPO", 'C', 10, 0},
    {"VALOR", 'C', 10, 0},
    {"RESULTA", 'C', 10, 0},
};
constexpr TagDef kCamporesTags[] = {{"TABLA", "TABLA+CAMPO+VALOR"}};

constexpr FieldDef kColumnasFields[] = {
    {"INFORME", 'C', 10, 0},   {"IDCOL", 'N', 3, 0},     {"TIPOCOL", 'N', 1, 0},    {"TITULO", 'C', 30, 0},
    {"DATOS", 'C', 60, 0},     {"ANCHO", 'N', 3, 0},     {"NUMDECIMAL", 'N', 1, 0}, {"ALINEACION", 'C', 1, 0},
    {"TOTAL", 'L', 1, 0},      {"PICTURE", 'C', 30, 0},  {"MASCARA", 'C', 40, 0},   {"CAMPO", 'C', 10, 0},
    {"TIPO", 'C', 1, 0},       {"LONGITUD", 'N', 3, 0},  {"DECIMAL", 'N', 2, 0},    {"CODEXPR", 'C', 100, 0},
    {"PARAMETRO", 'C', 40, 0}, {"CAMPOREL", 'C', 10, 0}, {"LINEA", 'N', 2, 0},      {"PINICIAL", 'N', 3, 0},
    {"FUNDATOS", 'C', 40, 0},  {"DESCRIPC", 'C', 40, 0}, {"ANCHOMAX", 'N', 3, 0},   {"IMPRIMIR", 'L', 1, 0},
    {"DIVISA", 'C', 1, 0},     {"FUNCTIT", 'C', 40, 0},  {"VISIBLE", 'C', 1, 0},    {"INIGRUPO", 'L', 1, 0},
};
constexpr TagDef kColumnasTags[] = {{"INFORME", "INFORME+STR(IDCOL,3)"}};

constexpr FieldDef kInformesFields[] = {
    {"INFORME", 'C', 10, 0},   {"DOCUMENTO", 'C', 10, 0}, {"CATEGORIA", 'C', 3, 0},
    {"SUBCAT", 'C', 3, 0},     {"DESCRIPC", 'C', 50, 0},  {"TITULO", 'C', 50, 0},
    {"PRODUCTOS", 'C', 40, 0}, {"ACCESO1", 'C', 200, 0},  {"ACCESO2", 'C', 200, 0},
};
constexpr TagDef kInformesTags[] = {
    {"INFORME", "INFORME"},
    {"DOCUMENTO", "DOCUMENTO"},
    {"DESCRIPC", "UPPER(DESCRIPC)"},
    {"CATINF", "UPPER(CATEGORIA)+INFORME"},
    {"CATSUB", "UPPER(CATEGORIA+SUBCAT)"},
};

constexpr FieldDef kInicialFields[] = {
    {"INFORME", 'C', 10, 0},
    {"DESCRIPC", 'C', 50, 0},
    {"FUNCION", 'C', 40, 0},
};
constexpr TagDef kInformeTags[] = {{"INFORME", "INFORME"}};

constexpr FieldDef kCabehFields[] = {
    {"COD", 'C', 10, 0},
    {"DESCRIP", 'C', 40, 0},
};
constexpr TagDef kCabehTags[] = {{"COD", "COD"}};

constexpr FieldDef kCabedFields[] = {
    {"COD", 'C', 10, 0},
    {"LINEA", 'N', 2, 0},
    {"TEXTO", 'C', 80, 0},
};
constexpr TagDef kCabedTags[] = {{"COD", "COD+STR(LINEA,2)"}};

constexpr FieldDef kCondicioFields[] = {
    {"INFORME", 'C', 10, 0},
    {"LINEA", 'N', 2, 0},
    {"CONDICION", 'C', 200, 0},
};
constexpr TagDef kCondicioTags[] = {{"INFORME", "INFORME+STR(LINEA,2)"}};

constexpr FieldDef kRecolFields[] = {
    {"INFORME", 'C', 10, 0},
    {"IDCOL", 'N', 3, 0},
    {"CAMPO", 'C', 10, 0},
    {"EXPRESION", 'C', 100, 0},
};
constexpr FieldDef kCnfcolumFields[] = {
    {"INFORME", 'C', 10, 0},
    {"IDCOL", 'N', 3, 0},
    {"ANCHO", 'N', 3, 0},
    {"VISIBLE", 'C', 1, 0},
};
constexpr TagDef kInformeColumnTags[] = {{"INFORME", "INFORME+STR(IDCOL,3)"}};

constexpr FieldDef kCategorFields[] = {
    {"INFDOC", 'C', 1, 0},
    {"CATEGORIA", 'C', 3, 0},
    {"DESCRIPC", 'C', 40, 0},
    {"PRODUCTOS", 'C', 40, 0},
};
constexpr TagDef kCategorTags[] = {
    {"CATEGORIA", "CATEGORIA"},
    {"DESCRIPC", "UPPER(DESCRIPC)"},
    {"INFDOC", "INFDOC+CATEGORIA"},
};

constexpr FieldDef kFontsFields[] = {
    {"NFONT", 'N', 4, 0},  {"CFACENAME", 'C', 25, 0}, {"LBOLD", 'L', 1, 0},   {"LITALIC", 'L', 1, 0},
    {"NWIDTH", 'N', 4, 0}, {"NHEIGHT", 'N', 4, 0},    {"NCOLOR", 'N', 10, 0},
};
constexpr TagDef kFontsTags[] = {{"NFONT", "NFONT"}, {"FACECOLOR", "UPPER(CFACENAME)+STR(NCOLOR,10)"}};

constexpr FieldDef kSubCatFields[] = {
    {"CATEGORIA", 'C', 3, 0},
    {"SUBCAT", 'C', 3, 0},
    {"DESCRIPC", 'C', 40, 0},
    {"PRODUCTOS", 'C', 40, 0},
};
constexpr TagDef kSubCatTags[] = {{"SUBCAT", "CATEGORIA+SUBCAT"}, {"CATEGORIA", "UPPER(CATEGORIA)"}};

}  // namespace

constinit const TableDef kCampos{"campos", kCamposFields, kCamposTags};
constinit const TableDef kCampores{"campores", kCamporesFields, kCamporesTags};
constinit const TableDef kColumnas{"columnas, dInfo3", kColumnasFields, kColumnasTags};
constinit const TableDef kInformes{"Informes", kInformesFields, kInformesTags};
constinit const TableDef kInicial{"Inicial", kInicialFields, kInformeTags};
constinit const TableDef kCabeh{"Cabeh", kCabehFields, kCabehTags};
constinit const TableDef kCabed{"Cabed", kCabedFields, kCabedTags};
constinit const TableDef kCondicio{"Condicio", kCondicioFields, kCondicioTags};
constinit const TableDef kRecol{"Recol", kRecolFields, kInformeColumnTags};
constinit const TableDef kCnfcolum{"Cnfcolum", kCnfcolumFields, kInformeColumnTags};
constinit const TableDef kCategor{"Categor", kCategorFields, kCategorTags};
constinit const TableDef kFonts{"Fonts", kFontsFields, kFontsTags};
constinit const TableDef kSubCat{"SubCat", kSubCatFields, kSubCatTags};

}  // namespace kx::mkinstall::structures
