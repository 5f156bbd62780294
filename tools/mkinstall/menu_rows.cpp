/*
 * Holds the fixed rows of the menu tables and the report catalogues as constant arrays and hands
 * each out as a Fill: a row count and a rule that copies the array entry at the given row index
 * into named fields. The rule indexes the array directly, so it must be called only with indexes
 * from 0 to the count less one. Neither fill draws random values, so every MenuWin file and every
 * Listado file gets the same rows whatever the seed.
 */
#include "tools/mkinstall/menu_rows.h"

#include <array>
#include <string>

namespace kx::mkinstall {
namespace {

// One menu entry as written: nType goes to TIPOMENU, cItem to ITEM, cAction to ACTION, cName to
// NAME, lControl to CONTROL and cMsg to MSG.
struct MenuRow {
    int nType;
    const char* cItem;
    const char* cAction;
    const char* cName;
    bool lControl;
    const char* cMsg;
};

// Texts are CP1252 in the table: "Árbol", "configuración" and "Demostración" are written with their bytes.
constexpr std::array<MenuRow, 26> kRows = {{
    {0, "&Archivo", "", "", false, "Listados, impresora y salida"},
    {1, "&Listado de ejemplo", "KXDEMO_LISTADO()", "Listado de ejemplo", true, "Las empresas, listadas"},
    {1, "&Configurar impresora", "KXDEMO_IMPRESORA()", "Impresora", true, "La impresora del programa"},
    {2, "", "", "", false, ""},
    {1, "C&olores", "COLORES()", "Colores", true, "Colores y fuentes"},
    {1, "&Entorno", "ENTORNO()", "Entorno", true, "Restaurar el entorno de ventanas"},
    {2, "", "", "", false, ""},
    {1, "&Salir", "KXDEMO_SALIR()", "Salir", false, "Termina kxdemo"},
    {3, "", "", "", false, ""},
    {0, "&Utilidades", "", "", false, "Opciones de la biblioteca"},
    {1, "&Agenda", "AGENDA(.T.)", "Agenda", true, "Agenda de contactos"},
    {1, "&Planificador anual", "PLANNWIN()", "PlannWin", true,
     "Planificador del a\xF1"
     "o"},
    {1, "\xC1rbol de &listados", "ARBOLDELISTADOS()", "ArbolDeListados", true, "Los listados por grupos"},
    {1, "&Usuarios", "USUARIOS()", "Usuarios", true, "Usuarios y grupos"},
    {1, "&Calendario", "DGETDATE()", "dGetDate", true, "Elegir una fecha"},
    {1, "&Organizar ficheros", "(CHECKINTEGRITYDATA(CPATHSTART()), SDEINDEX())", "Organizar", true,
     "Comprobar las tablas y regenerar los \xEDndices"},
    {1, "Auto&chequeo del sistema", "AUTOCHECK()", "Autoch", true,
     "Informe de la configuraci\xF3n del sistema"},
    {3, "", "", "", false, ""},
    {0, "&Demostraci\xF3n", "", "", false,
     "Lo que kxdemo ense\xF1"
     "a"},
    {1, "&Mensajes externos", "KXDEMO_MENSAJES()", "Mensajes externos", false, "Mensajes de otros programas"},
    {1, "&Ganchos", "KXDEMO_GANCHOS()", "Ganchos", false, "Cada gancho del anfitri\xF3n"},
    {3, "", "", "", false, ""},
    {6, "", "", "", false, ""},
    {4, "", "", "", false, ""},
    {5, "", "", "", false, ""},
    {7, "", "", "", false, ""},
}};

}  // namespace

// The count comes from kRows.size(), so adding a row means raising the array's declared size; a
// row left without an initializer would hold null text pointers that std::string cannot take.
Fill menuTableFill() {
    return {int(kRows.size()), [](SampleRow& row, int index) {
                const MenuRow& r = kRows[std::size_t(index)];
                row.set("ITEM", std::string(r.cItem));
                // DISK, ACELERA1, ACELERA2, NHELP and MARK are the same in every row. Rows with
                // empty texts still write all eleven fields.
                row.set("DISK", std::string());
                // Some messages are written as two adjacent literals so that a hex escape ends
                // before a following letter that is itself a hex digit and would otherwise be
                // absorbed into the escape.
                row.set("MSG", std::string(r.cMsg));
                row.set("ACELERA1", 0.0);
                row.set("ACELERA2", 0.0);
                row.set("NHELP", 0.0);
                // TIPOMENU is a number field, so the int type is passed as a double, as every
                // number is here.
                row.set("TIPOMENU", double(r.nType));
                row.set("CONTROL", r.lControl);
                row.set("ACTION", std::string(r.cAction));
                row.set("MARK", false);
                row.set("NAME", std::string(r.cName));
            }};
}

// Four fixed catalogue entries: a code, two group levels, a title, a condition text and the
// function the entry calls.
Fill reportCatalogueFill() {
    struct ReportRow {
        const char *cCodigo, *cNivel1, *cNivel2, *cTitulo, *cVisible, *cFuncion;
    };
    static constexpr ReportRow kReports[] = {
        {"EMP01", "Empresas", "", "Listado de empresas", "", "KXDEMO_LISTADO()"},
        {"EMP02", "Empresas", "Por tipo", "Empresas por plan", ".T.", "KXDEMO_LISTADO()"},
        {"EMP03", "Empresas", "Por tipo", "Empresas ocultas", ".F.", "KXDEMO_LISTADO()"},
        {"USU01", "Usuarios", "", "Usuarios del programa", "", ""},
    };
    // The count comes from std::size of the array, so rows can be added without changing anything
    // else.
    return {int(std::size(kReports)), [](SampleRow& row, int index) {
                const ReportRow& r = kReports[std::size_t(index)];
                row.set("CODIGO", std::string(r.cCodigo));
                row.set("NIVEL1", std::string(r.cNivel1));
                row.set("NIVEL2", std::string(r.cNivel2));
                row.set("TITULO", std::string(r.cTitulo));
                // VISIBLE holds the xBase logical literals ".T." or ".F." as text, or nothing.
                // USU01 also carries an empty FUNCION.
                row.set("VISIBLE", std::string(r.cVisible));
                row.set("FUNCION", std::string(r.cFuncion));
                // Every report gets the same ACCESOS text "01".
                row.set("ACCESOS", std::string("01"));
            }};
}

}  // namespace kx::mkinstall
