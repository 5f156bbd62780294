/*
 * Prints the self-check through a temporary table. IMPRIMIRCONF creates a two-field table (Texto,
 * lNegrita) named after the user code in CPATHSTART and opens it exclusively as Autochk. It then
 * appends the rows from selfCheckRows with LAUTOGRABA, moves to the top and calls listWorkTable.
 * Last, it closes the area and deletes the file. The report comes from the TDTREPORT hook and
 * reads each row through code blocks that fetch Autochk's fields, so the table stays open until
 * Activate returns.
 */
#include "foundation/self_check_report.h"

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr std::string_view kAlias = "Autochk";
constexpr std::string_view kDocument = "Autochequeo";
constexpr std::size_t kTextWidth = 80;

// A field description in the order name, type, length, decimals; the decimals are always 0 here.
Value field(const char* cName, const char* cType, int nLen) {
    return Value::arrayOf(
        {Value::string(cName), Value::string(cType), Value::integer(nLen), Value::integer(0)});
}

Value workTableStructure() {
    return Value::arrayOf({field("Texto", "C", int(kTextWidth)), field("lNegrita", "L", 1)});
}

// When LNETUSE is not registered, the default false makes IMPRIMIRCONF return before appending
// anything.
bool openExclusive(const std::string& cFile) {
    return callIfRegistered("LNETUSE",
                            {Value::string(cFile), Value::logical(true), Value::integer(0),
                             Value::string(kAlias), Value(), Value(), Value::logical(true)},
                            Value::logical(false))
        .asLogical();
}

void appendAll(const std::vector<SelfCheckRow>& rows) {
    for (const SelfCheckRow& row : rows)
        LAUTOGRABA(row.cText, row.lBold, kAlias);
}

// Reads an Autochk field by name; a closed alias or an unknown field gives an empty Value.
Value fieldOf(std::string_view cName) {
    db::WorkArea* area = db::workspace().area(kAlias);
    const std::size_t position = area ? db::fieldPos(*area, cName) : 0;
    return position ? db::fieldGet(*area, position) : Value();
}

Value number(int n) {
    return Value::integer(n);
}

// The listing of the open work table to the chosen destination; nothing when the user declines.
void listWorkTable(const std::string& cTitle, kit::TDialog* oDlg) {
    Value choice =
        callIfRegistered("TI_SELDESTINO", {Value::string(kDocument), Value::string(kDocument),
                                           Value::string(kDocument), Value::string(" Autochequeo")});
    // A choice that is not an object, or whose LOK is false, ends the listing.
    if (!choice.isObject() || !rt::send(choice, "LOK").asLogical()) return;
    const Value lPreview = rt::send(choice, "LPREVIEW");
    const Value cFile = rt::send(choice, "CFILEDST");
    // TDTREPORT takes sixteen positional arguments. Only the title (0), the two fonts (3), preview
    // (9), target file (10) and document name (12) are set; the rest stay empty.
    std::vector<Value> args(16);
    args[0] = Value::arrayOf({print::TextBlock(cTitle)});
    // Font 1 is regular and font 2 bold; the font blocks below return these numbers.
    args[3] = Value::arrayOf({print::FontObject(kit::TFont::New("Arial", 0, -9)),
                              print::FontObject(kit::TFont::New("Arial", 0, -9, true))});
    // A preview flag that is not logical counts as false, and a target that is not a string
    // becomes empty.
    args[9] = Value::logical(lPreview.isLogical() && lPreview.asLogical());
    args[10] = cFile.isString() ? cFile : Value::string("");
    args[12] = Value::string(kDocument);
    const std::shared_ptr<print::TReport> report = print::ReportOf(callIfRegistered(
        "TDTREPORT", {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8],
                      args[9], args[10], args[11], args[12], args[13], args[14], args[15]}));
    // A result that is not a report ends the listing.
    if (!report) return;
    const Value boldFont = rt::makeBlock([](rt::Args) { return number(2); }, "{|| 2 }");
    print::TRColumn& column =
        report->AddColumn({Value::string("")},
                          {rt::makeBlock([](rt::Args) { return fieldOf("TEXTO"); }, "{|| Autochk->Texto }")});
    // Rows whose lNegrita is true print in font 2. Other rows, and rows read with no table open,
    // print in font 1.
    column.bDataFont = rt::makeBlock(
        [](rt::Args) {
            const Value bold = fieldOf("LNEGRITA");
            return number(bold.isLogical() && bold.asLogical() ? 2 : 1);
        },
        "{|| If( Autochk->lNegrita, 2, 1 ) }");
    column.bTitleFont = boldFont;
    // No blank line above the title and one below it.
    report->nTitleUpLine = 0;
    report->nTitleDnLine = 1;
    if (report->oTitle) report->oTitle->aFont = {boldFont};
    // The preview is modal over the self-check's dialog: the dialog waits for it.
    if (oDlg) oDlg->Disable();
    report->Activate();
    if (oDlg) oDlg->Enable();
}

}  // namespace

std::vector<SelfCheckRow> selfCheckRows(const std::vector<std::string>& aEnv,
                                        const std::vector<std::string>& aDrives,
                                        const std::vector<std::string>& aValues) {
    // slot(n) counts from 1 and gives an empty text past the end: with five values, slots 6 to 13
    // print blank. Section headings are the bold rows.
    auto slot = [&](std::size_t n) { return n <= aValues.size() ? aValues[n - 1] : std::string(); };
    std::vector<SelfCheckRow> rows = {{"Sistema operativo", true},
                                      {""},
                                      {"Versión Windows.............: "_cp + slot(1)},
                                      {"Modo de ejecución de Windows: "_cp + slot(2)},
                                      {"Directorio de Windows.......: " + slot(3)},
                                      {"Versión MS-DOS..............: "_cp + slot(4)},
                                      {""},
                                      {"Variables de entorno Ms-Dos:"}};
    for (const std::string& entry : aEnv)
        rows.push_back({entry});
    rows.insert(rows.end(), {{""},
                             {""},
                             {"Hardware", true},
                             {""},
                             {"C.P.U.................: " + slot(5)},
                             {"Coprocesador..........: " + slot(6)},
                             {"Resolución de pantalla: "_cp + slot(7)},
                             {"Número de colores.....: "_cp + slot(8)},
                             {""},
                             {"Unidades de disco:"}});
    for (const std::string& line : aDrives)
        rows.push_back({line});
    rows.insert(rows.end(), {{""},
                             {""},
                             {"Recursos de Windows", true},
                             {""},
                             {"Recursos libres USER....: " + slot(9)},
                             {"Recursos libres GDI.....: " + slot(10)},
                             {"Memoria libre...........: " + slot(11)},
                             {"Bloque libre más extenso: "_cp + slot(12)},
                             {"Tareas en ejecución.....: "_cp + slot(13)}});
    return rows;
}

void LAUTOGRABA(std::string_view cText, bool lBold, std::string_view cAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    // Nothing is written when no area is open under cAlias or the append fails.
    if (!area || !db::appendBlank(*area)) return;
    // The field keeps the first 80 characters.
    db::fieldPut(*area, db::fieldPos(*area, "TEXTO"), Value::string(cText.substr(0, kTextWidth)));
    db::fieldPut(*area, db::fieldPos(*area, "LNEGRITA"), Value::logical(lBold));
    // Releases the lock on the row just appended.
    area->unlockRecord(area->recno());
}

void IMPRIMIRCONF(const std::vector<std::string>& aEnv, const std::vector<std::string>& aDrives,
                  const std::vector<std::string>& aValues, kit::TDialog* oDlg) {
    const std::string cTitle = " Informe de la configuración del sistema"_cp;
    const std::string cUser = callIfRegistered("CCODUSER", {}, Value::string("")).string();
    // The user's code names a file in the data folder: one that would reach outside it lists nothing.
    if (cUser.find_first_of("/\\:") != std::string::npos || cUser.find("..") != std::string::npos) return;
    // For example, user code "07" gives CPATHSTART() + "AutoC07.Dbf".
    const std::string cFile = CPATHSTART() + "AutoC" + cUser + ".Dbf";
    db::createTable(cFile, workTableStructure());
    if (!openExclusive(cFile)) return;
    // Taken right after the open, so it names the area current at that moment; it is used to
    // position and close that same area.
    const int nArea = db::workspace().currentNumber();
    appendAll(selfCheckRows(aEnv, aDrives, aValues));
    db::goTop(*db::workspace().area(nArea));
    listWorkTable(cTitle, oDlg);
    // The area is closed before the file is deleted.
    db::workspace().close(nArea);
    os::deleteFile(cFile);
}

}  // namespace kx::foundation
