/*
 * Keeps label formats in three tables joined by the code nCodFmt: a name row (name and a one-byte
 * font), the text lines, and one sheet-geometry row. FORMATOS lists the name rows and opens
 * INSMODFMT to add or edit a format, or BORRAFMT to delete one. INSMODFMT reads the three tables
 * into local Values, binds them to the editor dialog and saves through ACTETIQ. ACTETIQ and
 * BORRAFMT lock each row they will write before changing anything. Their paths end with unlockAll,
 * which releases every lock in the three tables, not only the ones taken here.
 */
#include "agenda/label_formats.h"

#include <memory>

#include "agenda/agenda_session.h"
#include "agenda/field_lookup.h"
#include "agenda/list_bar.h"
#include "agenda/row_locks.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/array.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kFormatsDialog = 20006;
constexpr int kEditorDialog = 20051;
constexpr int kHelpDialog = 20053;
constexpr int kFormatsHelp = 999200101;
constexpr const char* kFontSample = "AaBbCcDdEe 0123456789";

const std::string& names() {
    return AliasOf(kSlotFormatNames);
}
const std::string& lines() {
    return AliasOf(kSlotFormatLines);
}
const std::string& sheets() {
    return AliasOf(kSlotFormatSheets);
}

db::WorkArea* area(const std::string& cAlias) {
    return db::workspace().area(cAlias);
}

// A missing or non-numeric code reads as 0, the value the editor refuses as a new code.
int codeOf(const std::string& cAlias) {
    const Value code = looks::FieldOf(cAlias, "nCodFmt");
    return code.isNumber() ? int(code.asInteger()) : 0;
}

// Sets order 1 and leaves it in force. An exact seek puts the area on the code's first row, which
// lineRows relies on to walk the lines.
bool seekCode(const std::string& cAlias, int nCode) {
    db::WorkArea* a = area(cAlias);
    if (!a) return false;
    db::setOrder(*a, Value::integer(1));
    return db::seek(*a, Value::integer(nCode), false);
}

// The live rows of the format's lines, in order.
std::vector<std::uint32_t> lineRows(int nCode) {
    // Record numbers are collected first, so callers can lock or delete the lines later by goTo
    // without depending on where a seek left the area. Deleted lines are left out.
    std::vector<std::uint32_t> rows;
    if (!seekCode(lines(), nCode)) return rows;
    db::WorkArea& a = *area(lines());
    for (; !a.eof() && codeOf(lines()) == nCode; db::skip(a))
        if (!a.deleted()) rows.push_back(a.recno());
    return rows;
}

// Writes to the sheet row where the area stands, so the caller must have it positioned and locked,
// or freshly added. Measures are stored with one decimal and the two counts as integers.
void putGeometry(const LabelGeometry& g) {
    const std::string& s = sheets();
    looks::PutField(s, "nCodFmt", Value::integer(g.nCodFmt));
    looks::PutField(s, "nFilaIni", Value::decimal(g.nFilaIni, 1));
    looks::PutField(s, "nColIni", Value::decimal(g.nColIni, 1));
    looks::PutField(s, "nFilaMas", Value::decimal(g.nFilaMas, 1));
    looks::PutField(s, "nColMas", Value::decimal(g.nColMas, 1));
    looks::PutField(s, "nLabelRow", Value::integer(g.nLabelRow));
    looks::PutField(s, "nRowsPage", Value::integer(g.nRowsPage));
    looks::PutField(s, "nAlto", Value::decimal(g.nAlto, 1));
    looks::PutField(s, "nAncho", Value::decimal(g.nAncho, 1));
    looks::PutField(s, "nInter", Value::decimal(g.nInter, 1));
    looks::PutField(s, "nAltura", Value::decimal(g.nAltura, 1));
}

double numberOf(const std::string& cAlias, const char* cField) {
    const Value value = looks::FieldOf(cAlias, cField);
    // A missing or non-numeric field reads as 0, which storedGeometry then narrows to int for the
    // counts.
    return value.isNumber() ? value.asDouble() : 0;
}

LabelGeometry storedGeometry(int nCode) {
    LabelGeometry g;
    g.nCodFmt = nCode;
    // Without a sheet row for the code, the geometry stays as default-constructed, apart from
    // nCodFmt.
    if (!seekCode(sheets(), nCode)) return g;
    const std::string& s = sheets();
    g.nFilaIni = numberOf(s, "nFilaIni");
    g.nColIni = numberOf(s, "nColIni");
    g.nFilaMas = numberOf(s, "nFilaMas");
    g.nColMas = numberOf(s, "nColMas");
    g.nLabelRow = int(numberOf(s, "nLabelRow"));
    g.nRowsPage = int(numberOf(s, "nRowsPage"));
    g.nAlto = numberOf(s, "nAlto");
    g.nAncho = numberOf(s, "nAncho");
    g.nInter = numberOf(s, "nInter");
    g.nAltura = numberOf(s, "nAltura");
    return g;
}

void unlockAll() {
    // Covers all three tables whether or not this call locked anything in them, so it also
    // releases the lock INSMODFMT holds on the name row.
    for (const std::string* cAlias : {&names(), &lines(), &sheets()})
        if (db::WorkArea* a = area(*cAlias)) a->unlockAll();
}

}  // namespace

bool ACTETIQ(kit::TWBrowse* oBrw, const LabelGeometry& g, bool lNew, const std::array<std::string, 6>& aLines,
             const std::string& cName, int nFont) {
    const int nCode = g.nCodFmt;
    // Every row written is locked first: giving up on one writes nothing.
    const std::vector<std::uint32_t> oldLines = lineRows(nCode);
    // The old lines are locked one by one; the first refusal releases every lock taken so far and
    // writes nothing.
    for (std::uint32_t recno : oldLines) {
        db::goTo(*area(lines()), recno);
        if (!LockAsking(lines())) {
            unlockAll();
            return false;
        }
    }
    // An edit needs both the name row and the sheet row of the code. If either is missing or its
    // lock is refused, the call gives up before any write.
    if (!lNew && (!seekCode(names(), nCode) || !LockAsking(names()) || !seekCode(sheets(), nCode) ||
                  !LockAsking(sheets()))) {
        unlockAll();
        return false;
    }
    // A new format adds the sheet row first. If the name row then cannot be added, that fresh
    // sheet row is deleted, so no geometry is left without a name.
    if (lNew) {
        db::workspace().select(sheets());
        if (!tables::LNETRECADD()) {
            unlockAll();
            return false;
        }
        db::workspace().select(names());
        if (!tables::LNETRECADD()) {
            db::deleteRecord(*area(sheets()));
            unlockAll();
            return false;
        }
        // Only a new name row is given the code; an edited one keeps the code it was found by.
        looks::PutField(names(), "nCodFmt", Value::integer(nCode));
    }
    looks::PutField(names(), "cNombFmt", Value::string(cName));
    // The font number is kept as one character; for example, font 65 is stored as "A".
    looks::PutField(names(), "cTipoLetra", Value::string(std::string(1, char(nFont))));
    // All old lines are deleted and the six texts are written again in aLines order. A failed add
    // stops the writing, so the later lines are left out.
    for (std::uint32_t recno : oldLines) {
        db::goTo(*area(lines()), recno);
        db::deleteRecord(*area(lines()));
    }
    db::workspace().select(lines());
    for (const std::string& line : aLines) {
        if (!tables::LNETRECADD()) break;
        looks::PutField(lines(), "nCodFmt", Value::integer(nCode));
        looks::PutField(lines(), "cLinea", Value::string(line));
    }
    // The sheet area still stands on the row just added, or on the row found and locked above,
    // since nothing moved it in between.
    putGeometry(g);
    unlockAll();
    if (oBrw) oBrw->Refresh();
    // The answer is true even when some line rows could not be added.
    return true;
}

bool BORRAFMT(kit::TWBrowse* oBrw, bool lNoAsk) {
    db::WorkArea* a = area(names());
    // At eof there is no format to delete, so nothing is locked or asked.
    if (!a || a->eof()) return false;
    db::workspace().select(names());
    // The name row is locked before the question. With lNoAsk the confirmation is skipped; a
    // refused lock or a "no" just releases the locks.
    if (tables::LNETRECLOCK() && (lNoAsk || tables::LDELRECORD(nullptr, false))) {
        const int nCode = codeOf(names());
        const std::uint32_t here = a->recno();
        // Once one lock is refused, lLocked stays false and && skips the remaining LockAsking
        // calls, so no further locks are tried.
        bool lLocked = true;
        std::vector<std::uint32_t> rows = lineRows(nCode);
        for (std::uint32_t recno : rows) {
            db::goTo(*area(lines()), recno);
            lLocked = lLocked && LockAsking(lines());
        }
        // A format with no sheet row can still be deleted; only its name and lines are removed.
        const bool lSheet = seekCode(sheets(), nCode);
        if (lSheet) lLocked = lLocked && LockAsking(sheets());
        // When any lock was refused nothing is deleted, and the name row stays as it was.
        if (lLocked) {
            if (lSheet) db::deleteRecord(*area(sheets()));
            for (std::uint32_t recno : rows) {
                db::goTo(*area(lines()), recno);
                db::deleteRecord(*area(lines()));
            }
            // Goes back to the saved row before deleting it, then steps back one row so the area
            // does not rest on the deleted record.
            db::goTo(*a, here);
            db::deleteRecord(*a);
            db::skip(*a, -1);
        }
        unlockAll();
        if (oBrw) oBrw->Refresh();
    } else {
        unlockAll();
    }
    if (oBrw) oBrw->SetFocus();
    // The answer is false on every path; the browse shows the outcome.
    return false;
}

void HELPFMT() {
    // A modal help box listing the placeholders that label lines may hold between angle brackets.
    auto dialog = looks::LookDialog(kHelpDialog, host::hooks().OWND());
    dialog->nHelpId = kFormatsHelp;
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_INTERROGACION", "", dialog.get());
    const char* says[] = {"Puede escribir Textos Fijos o Datos Variables",
                          "Para Escribir Datos Variables debe situarlos entre Angulos",
                          "",
                          "Variables Utilizables",
                          "",
                          "<CLAVE>, <NOMBRE>, <DOMICILIO>, <POSTAL> ",
                          "<POBLACION>, <PROVINCIA>, <NIF>, <OBSERVA> ",
                          "<TELEFONO1>, <TELEFONO2>, <FAX>, <SUBCTA> "};
    for (int n = 0; n < 8; ++n) {
        auto say = std::make_shared<kit::TSay>();
        say->ReDefine(101 + n, kit::Text(says[n]), dialog.get());
        // Only the fourth text (index 3) gets foreground 128; the rest get 0. All of them keep
        // their own background.
        say->SetColor(n == 3 ? 128 : 0, say->nClrPane);
    }
    // Both buttons only close the box.
    looks::BindButton(*dialog, 520, [&] { dialog->End(); });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    dialog->Activate({.lCentered = true});
}

bool INSMODFMT(kit::TWBrowse* oBrw, bool lNew) {
    db::WorkArea* formats = area(names());
    // Returns true on every path; without the names area no editor opens.
    if (!formats) return true;
    // The defaults for a new format are code 0, a 40-blank name, font 1 and six lines of 60
    // blanks. Each field is wide enough for the editor's gets.
    Value nCode = Value::integer(0);
    Value cName = Value::string(std::string(40, ' '));
    int nFont = 1;
    std::array<Value, 6> aLines;
    aLines.fill(Value::string(std::string(60, ' ')));
    LabelGeometry g;
    if (!lNew) {
        db::workspace().select(names());
        // An edit locks the name row here and keeps it through the editor; the unlockAll after
        // Activate releases it. At eof, or when the lock is refused, nothing opens.
        if (formats->eof() || !tables::LNETRECLOCK()) return true;
        nCode = Value::integer(codeOf(names()));
        const Value name = looks::FieldOf(names(), "cNombFmt");
        if (name.isString()) cName = name;
        const Value letter = looks::FieldOf(names(), "cTipoLetra");
        // The font is the first byte of the name row read as unsigned, so "A" gives 65. An empty
        // field keeps font 1.
        if (letter.isString() && !letter.string().empty())
            nFont = static_cast<unsigned char>(letter.string()[0]);
        g = storedGeometry(int(nCode.asInteger()));
        const std::vector<std::uint32_t> rows = lineRows(int(nCode.asInteger()));
        // Only the first six live lines are shown. Any further lines are still among the rows
        // ACTETIQ deletes when the format is saved.
        for (std::size_t n = 0; n < rows.size() && n < aLines.size(); ++n) {
            db::goTo(*area(lines()), rows[n]);
            const Value line = looks::FieldOf(lines(), "cLinea");
            if (line.isString()) aLines[n] = line;
        }
        db::workspace().select(names());
    }
    // geometry is in the editor's order, which differs from LabelGeometry's: index 1 holds nColMas
    // and index 3 holds nColIni. The save button maps them back.
    Value geometry[] = {Value::decimal(g.nFilaIni, 1), Value::decimal(g.nColMas, 1),
                        Value::decimal(g.nFilaMas, 1), Value::decimal(g.nColIni, 1),
                        Value::integer(g.nLabelRow),   Value::integer(g.nRowsPage),
                        Value::decimal(g.nAlto, 1),    Value::decimal(g.nAncho, 1),
                        Value::decimal(g.nInter, 1),   Value::decimal(g.nAltura, 1)};
    // Control ids of the geometry, in the order of `geometry`.
    const int geometryIds[] = {103, 104, 105, 106, 110, 111, 112, 113, 114, 115};
    kit::TMdiChild* window = session().oWnd.lock().get();
    auto dialog = looks::LookDialog(kEditorDialog, window);
    dialog->nHelpId = kFormatsHelp;
    const bool lEnabled = lNew;
    auto code = std::make_shared<kit::TGet>();
    // Only a new format validates its code: 0 is refused, and LEXISTE, run on the names area in
    // its current order, refuses a code already present and shows a stop box.
    code->ReDefine(101, kit::SetGetBlock(nCode), dialog.get(), 0, "99", [&] {
        if (!lNew) return true;
        if (nCode.asInteger() == 0) return false;
        db::workspace().select(names());
        return !LEXISTE(nCode, " Código de Formato Duplicado "_cp);
    });
    // An existing format's code cannot be changed. The disabled colours are applied only when both
    // are configured.
    if (!lEnabled) {
        code->Disable();
        if (const auto fore = looks::NCLRDISA1(), back = looks::NCLRDISA2(); fore && back)
            code->SetColor(kit::Colour(*fore), kit::Colour(*back));
    }
    std::make_shared<kit::TGet>()->ReDefine(102, kit::SetGetBlock(cName), dialog.get());
    auto sample = std::make_shared<kit::TSay>();
    sample->ReDefine(98, kit::Text(kFontSample), dialog.get());
    const std::string& fonts = AliasOf(kSlotFonts);
    auto showSample = [&] {
        host::hooks().TI_SHOWCOLORS(fonts, Value::arrayOf({Value::integer(nFont)}),
                                    Value::arrayOf({Value::string(kFontSample)}));
    };
    looks::BindButton(*dialog, 420, [&] {
        // An answer outside 1 to 255 keeps the previous font. The sample is drawn again either
        // way.
        const std::int64_t chosen = host::hooks().TI_SELECFONT(fonts, nFont, kFontSample, true);
        // The font is kept as one character: numbers past 255 cannot be stored.
        if (chosen >= 1 && chosen <= 255) nFont = int(chosen);
        showSample();
    });
    for (std::size_t n = 0; n < aLines.size(); ++n)
        std::make_shared<kit::TGet>()->ReDefine(150 + int(n), kit::SetGetBlock(aLines[n]), dialog.get());
    for (std::size_t n = 0; n < std::size(geometryIds); ++n) {
        // Controls 110 and 111 hold the labels per row and the rows per page, with picture "99";
        // the other fields are measures with "999.9". Every field must be above 0 to be accepted.
        const bool lCount = geometryIds[n] == 110 || geometryIds[n] == 111;
        Value& value = geometry[n];
        std::make_shared<kit::TGet>()->ReDefine(geometryIds[n], kit::SetGetBlock(value), dialog.get(), 0,
                                                lCount ? "99" : "999.9",
                                                [&value] { return value.asDouble() > 0; });
    }
    for (int nId : {60, 61, 62}) {
        auto say = std::make_shared<kit::TSay>();
        say->ReDefine(nId, kit::Text(""), dialog.get());
        say->SetColor(0xFFFFFF, 0xFFFFFF);
    }
    for (int nId : {600, 601})
        std::make_shared<kit::TBitmap>()->ReDefine(nId, "BMP_VERT", "", dialog.get());
    for (int nId : {602, 603})
        std::make_shared<kit::TBitmap>()->ReDefine(nId, "BMP_HORZ", "", dialog.get());
    looks::BindButton(*dialog, 540, [] { HELPFMT(); });
    if (kit::TWindow* help = dialog->ControlById(540)) help->cMsg = "Campos Posibles de Impresión"_cp;
    looks::BindButton(*dialog, 550, [&] {
        // The fields follow LabelGeometry's declared order, so geometry[3] goes back to nColIni
        // and geometry[1] to nColMas. The editor closes whatever ACTETIQ answers.
        LabelGeometry stored{
            int(nCode.asInteger()),       geometry[0].asDouble(), geometry[3].asDouble(),
            geometry[2].asDouble(),       geometry[1].asDouble(), int(geometry[4].asInteger()),
            int(geometry[5].asInteger()), geometry[6].asDouble(), geometry[7].asDouble(),
            geometry[8].asDouble(),       geometry[9].asDouble()};
        std::array<std::string, 6> texts;
        for (std::size_t n = 0; n < texts.size(); ++n)
            texts[n] = aLines[n].string();
        ACTETIQ(oBrw, stored, lNew, texts, cName.string(), nFont);
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    // The window and the browse are disabled while the editor runs and enabled again afterwards,
    // whether it was saved or cancelled.
    if (window) window->Disable();
    if (oBrw) oBrw->Disable();
    // bInit draws the font sample once the dialog opens, before any font is chosen.
    dialog->Activate({.lCentered = true, .bInit = showSample});
    // The format's row is let go however the editor ends.
    unlockAll();
    if (window) window->Enable();
    if (oBrw) {
        oBrw->Enable();
        oBrw->SetFocus();
    }
    return true;
}

bool FORMATOS(kit::TDialog* oDlg, const std::vector<kit::TGet*>& aGets) {
    db::WorkArea* formats = area(names());
    // Returns true on every path. Without the names area nothing opens; otherwise the list starts
    // at its top row.
    if (!formats) return true;
    db::goTop(*formats);
    auto dialog =
        looks::CONFDLGNEW(0, 0, 0, 0, " Formatos de etiquetas", kFormatsDialog, 0, false, std::nullopt,
                          std::nullopt, std::nullopt, nullptr, oDlg, false, nullptr, nullptr, kFormatsHelp);
    const std::string cAlias = names();
    auto list = looks::CONFBRWREDEFINE(
        200,
        [cAlias] {
            // Each row shows the code formatted to width 2, then the name.
            return std::vector<Value>{Value::string(rt::str(looks::FieldOf(cAlias, "nCodFmt"), 2)),
                                      looks::FieldOf(cAlias, "cNombFmt")};
        },
        dialog.get(), {"Código"_cp, "Nombre"}, {40, 200}, "", {}, {}, nullptr, nullptr, nullptr,
        looks::OUSERFONT(), nullptr, std::nullopt, std::nullopt, "", false, cAlias);
    list->aJustify = {true, false};
    // Wraps an action so it runs only while the list stands on a row, not at eof. Add and Fonts
    // are left unwrapped.
    auto atRow = [formats](kit::Action action) {
        return [formats, action = std::move(action)] {
            if (!formats->eof()) action();
        };
    };
    // The pictures are the bitmap's name with 1 (up) and 2 (down).
    const auto button = [](int nId, const std::string& cBitmap, std::string cToolTip, std::string cCaption,
                           kit::Action bAction) {
        // The button's two pictures are the bitmap name with 1 and 2 appended, such as "PBMPADD1"
        // and "PBMPADD2".
        return DialogListButton{
            nId, cBitmap + "1", cBitmap + "2", std::move(cToolTip), std::move(cCaption), std::move(bAction)};
    };
    BindDialogListButtons(
        *dialog, *list,
        {button(300, "PBMPADD", "(A)ñadir nuevos formatos de etiquetas"_cp, "Añadir"_cp,
                [&] { INSMODFMT(list.get(), true); }),
         button(301, "PBMPMOD", "(M)odificar los Formatos de Etiquetas", "Modificar",
                atRow([&] { INSMODFMT(list.get(), false); })),
         button(302, "PBMPDEL", "(E)liminar el Formato Seleccionado", "Eliminar",
                atRow([&] { BORRAFMT(list.get(), false); })),
         button(303, "PBMPSEL", "Sele(C)cionar Registro", "Seleccionar", atRow([&] {
                    // Select copies the code and name into the caller's first two gets only when
                    // at least two were passed; the list closes either way.
                    if (aGets.size() >= 2) {
                        aGets[0]->VarPut(looks::FieldOf(cAlias, "nCodFmt"));
                        aGets[1]->VarPut(looks::FieldOf(cAlias, "cNombFmt"));
                    }
                    dialog->End(kit::IDOK);
                })),
         button(304, "PBMPFON", "(F)uentes, Selecionar Tipo de Letra", "Fuentes", [&] { ui::SELFON(*list); }),
         button(305, "PBMPEND", "(S)alir y Abandonar Formatos de Etiquetas", "Salir",
                [&] { dialog->End(); })},
        "AMECFS", 1);
    // Before the dialog may close, CONFBROWSE runs over the list, and the close is always allowed.
    dialog->Activate({.lCentered = true, .bValid = [&] {
                          looks::CONFBROWSE(*dialog, {list.get()});
                          return true;
                      }});
    if (oDlg) oDlg->SetFocus();
    // The caller's gets are refreshed after the list closes, so a selected format shows in them.
    for (kit::TGet* get : aGets)
        get->Refresh();
    return true;
}

}  // namespace kx::agenda
