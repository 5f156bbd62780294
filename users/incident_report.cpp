/*
 * Produces the access-incident report. REPORTINCACCESO asks for the order, the flag filter, and a
 * user range and date range, with defaults taken from the first and last rows of the log and users
 * tables. Accept calls DOREPORTINCACCESO. That function empties the report table and copies into
 * it the log rows that pass inRange. It stores the report alias and a subtitle in the shared
 * Listing, then calls SELLISTAR with a block that sends each print event to LSTINCACCESO.
 * LSTINCACCESO prints from that shared Listing, so it must be set before printing starts.
 */
#include "users/incident_report.h"

#include <memory>
#include <vector>

#include "foundation/validators.h"
#include "host/print_hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kReportDialog = 20090;

// What the line callback prints: the table made current and the subtitle of the last run.
struct Listing {
    std::string cAlias;
    std::string cSubtitle;
};

// The one static instance is overwritten by each run, so only the latest report's alias and
// subtitle are printed.
Listing& listing() {
    static Listing current;
    return current;
}

struct Column {
    std::string cTitle;
    int nWidth;
    const char* cAlign;
    const char* cField;
};

// The column order is the order of the titles, widths, alignments and values passed to
// LINEALISTADO.
const std::vector<Column>& columns() {
    static const std::vector<Column> all = {{"Fecha", 8, "L", "FECHA"},
                                            {"Hora", 8, "L", "HORA"},
                                            {"Usuario", 15, "L", "NOMBRE"},
                                            {"Incidencia", 60, "L", "MOTIVO"},
                                            {"Nombre de Máquina"_cp, 20, "L", "MACHNAME"},
                                            {"Usuario de Windows", 20, "L", "USERNAME"},
                                            {"Empresa", 7, "C", "CCODEMP"}};
    return all;
}

// Wraps the list as the single element of a new array.
Value wrapped(Value list) {
    return Value::arrayOf({std::move(list)});
}

// One line of the listing: kind 1 the titles, 2 their rules, 3 the current row's values.
void line(int nKind, std::int64_t nRow, bool lLast) {
    // Values are read from the report's current row only for kind 3. Titles and rules pass an
    // empty values argument.
    Value titles = Value::newArray(), widths = Value::newArray(), aligns = Value::newArray(),
          values = Value::newArray();
    for (const Column& c : columns()) {
        titles.array().push(Value::string(c.cTitle));
        widths.array().push(Value::integer(c.nWidth));
        aligns.array().push(Value::string(c.cAlign));
        if (nKind == 3) values.array().push(looks::FieldOf(listing().cAlias, c.cField));
    }
    // Data rows use the line colour; titles and rules use the title colour.
    const std::int64_t nColor = nKind == 3 ? looks::NCLRLINEA() : looks::NCLRTITULO();
    rt::callFunction("LINEALISTADO",
                     {Value::integer(nKind), Value::integer(1), wrapped(titles), wrapped(widths),
                      wrapped(aligns), nKind == 3 ? wrapped(values) : Value(), Value(), Value(),
                      Value::integer(154), Value::integer(4), Value::integer(1), Value::integer(nRow),
                      Value::logical(false), Value::logical(lLast), Value::integer(nColor)});
}

std::string subtitleOf(const ReportRange& range) {
    // Example: order 1, users 01 to 05 gives "De usuario 01 a usuario 05. De fecha … Ordenado por
    // Fecha". Any order other than 1 reads "Usuario".
    return "De usuario " + range.cFromUser + " a usuario " + range.cToUser + ". De fecha " +
           rt::dtoc(range.dFrom) + " a fecha " + rt::dtoc(range.dTo) + ". Ordenado por " +
           (range.nOrder == 1 ? "Fecha" : "Usuario");
}

bool inRange(const ReportTables& t, const ReportRange& range) {
    const Value date = looks::FieldOf(t.cLogAlias, "FECHA");
    const std::string code(looks::FieldOf(t.cLogAlias, "CODIGO").text());
    const Value flag = looks::FieldOf(t.cLogAlias, "FLAG");
    // A FECHA that is not a date counts as day 0.
    const std::int32_t day = date.isDate() ? date.dayNumber() : 0;
    if (day < range.dFrom || day > range.dTo) return false;
    // Both range ends are padded to 2 characters before collating, so a range end "1" compares as
    // "1 ".
    if (rt::collate(code, rt::padR(range.cFromUser, 2)) < 0 ||
        rt::collate(code, rt::padR(range.cToUser, 2)) > 0)
        return false;
    // Filter 1 keeps every row; filters 2, 3 and 4 keep flags 1, 2 and 3. Start-up rows (flag 4)
    // therefore appear only under filter 1.
    return range.nFilter == 1 || (flag.isNumber() && flag.asInteger() == range.nFilter - 1);
}

// The first and last key of an alias in an order, the position put back.
std::pair<Value, Value> ends(const std::string& cAlias, int nOrder, const char* cField) {
    db::WorkArea& area = *db::workspace().area(cAlias);
    // The caller's order and record position are restored, so reading the ends does not move its
    // browse.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    db::setOrder(area, Value::integer(nOrder));
    db::goTop(area);
    Value first = looks::FieldOf(cAlias, cField);
    area.goBottom();
    Value last = looks::FieldOf(cAlias, cField);
    tables::GETSTATUS(cAlias, saved);
    return {first, last};
}

}  // namespace

bool DOREPORTINCACCESO(const ReportTables& t, const ReportRange& range) {
    db::WorkArea& log = *db::workspace().area(t.cLogAlias);
    db::WorkArea& report = *db::workspace().area(t.cReportAlias);
    db::setOrder(log, Value::integer(range.nOrder));
    // The soft seek only skips ahead to the first possible row. From there every row to the end of
    // the file is still checked by inRange, since the seek key covers only one of the ranges.
    db::seek(log, range.nOrder == 1 ? Value::string(rt::dtos(range.dFrom)) : Value::string(range.cFromUser),
             true);
    // The report table is emptied first, so it holds only this run's rows.
    db::zap(report);
    for (; !log.eof(); db::skip(log)) {
        if (!inRange(t, range)) continue;
        db::workspace().select(t.cReportAlias);
        // If a blank row cannot be appended, copying stops, and the rows copied so far are still
        // printed.
        if (!db::appendBlank(report)) break;
        tables::RECCOPY(t.cLogAlias);
    }
    // This must be set before SELLISTAR, because the print callback reads the alias and subtitle
    // from here.
    listing() = {t.cReportAlias, subtitleOf(range)};
    db::workspace().select(t.cReportAlias);
    db::goTop(report);
    const Value block = rt::makeBlock(
        [](rt::Args args) {
            // The block gets the event, row and column. Row and column are updated in place by
            // LSTINCACCESO and written back into args, matching the by-reference form given in the
            // text.
            if (args.size() < 3) return Value::logical(false);
            std::int64_t nRow = args[1].isNumber() ? args[1].asInteger() : 0;
            std::int64_t nCol = args[2].isNumber() ? args[2].asInteger() : 0;
            LSTINCACCESO(args[0].isNumber() ? int(args[0].asInteger()) : 0, nRow, nCol);
            args[1] = Value::integer(nRow);
            args[2] = Value::integer(nCol);
            return Value::logical(true);
        },
        "{ | nEvent, nRow, nCol | LstIncAcceso( nEvent, @nRow, @nCol ) }");
    // SELLISTAR takes 22 positional arguments. Only the block, the title, the report alias and the
    // last one are set; the rest stay empty.
    std::vector<Value> args(22);
    args[0] = block;
    args[4] = Value::string("Informe de Incidencias de Acceso");
    args[10] = Value::string(t.cReportAlias);
    args[21] = Value::logical(true);
    rt::callFunction("SELLISTAR", rt::Args(args));
    return true;
}

// Events: 1 prints the header, titles and rules; 2 a row; 4 titles and rules again; 5 the last
// row; 17 returns to the first report row. Any other event is ignored. Only events 1 and 4 move
// nRow. Example: if the header leaves nRow at 8, the titles go on row 9, the rules on 10, and nRow
// ends at 11.
bool LSTINCACCESO(int nEvent, std::int64_t& nRow, std::int64_t& nCol) {
    auto header = [&] {
        Value row = Value::integer(nRow), col = Value::integer(nCol);
        std::vector<Value> args = {row, col, Value::string("Informe de Incidencias"),
                                   Value::string(listing().cSubtitle)};
        // Row and column travel in the args vector, and IMPCAB's new values are taken back only
        // when they are numbers.
        rt::callFunction("IMPCAB", rt::Args(args));
        nRow = args[0].isNumber() ? args[0].asInteger() : nRow;
        nCol = args[1].isNumber() ? args[1].asInteger() : nCol;
    };
    auto compressed = [] { rt::callFunction("COMPRESSED", {}); };
    switch (nEvent) {
        case 1:
            header();
            compressed();
            ++nRow;
            line(1, nRow, false);
            ++nRow;
            line(2, nRow, false);
            ++nRow;
            break;
        case 2:
            compressed();
            line(3, nRow, false);
            break;
        case 4:
            line(1, nRow, false);
            ++nRow;
            line(2, nRow, false);
            ++nRow;
            break;
        case 5:
            line(3, nRow, true);
            break;
        case 17:
            if (db::WorkArea* report = db::workspace().area(listing().cAlias)) db::goTop(*report);
            break;
        default:
            break;
    }
    return true;
}

bool REPORTINCACCESO(const ReportTables& t, kit::TWBrowse* oList) {
    // The date defaults span the whole log in order 1. The user defaults span the users table in
    // its current order, or in order 1 when it has none.
    const auto [firstDate, lastDate] = ends(t.cLogAlias, 1, "FECHA");
    const int nUserOrder = int(db::workspace().area(t.cUsersAlias)->orderNumber());
    const auto [firstUser, lastUser] = ends(t.cUsersAlias, nUserOrder ? nUserOrder : 1, "cCodigo");
    Value nOrder = Value::integer(1), nFilter = Value::integer(1);
    // A non-string end becomes two blanks; a non-date end becomes an empty date.
    Value cFrom = Value::string(firstUser.isString() ? firstUser.string() : "  ");
    Value cTo = Value::string(lastUser.isString() ? lastUser.string() : "  ");
    Value dFrom = firstDate.isDate() ? firstDate : Value::emptyDate();
    Value dTo = lastDate.isDate() ? lastDate : Value::emptyDate();

    auto dialog = looks::LookDialog(kReportDialog, oList ? oList->TopLevel() : nullptr);
    // Radios 91 and 92 set order 1 or 2; radios 93 to 96 set filter 1 to 4.
    for (int i = 0; i < 2; ++i)
        std::make_shared<kit::TRadio>()->ReDefine(91 + i, kit::SetGetBlock(nOrder), i + 1, dialog.get());
    for (int i = 0; i < 4; ++i)
        std::make_shared<kit::TRadio>()->ReDefine(93 + i, kit::SetGetBlock(nFilter), i + 1, dialog.get());
    auto fromName = std::make_shared<kit::TSay>();
    fromName->ReDefine(88, kit::Text(""), dialog.get());
    auto toName = std::make_shared<kit::TSay>();
    toName->ReDefine(89, kit::Text(""), dialog.get());
    // Each user field is checked against the users table in order 1, and field 2 of the found row
    // is shown in its label. cCode is captured by reference, so the check sees the value as typed.
    auto userGet = [&](int nId, Value& cCode, kit::TSay* oSay) {
        auto get = std::make_shared<kit::TGet>();
        get->ReDefine(nId, kit::SetGetBlock(cCode), dialog.get(), 0, "@!", [&cCode, oSay, &t] {
            return foundation::LEXIST(cCode,
                                      {.cAlias = t.cUsersAlias, .nOrder = 1, .cMsg = "Usuario no existe"},
                                      {.nField = 2, .oSay = oSay});
        });
        return get;
    };
    userGet(101, cFrom, fromName.get());
    userGet(102, cTo, toName.get());
    std::make_shared<kit::TGet>()->ReDefine(103, kit::SetGetBlock(dFrom), dialog.get());
    std::make_shared<kit::TGet>()->ReDefine(104, kit::SetGetBlock(dTo), dialog.get(), 0, "",
                                            [&] { return dTo.dayNumber() >= dFrom.dayNumber(); });
    auto nameOf = [&](const Value& cCode) {
        // The name is the trimmed element at index 2 of what AGETFIELD returns for the code in
        // order 1. It fills the two labels when the dialog opens.
        return std::string(rt::rtrim(tables::AGETFIELD(cCode, 1, t.cUsersAlias).array().at(2).text()));
    };
    looks::BindButton(*dialog, 550, [&] {
        // The dialog is disabled while the report is built and printed, then closed with IDOK.
        dialog->Disable();
        DOREPORTINCACCESO(t, {.nOrder = int(nOrder.asInteger()),
                              .nFilter = int(nFilter.asInteger()),
                              .cFromUser = cFrom.string(),
                              .cToUser = cTo.string(),
                              .dFrom = dFrom.dayNumber(),
                              .dTo = dTo.dayNumber()});
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          fromName->SetText(nameOf(cFrom));
                          toName->SetText(nameOf(cTo));
                      }});
    // After the dialog closes, the users table goes to its first row and the list, when given, is
    // redrawn.
    if (db::WorkArea* users = db::workspace().area(t.cUsersAlias)) db::goTop(*users);
    if (oList) oList->Refresh();
    return true;
}

}  // namespace kx::users
