/*
 * Edits a planning record in a dialog with title and year gets, a list of concepts with their
 * colour pictures, and the painted grid of the year's days, which planner_painting's functions
 * handle through the shared PlanningDialog state. INSPLANNING resets that state and loads either
 * the current record or a blank one, plus the concepts' colours, before running the dialog.
 * Validating the year fills the year and rebuilds the grid image, and the accept button writes the
 * planning through ACTPLANN. After the dialog ends, the image is freed, the record's lock released
 * and the table's previous order restored.
 */
#include "agenda/planner_dialog.h"

#include <memory>
#include <vector>

#include "agenda/planner_painting.h"
#include "agenda/planner_tables.h"
#include "agenda/planner_window.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/resources.h"
#include "platform/rt/block.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"

namespace kx::agenda {
namespace {

using rt::Value;

constexpr int kPlanningDialog = 20054;
constexpr int kHelpId = 999000008;
constexpr int kTitleGet = 103;
constexpr int kYearGet = 102;
constexpr int kConceptList = 107;
// The swatches 400-404 of the concepts A to E.
constexpr kit::Colour kSwatches[] = {128, 65535, 8421504, 16711680, 8388608};

const std::string& planningAlias() {
    return plannerSession().cPlanningAlias;
}

const std::string& conceptAlias() {
    return plannerSession().cConceptAlias;
}

// A field that is not a string reads as "".
std::string textField(const std::string& cAlias, const std::string& cField) {
    const Value value = looks::FieldOf(cAlias, cField);
    return value.isString() ? value.string() : std::string();
}

// Each field replaces its blank with the stored text as it is, so these widths are not kept.
Planning currentPlanning() {
    Planning oPlanning = BlankPlanning();
    oPlanning.cTitulo = textField(planningAlias(), "cTitulo");
    oPlanning.cAnio = textField(planningAlias(), "cAnio");
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        oPlanning.aMonths[std::size_t(nMonth - 1)] =
            textField(planningAlias(), "Mes" + std::to_string(nMonth));
    return oPlanning;
}

// Writes the 14 fields into the current record; the caller must already hold its lock or have just
// appended it.
void writePlanning(const Planning& oPlanning) {
    looks::PutField(planningAlias(), "cTitulo", Value::string(oPlanning.cTitulo));
    looks::PutField(planningAlias(), "cAnio", Value::string(oPlanning.cAnio));
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        looks::PutField(planningAlias(), "Mes" + std::to_string(nMonth),
                        Value::string(oPlanning.aMonths[std::size_t(nMonth - 1)]));
}

// The concepts' colours by key, read once: keys and colours are fixed. The list's row is kept.
std::map<char, kit::Colour> conceptColours() {
    std::map<char, kit::Colour> colours;
    db::WorkArea* area = db::workspace().area(conceptAlias());
    if (!area) return colours;
    // The concept list browses this same area, so its row is saved here and restored by goTo after
    // the scan.
    const std::uint32_t nRecord = area->recno();
    for (db::goTop(*area); !area->eof(); db::skip(*area)) {
        const std::string cKey = textField(conceptAlias(), "cClave");
        const Value nColor = looks::FieldOf(conceptAlias(), "nColor");
        // Only a key's first letter is used; concepts with an empty key or a non-numeric colour
        // are left out, and their days paint black.
        if (!cKey.empty() && nColor.isNumber()) colours[cKey[0]] = kit::Colour(nColor.asInteger());
    }
    db::goTo(*area, nRecord);
    return colours;
}

// The sixteen colour pictures, in the order of the colours' list.
std::vector<std::shared_ptr<kit::Image>> colourPictures() {
    // One picture per kSeedConcepts entry, in that order, so bitmap index n in the list is the
    // n-th seed's picture.
    std::vector<std::shared_ptr<kit::Image>> pictures;
    for (const SeedConcept& seed : kSeedConcepts)
        pictures.push_back(kit::LoadResourceImage("BITMAP", std::string_view(ColourPicture(seed.nColor))));
    return pictures;
}

// The picture of the current concept's colour: its place among the pictures (from 1).
Value pictureIndex() {
    // Matches by picture name, so a colour sharing a seed's picture gets that seed's place; a
    // colour matching none shows the first picture.
    const Value nColor = looks::FieldOf(conceptAlias(), "nColor");
    const std::string cPicture = ColourPicture(nColor.isNumber() ? nColor.asInteger() : 0);
    for (std::size_t n = 0; n < std::size(kSeedConcepts); ++n)
        if (ColourPicture(kSeedConcepts[n].nColor) == cPicture) return Value::integer(std::int64_t(n + 1));
    return Value::integer(1);
}

std::shared_ptr<kit::TCBrowse> conceptList(kit::TDialog& dialog, bool lZoom) {
    auto list = std::make_shared<kit::TCBrowse>();
    list->ReDefine(kConceptList, nullptr, &dialog, {}, {}, "", {}, {}, nullptr, nullptr, nullptr, nullptr,
                   nullptr, std::nullopt, std::nullopt, "", false, conceptAlias());
    list->AddColumn(kit::TColumn::New("Color", rt::makeBlock([](rt::Args) { return pictureIndex(); }), "",
                                      nullptr, nullptr, 0, 60, true));
    list->AddColumn(kit::TColumn::New(rt::toCp1252("Descripción"), rt::makeBlock([](rt::Args) {
                                          return looks::FieldOf(conceptAlias(), "cConcep");
                                      }),
                                      "", nullptr, nullptr, 0, 160));
    list->aBitmaps = colourPictures();
    kit::TCBrowse* oList = list.get();
    // Double-clicking edits only outside view mode, and only for keys from "H" on; earlier keys
    // are fixed.
    list->bLDblClick = [oList, lZoom](int, int, unsigned) {
        if (!lZoom && textField(conceptAlias(), "cClave") >= "H") LMODCONP(*oList);
    };
    if (lZoom) list->Disable();
    list->GoTop();
    return list;
}

// An absent colour stays absent.
std::optional<kit::Colour> entryColour(std::optional<std::int64_t> nColour) {
    if (!nColour) return std::nullopt;
    return kit::Colour(*nColour);
}

}  // namespace

bool INSPLANNING(kit::TWBrowse& oBrw, bool lNew, bool lZoom) {
    db::WorkArea* area = db::workspace().area(planningAlias());
    // With no planning area, or when it cannot be selected, no dialog opens; the result is still
    // true.
    if (!area || !looks::SelectAlias(planningAlias())) return true;
    const std::size_t nOrder = area->orderNumber();
    // The dialog works under order 1; the previous order is put back at the end, or at once if the
    // lock fails.
    db::setOrder(*area, Value::integer(1));
    // Modifying needs the record's lock. A new planning is locked only when ACTPLANN appends it.
    if (!lNew && !tables::LNETRECLOCK()) {
        area->setOrder(nOrder);
        return true;
    }
    PlanningDialog& s = planningDialog();
    // Clears everything from an earlier dialog, such as the grid, blink or image handle.
    s = PlanningDialog{};
    s.oPlanning = lNew ? BlankPlanning() : currentPlanning();
    s.cConceptAlias = conceptAlias();
    s.aColours = conceptColours();

    kit::TMdiChild* window = plannerSession().oWnd.lock().get();
    auto dialog = looks::LookDialog(kPlanningDialog, window);
    dialog->nHelpId = kHelpId;
    // Gives the painting functions the dialog; cleared again once the dialog has closed.
    s.oDlg = dialog.get();
    Value cTitle = Value::string(s.oPlanning.cTitulo);
    Value cYear = Value::string(s.oPlanning.cAnio);
    std::shared_ptr<kit::TCBrowse> list = conceptList(*dialog, lZoom);
    auto title = std::make_shared<kit::TGet>();
    // Rejects a blank title and, through LEXISTEP on the title in capitals, one that already
    // exists ("Planning Duplicado").
    title->ReDefine(kTitleGet, kit::SetGetBlock(cTitle), dialog.get(), 0, "", [&] {
        const std::string cText(rt::rtrim(cTitle.string()));
        if (cText.empty()) return false;
        looks::SelectAlias(planningAlias());
        return !LEXISTEP(Value::string(rt::upper(cTitle.string())), "Planning Duplicado");
    });
    auto year = std::make_shared<kit::TGet>();
    // Rejects a blank year. Otherwise it refills every day of s.oPlanning for that year,
    // discarding earlier marks, and rebuilds the grid image.
    year->ReDefine(kYearGet, kit::SetGetBlock(cYear), dialog.get(), 0, "9999", [&] {
        if (rt::alltrim(cYear.string()).empty()) return false;
        CREACAL(cYear.string(), list.get());
        return NUEVOANIO();
    });
    // For an existing planning only the days can change.
    if (!lNew) {
        title->Disable();
        year->Disable();
    }
    for (int nId = 400; nId <= 404; ++nId) {
        const kit::Colour nColour = kSwatches[nId - 400];
        std::make_shared<kit::TSay>()->ReDefine(nId, nullptr, dialog.get(), "", nColour, nColour).lFondo =
            false;
    }
    // Only the title is copied back from its get; the year and days already sit in s.oPlanning
    // through CREACAL and the grid's marking.
    looks::BindButton(*dialog, 550, [&] {
        s.oPlanning.cTitulo = cTitle.string();
        ACTPLANN(oBrw, s.oPlanning, lNew, lZoom);
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // In view mode cancel is disabled, so the dialog ends through accept, which writes nothing
    // there.
    if (lZoom)
        if (kit::TWindow* cancel = dialog->ControlById(551)) cancel->Disable();
    dialog->Activate({.lCentered = true,
                      .bInit =
                          [&] {
                              // Measures the grid and draws its image before the frame is hidden
                              // and the list shown.
                              LCOORDEN();
                              if (kit::TWindow* frame = dialog->ControlById(kGridFrame)) frame->Hide();
                              list->Refresh();
                          },
                      .bPainted =
                          [&](kit::Canvas& canvas) {
                              kit::PaintDC paint(canvas);
                              // Each paint copies the grid image onto the dialog.
                              LPINTAR(paint.Handle());
                          },
                      .bLClicked =
                          [lZoom](int nRow, int nCol, unsigned nFlags) {
                              if (!lZoom) LPINCHAR(nRow, nCol, nFlags);
                          }});
    // Frees the grid image and any blink timer once the dialog has closed.
    LBORRABIT();
    s.oDlg = nullptr;
    if (db::WorkArea* planning = db::workspace().area(planningAlias())) {
        planning->unlockAll();
        planning->setOrder(nOrder);
    }
    oBrw.Refresh();
    oBrw.SetFocus();
    return true;
}

// Appends a new planning or locks the current one; if that fails nothing is written. The browse is
// refreshed either way.
bool ACTPLANN(kit::TWBrowse& oBrw, const Planning& oPlanning, bool lNew, bool lZoom) {
    if (lZoom || !looks::SelectAlias(planningAlias())) return true;
    if (lNew ? tables::LNETRECADD() : tables::LNETRECLOCK()) {
        writePlanning(oPlanning);
        db::workspace().area(planningAlias())->unlockAll();
    }
    oBrw.Refresh();
    return true;
}

// Replaces all twelve month texts with the year's default letters, then repaints the dialog and
// the list.
bool CREACAL(std::string_view cYear, kit::TWBrowse* oConceptList) {
    PlanningDialog& s = planningDialog();
    FillYear(s.oPlanning, cYear);
    looks::SelectAlias(planningAlias());
    if (s.oDlg) s.oDlg->Refresh(false);
    if (oConceptList) oConceptList->Refresh();
    return true;
}

// The description is written only when the in-place edit of column 2 is accepted, the concept
// alias can be selected and the lock is obtained.
bool LMODCONP(kit::TCBrowse& oBrw) {
    Value cText = looks::FieldOf(conceptAlias(), "cConcep");
    if (oBrw.lEditCol(2, cText, "", nullptr, entryColour(looks::NCLRENA1()),
                      entryColour(looks::NCLRENA2())) &&
        looks::SelectAlias(conceptAlias()) && tables::LNETQSTLOCK({})) {
        looks::PutField(conceptAlias(), "cConcep", cText);
        db::workspace().area(conceptAlias())->unlockAll();
    }
    oBrw.Refresh();
    oBrw.SetFocus();
    return true;
}

}  // namespace kx::agenda
