/*
 * Prints the agenda's selected cards as labels of one stored format. LABELPRINT positions the
 * format's name, line and sheet tables and picks the font number. It then asks for the destination
 * and runs a report whose only work is its bInit block, which calls DOPRINT. DOPRINT reads the
 * sheet geometry and the format's lines and walks the agenda table, placing several cards across
 * on each label row. IMPRLINEA puts each line, with its variables replaced by LabelLine and
 * CGETCHAR, straight on the report's device. The shared state is the work areas' positions:
 * seekFormat moves the format tables and DOPRINT moves the agenda table.
 */
#include "agenda/label_printing.h"

#include <cmath>
#include <vector>

#include "agenda/agenda_session.h"
#include "agenda/field_lookup.h"
#include "host/destination_dialog.h"
#include "host/print_hooks.h"
#include "looks/alias_fields.h"
#include "menus/dt_report.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/rt/block.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

// The sheet's measures in millimetres. nFilaIni and nColIni are where a page's first label row and
// first column start. nAlto plus nFilaMas is the step between label rows, and nAncho plus nColMas
// the step between labels across. nInter is the step between a label's lines, and nAltura is the
// page's limit for y.
struct Geometry {
    double nFilaIni = 0, nColIni = 0, nFilaMas = 0, nColMas = 0;
    int nLabelRow = 0, nRowsPage = 0;
    double nAlto = 0, nAncho = 0, nInter = 0, nAltura = 0;
};

// A missing or non-numeric field reads as 0, so a sheet with absent counts is caught by DOPRINT's
// zero checks.
double numberOf(const std::string& cAlias, const char* cField) {
    const Value value = looks::FieldOf(cAlias, cField);
    return value.isNumber() ? value.asDouble() : 0;
}

// Stands on the format's row of a table of the view; false when it has none.
bool seekFormat(ViewSlot nSlot, int nCode) {
    db::WorkArea* area = db::workspace().area(AliasOf(nSlot));
    if (!area) return false;
    db::setOrder(*area, Value::integer(1));
    return db::seek(*area, Value::integer(nCode), false);
}

// Reads the current row of the sheets table, so the format must be sought there first; the two
// counts are truncated to int.
Geometry geometryOf() {
    const std::string& a = AliasOf(kSlotFormatSheets);
    return {numberOf(a, "nFilaIni"), numberOf(a, "nColIni"),        numberOf(a, "nFilaMas"),
            numberOf(a, "nColMas"),  int(numberOf(a, "nLabelRow")), int(numberOf(a, "nRowsPage")),
            numberOf(a, "nAlto"),    numberOf(a, "nAncho"),         numberOf(a, "nInter"),
            numberOf(a, "nAltura")};
}

// The format's lines in order, without their trailing blanks, the empty ones at the end left out.
std::vector<std::string> formatLines(int nCode) {
    std::vector<std::string> lines;
    const std::string& a = AliasOf(kSlotFormatLines);
    // The loop below relies on order 1 keeping one code's rows together, stopping at the first row
    // of another code.
    if (!seekFormat(kSlotFormatLines, nCode)) return lines;
    db::WorkArea& area = *db::workspace().area(a);
    for (; !area.eof() && int(numberOf(a, "nCodFmt")) == nCode; db::skip(area)) {
        if (area.deleted()) continue;
        const Value line = looks::FieldOf(a, "cLinea");
        lines.emplace_back(rt::rtrim(line.isString() ? line.string() : std::string()));
    }
    // Only trailing empty lines are dropped; inner ones stay so they still move y. For example
    // "A", "", "B", "" becomes "A", "", "B".
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A missing or non-logical lSelect counts as not selected.
bool selected(const std::string& cAlias) {
    const Value flag = looks::FieldOf(cAlias, "lSelect");
    return flag.isLogical() && flag.asLogical();
}

// The next selected card after the current one; false at the end of the table.
bool nextSelected(db::WorkArea& area, const std::string& cAlias) {
    // Always moves at least one row before testing, so the current card is never returned again.
    do
        db::skip(area);
    while (!area.eof() && !selected(cAlias));
    return !area.eof();
}

// The label font: the Fonts row of the number, else Arial 10 points, for the report's device.
std::shared_ptr<kit::TFont> labelFont(int nFont, const print::TReport& oReport) {
    const std::string& fonts = AliasOf(kSlotFonts);
    db::WorkArea* area = db::workspace().area(fonts);
    // Without a known device resolution, 72 makes the point sizes below pass unscaled.
    const double ppi = oReport.nLogPixY > 0 ? oReport.nLogPixY : 72;
    if (area) {
        db::setOrder(*area, Value::integer(1));
        if (db::seek(*area, Value::integer(nFont), false)) {
            const Value face = looks::FieldOf(fonts, "CFACENAME");
            const Value bold = looks::FieldOf(fonts, "LBOLD");
            const Value italic = looks::FieldOf(fonts, "LITALIC");
            // NHEIGHT in points scaled to device units, e.g. 12 points at 300 per inch gives 50.
            const double height = numberOf(fonts, "NHEIGHT") * ppi / 72;
            return kit::TFont::New(std::string(rt::rtrim(face.isString() ? face.string() : "")), 0,
                                   -int(std::lround(std::abs(host::TI_NSIZE(height)))),
                                   bold.isLogical() && bold.asLogical(),
                                   italic.isLogical() && italic.asLogical());
        }
    }
    // Fallback of 10 points, e.g. at 600 per inch 83.33 rounds to 83 and is passed as -83.
    return kit::TFont::New("Arial", 0, -int(std::lround(10 * ppi / 72)));
}

}  // namespace

// Built once; LabelLine replaces the variables in this order.
const std::vector<LabelVariable>& LabelVariables() {
    static const std::vector<LabelVariable> variables = {{"<CLAVE>", "cClave"},
                                                         {"<NOMBRE>", "cApellidos"},
                                                         {"<TELEFONO1>", "cTelefono1"},
                                                         {"<TELEFONO2>", "cTelefono2"},
                                                         {"<FAX>", "cFax"},
                                                         {"<DOMICILIO>", "cDomicilio"},
                                                         {"<NIF>", "cNif"},
                                                         {"<POSTAL>", "cCodPostal"},
                                                         {"<POBLACION>", "cPoblacion"},
                                                         {"<SUBCTA>", "cSubCta"},
                                                         {"<PROVINCIA>", "cProvincia"},
                                                         {"<OBSERVA>", "cObserva"}};
    return variables;
}

bool LABELPRINT(int nCode, kit::TDialog* oDlg, kit::TWBrowse* oBrw) {
    // All three tables are positioned on the code, but only the sheets table's result decides
    // whether printing goes on.
    seekFormat(kSlotFormatNames, nCode);
    seekFormat(kSlotFormatLines, nCode);
    const bool lFound = seekFormat(kSlotFormatSheets, nCode);
    const Value letter = looks::FieldOf(AliasOf(kSlotFormatNames), "cTipoLetra");
    // The font number is the code of cTipoLetra's first character, read from whatever row the
    // names table stands on; an empty or non-string value gives 1.
    const int nFont =
        letter.isString() && !letter.string().empty() ? static_cast<unsigned char>(letter.string()[0]) : 1;
    // The labels dialog closes before any message, so "Formato no encontrado" shows after it is
    // gone.
    if (oDlg) oDlg->End();
    if (!lFound) {
        tables::showStop("Formato no encontrado", " Atención"_cp);
        return false;
    }
    const host::DestinationChoice choice =
        host::TI_SELDESTINO("Agenda", "Listados de Agenda", "Etiquetas de Agenda", " Etiquetas de Agenda");
    // A cancelled destination is not a failure, so true is returned.
    if (!choice.lOk) return true;
    auto device = host::DeviceForDestination(choice, "Etiquetas");
    auto report = menus::TDTReport::New(
        {.lScreen = choice.lPreview, .cFile = choice.cFileDst, .oDevice = device, .cName = "Etiquetas"});
    if (!report) return true;
    // One blank column and no title lines, so the report itself adds nothing visible to the pages.
    report->AddColumn({}, {print::TextBlock(" ")}, 76);
    report->nTitleUpLine = 0;
    report->nTitleDnLine = 0;
    std::shared_ptr<kit::TFont> oFont = labelFont(nFont, *report);
    // The raw pointer in bInit stays valid because report owns the object and outlives Activate.
    print::TReport* self = report.get();
    print::ReportBlocks blocks;
    // bWhile is always false, so the report prints no rows of its own; all label output comes from
    // bInit through DOPRINT.
    blocks.bWhile = rt::makeBlock([](rt::Args) { return Value::logical(false); }, "{|| .F. }");
    blocks.bInit =
        rt::makeBlock([self, nCode, oFont](rt::Args) { return Value::logical(DOPRINT(nCode, *self, oFont)); },
                      "{|| DoPrint( nCode, oReport, oFont ) }");
    blocks.bEnd = rt::makeBlock(
        [oBrw](rt::Args) {
            if (oBrw) {
                oBrw->GoTop();
                oBrw->Refresh();
            }
            return Value();
        },
        "{|| oBrw:GoTop(), oBrw:Refresh() }");
    report->Activate(blocks);
    return true;
}

bool DOPRINT(int nCode, print::TReport& oReport, std::shared_ptr<kit::TFont> oFont) {
    if (!seekFormat(kSlotFormatSheets, nCode)) return true;
    const Geometry g = geometryOf();
    const std::vector<std::string> lines = formatLines(nCode);
    // A sheet of no labels, no rows or no line distance has nothing to lay out.
    if (g.nLabelRow <= 0 || g.nRowsPage <= 0 || g.nInter <= 0 || lines.empty()) return true;
    const std::string& cAlias = AliasOf(kSlotAgenda);
    db::WorkArea& area = *db::workspace().area(cAlias);
    db::workspace().select(cAlias);
    double y = g.nFilaIni;
    int nRowsOnPage = 0;
    db::goTop(area);
    while (!area.eof()) {
        if (!selected(cAlias)) {
            db::skip(area);
            continue;
        }
        // The page break is tested before a label row is printed, so no empty page is left at the
        // end. It comes after nRowsPage rows, or when the row's second line would reach nAltura.
        if (nRowsOnPage >= g.nRowsPage || y + g.nInter >= g.nAltura) {
            oReport.oDevice->EndPage();
            y = g.nFilaIni;
            nRowsOnPage = 0;
        }
        // Every line of a label row walks across the same cards from nFirst, so each label gets
        // its card's values for every line.
        const std::uint32_t nFirst = area.recno();
        // A label row that printed nothing still moves past its first card.
        std::uint32_t nLast = nFirst;
        for (const std::string& line : lines) {
            double x = g.nColIni;
            if (!line.empty()) {
                for (int j = 1; j <= g.nLabelRow; ++j) {
                    // The first label is the current card, already known to be selected; the
                    // others come from nextSelected. The row ends short at the end of the table.
                    if (j > 1 && !nextSelected(area, cAlias)) break;
                    nLast = area.recno();
                    IMPRLINEA(oReport, oFont, line, y, x, g.nAncho);
                    // With nColIni 5, nAncho 60 and nColMas 5, the labels start at x 5, 70 and
                    // 135.
                    x += g.nAncho + g.nColMas;
                }
                // Goes back to the row's first card for the next line; empty lines skip the walk
                // but still add nInter below.
                db::goTo(area, nFirst);
            }
            y += g.nInter;
        }
        ++nRowsOnPage;
        // y is recomputed from the row count rather than the lines added. With nFilaIni 10, nAlto
        // 36 and nFilaMas 2, the third row starts at 10 + 2 * 38 = 86.
        y = g.nFilaIni + nRowsOnPage * (g.nAlto + g.nFilaMas);
        // The next label row starts after the furthest card printed; an unselected row there is
        // skipped at the loop's top.
        db::goTo(area, nLast);
        db::skip(area);
    }
    return true;
}

std::string LabelLine(const std::string& cLine) {
    // Pieces of the line; a replaced variable's value is never searched again.
    struct Piece {
        std::string cText;
        bool lValue;
    };
    // Only pieces with lValue false are searched. A field holding text such as "<FAX>" stays
    // literal, and in "<NOMBRE> <NOMBRE>" only the first is replaced.
    std::vector<Piece> pieces = {{cLine, false}};
    for (const LabelVariable& v : LabelVariables()) {
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            if (pieces[n].lValue) continue;
            const std::size_t at = pieces[n].cText.find(v.cName);
            if (at == std::string::npos) continue;
            // The field is read only when its variable occurs; a non-string value becomes empty
            // text.
            const Value value = CGETCHAR(v.cField);
            const std::string before = pieces[n].cText.substr(0, at);
            const std::string after = pieces[n].cText.substr(at + std::string_view(v.cName).size());
            pieces[n] = {before, false};
            pieces.insert(pieces.begin() + long(n) + 1,
                          {{value.isString() ? value.string() : std::string(), true}, {after, false}});
            break;
        }
    }
    std::string cText;
    for (const Piece& p : pieces)
        cText += p.cText;
    return cText;
}

bool IMPRLINEA(print::TReport& oReport, std::shared_ptr<kit::TFont> oFont, const std::string& cLine,
               double nRow, double nCol, double nWidth) {
    std::string cText = LabelLine(cLine);
    // The label width in millimetres serves as a count of characters: 45.7 keeps at most 45, and a
    // negative width keeps none.
    cText.resize(std::min<std::size_t>(cText.size(), std::size_t(std::max(0.0, std::floor(nWidth)))));
    // CmSay takes centimetres, so the millimetre positions are divided by 10.
    oReport.CmSay(nRow / 10, nCol / 10, cText, std::move(oFont));
    return true;
}

Value CGETCHAR(std::string_view cName) {
    // The agenda's table is selected first because UCAMPO is given only the field name.
    db::workspace().select(AliasOf(kSlotAgenda));
    return UCAMPO(cName);
}

}  // namespace kx::agenda
