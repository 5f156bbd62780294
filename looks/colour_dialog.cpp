/*
 * Runs the Colores option. COLORES checks the report folder and whether the option may run, opens
 * a LookView over the look tables and hands over to BRWCOLORES. BRWCOLORES copies the user's row
 * into the working copy, builds dialog 20010 with its samples and buttons, and runs it. While the
 * dialog exists, optionView and openSamples hold the view and the local samples so that LGUARDA
 * and OpenSamples can reach them. When Activate returns, both are cleared, the desktop is
 * repainted and CARGACOLORES runs, whether the user accepted or not. The buttons edit only the
 * working copy; button 500 is the one that saves.
 */
#include "looks/colour_dialog.h"

#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/dialog_parts.h"
#include "looks/font_choice.h"
#include "looks/font_rows.h"
#include "looks/list_look.h"
#include "looks/list_look_dialog.h"
#include "looks/look07.h"
#include "looks/look_rows.h"
#include "looks/look_settings.h"
#include "looks/look_view.h"
#include "looks/session_calls.h"
#include "looks/user_font.h"
#include "looks/working_copy.h"
#include "platform/kit/binding.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/os/file_functions.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::looks {
namespace {

using rt::Value;

constexpr int kColourDialog = 20010;
constexpr int kSampleWidth = 50;

// The view of the open option: ColorW, and Fonts when it exists.
std::unique_ptr<LookView>& optionView() {
    // Set by COLORES and reset when BRWCOLORES finishes; while it is empty, LGUARDA and BRWCOLORES
    // do nothing.
    static std::unique_ptr<LookView> view;
    return view;
}

kit::Colour copied(std::size_t i) {
    const Value& colour = workingCopy().aColours[i];
    // An entry that is not a number reads as colour 0.
    return colour.isNumber() ? kit::Colour(colour.asInteger()) : 0;
}

ColourSamples*& openSamples() {
    // Points at BRWCOLORES's local samples only while its dialog exists.
    static ColourSamples* samples = nullptr;
    return samples;
}

// Each report font's number and colour, its label and its button.
struct ReportFont {
    Look font;
    Look colour;
    int nLabel;
    int nButton;
};
// Ties each report font setting and its colour setting to a label from 91 to 94 and a button from
// 406 to 409.
constexpr ReportFont kReportFonts[] = {{Look::Titulo, Look::ClrTitulo, 91, 406},
                                       {Look::Linea, Look::ClrLinea, 92, 407},
                                       {Look::STotal, Look::ClrSTotal, 93, 408},
                                       {Look::Total, Look::ClrTotal, 94, 409}};

std::int64_t fontNumber(Look font) {
    const Value& number = LookValue(font);
    // An unset or non-numeric font setting means font number 1.
    return number.isNumber() ? number.asInteger() : 1;
}

void showReportFonts(ColourSamples& samples) {
    for (const ReportFont& kind : kReportFonts)
        SELECTFONT(fontNumber(kind.font), &samples.label(kind.nLabel));
}

// A report font chosen: its number, and the colour of the row chosen.
void chooseReportFont(ColourSamples& samples, const ReportFont& kind) {
    // The chosen number is stored, and the row's colour is read back from the fonts table through
    // NGETCOLORFONT.
    const std::int64_t nFont = SELECTFONT(fontNumber(kind.font), &samples.label(kind.nLabel), true);
    LookValue(kind.font, Value::integer(nFont));
    LookValue(kind.colour, Value::integer(NGETCOLORFONT(nFont, workingCopy().cFontsAlias)));
}

void chooseColour(ColourSamples& samples, std::size_t i) {
    // A cancelled colour dialog leaves the entry as it was, but the samples are refreshed either
    // way.
    if (std::optional<kit::Colour> colour = kit::ChooseColour(copied(i)))
        workingCopy().aColours[i] = Value::integer(*colour);
    REFRESHCOLORS(samples);
}

void bindSamples(kit::TDialog& dialog, ColourSamples& samples, Value& active, Value& inactive) {
    samples.oActive = std::make_shared<kit::TGet>();
    // Fields 100 and 110 edit the locals active and inactive through their get/set blocks; 110 is
    // disabled.
    samples.oActive->ReDefine(100, kit::SetGetBlock(active), &dialog);
    samples.oInactive = std::make_shared<kit::TGet>();
    samples.oInactive->ReDefine(110, kit::SetGetBlock(inactive), &dialog);
    samples.oInactive->Disable();
    // Labels 90 to 96 fill aLabels 0 to 6, the index that label() computes.
    for (int nId = 90; nId <= 96; ++nId) {
        auto label = std::make_shared<kit::TSay>();
        label->ReDefine(nId, nullptr, &dialog);
        label->lFondo = false;
        samples.aLabels[std::size_t(nId - 90)] = label;
    }
    samples.oList = SampleList(dialog, kSampleWidth, nullptr);
}

void bindButtons(kit::TDialog& dialog, ColourSamples& samples) {
    for (std::size_t i = 0; i < kCopiedColours.size(); ++i)
        BindButton(dialog, 400 + int(i), [&samples, i] { chooseColour(samples, i); });
    for (const ReportFont& kind : kReportFonts) {
        BindButton(dialog, kind.nButton, [&samples, kind] { chooseReportFont(samples, kind); });
        // Without a fonts table, the report font buttons are disabled.
        if (!workingCopy().lFontsExist) dialog.ControlById(kind.nButton)->Disable();
    }
    BindButton(dialog, 410, [&samples] {
        CLR_CHOOSEFONT();
        REFRESHFONT(samples);
    });
    BindButton(dialog, 411, [&samples] {
        // The list look is reloaded only when CONFIGBRW answers true.
        if (CONFIGBRW(*samples.oList)) LOADBROW(*samples.oList);
    });
    BindButton(dialog, 510, [&samples] {
        RESTCOLORS(samples);
        REFRESHCOLORS(samples);
    });
    BindButton(dialog, 511, [&samples] {
        RESTFONT();
        REFRESHFONT(samples);
    });
    BindButton(dialog, 512, [&samples] {
        RESTBROWSE(*samples.oList);
        REFRESHBROWSE(*samples.oList);
        // What the sample shows is what accept saves.
        NXCLRLINE(kHouseGrid);
    });
    BindHelpButton(dialog);
    // Accept saves through LGUARDA and then ends with IDOK; 501 ends without saving.
    BindButton(dialog, 500, [&dialog] {
        LGUARDA();
        dialog.End(kit::IDOK);
    });
    BindButton(dialog, 501, [&dialog] { dialog.End(); });
}

void paintDesktop() {
    kit::TWindow* desktop = DesktopWindow();
    if (!desktop) return;
    // Without a stored desktop colour, the desktop is only refreshed.
    const std::optional<std::int64_t> colour = NCLRDESKTOP();
    if (colour) desktop->SetColor(0, kit::Colour(*colour));
    desktop->Refresh();
}

}  // namespace

ColourSamples* OpenSamples() {
    return openSamples();
}

kit::TWindow* DesktopWindow() {
    return host::hooks().OWND();
}

void CDIRINFO() {
    const std::string cReports = foundation::CPATHINFORME();
    host::hooks().DICTREINDEX(cReports, false);
    // Whether the fonts table exists decides whether the report fonts can be edited.
    workingCopy().lFontsExist = os::fileExists(cReports + std::string(kFontsTable) + ".dbf");
}

bool COLORES() {
    CDIRINFO();
    int nPos = 0;
    // Every path answers true; a refused option, or options that are not free, return before any
    // view is opened.
    if (!OptionAllowed("Colores", nPos) || !OptionsFree()) return true;
    auto view = std::make_unique<LookView>(workingCopy().lFontsExist);
    // A view that failed to open is not recorded.
    if (!view->opened()) return true;
    workingCopy().cFontsAlias = view->cFontsAlias();
    optionView() = std::move(view);
    // The option stays checked in its slot while the dialog runs; BRWCOLORES unchecks it at the
    // end.
    CheckOption(nPos, true);
    BRWCOLORES(nPos);
    return true;
}

void BRWCOLORES(int nPos) {
    if (!optionView()) return;
    const std::string cColorAlias = optionView()->cColorAlias();
    const std::string cFontsAlias = workingCopy().cFontsAlias;
    // The row is found first, then copied into the working copy and its settings loaded; the
    // dialog edits only that copy until LGUARDA saves it.
    SeekUserRow(cColorAlias);
    TakeWorkingCopy(cColorAlias);
    LoadEditedSettings(cColorAlias, cFontsAlias);

    Value active = Value::string("Campo activo");
    Value inactive = Value::string("Campo inactivo");
    ColourSamples samples;
    // Published so that OpenSamples can reach the samples while the dialog exists; cleared right
    // after.
    openSamples() = &samples;
    {
        auto dialog =
            kit::TDialog::New(kColourDialog, host::hooks().OWND(), FontFromArray(DialogFontArray()));
        bindSamples(*dialog, samples, active, inactive);
        bindButtons(*dialog, samples);
        // The samples are filled when the dialog is activated.
        dialog->Activate({.lCentered = true, .bInit = [&] {
                              REFRESHCOLORS(samples);
                              REFRESHFONT(samples);
                              WSETFONTS(samples);
                              HIDEFROMLOOK07(*dialog);
                          }});
    }
    openSamples() = nullptr;
    optionView().reset();
    workingCopy().cFontsAlias.clear();
    CheckOption(nPos, false);
    paintDesktop();
    // CARGACOLORES runs however the dialog closed.
    CARGACOLORES();
}

bool LGUARDA() {
    if (!optionView()) return true;
    const std::string cColorAlias = optionView()->cColorAlias();
    // The working copy is saved into the row and loaded back, and then the desktop takes the
    // loaded colour.
    SAVECOLORS(cColorAlias);
    LOADCOLORS(cColorAlias, workingCopy().cFontsAlias);
    paintDesktop();
    return true;
}

void REFRESHCOLORS(ColourSamples& aSamples) {
    // Entries 1 and 2 colour the active sample, 3 and 4 the inactive one, and 5 the text of label
    // 90 over label 91's background.
    aSamples.oActive->SetColor(copied(1), copied(2));
    aSamples.oInactive->SetColor(copied(3), copied(4));
    aSamples.label(90).SetColor(copied(5), aSamples.label(91).nClrPane);
    for (kit::TWindow* sample : {static_cast<kit::TWindow*>(aSamples.oActive.get()),
                                 static_cast<kit::TWindow*>(aSamples.oInactive.get()),
                                 static_cast<kit::TWindow*>(&aSamples.label(90))})
        sample->Refresh();
    if (workingCopy().lFontsExist) showReportFonts(aSamples);
}

void WSETFONTS(ColourSamples& aSamples) {
    if (workingCopy().lFontsExist) {
        showReportFonts(aSamples);
        return;
    }
    // Without a fonts table, the report font labels are disabled rather than filled.
    for (const ReportFont& kind : kReportFonts)
        aSamples.label(kind.nLabel).Disable();
}

void REFRESHFONT(ColourSamples& aSamples) {
    // The sample font is rebuilt from the working user font and held in oSampleFont, replacing the
    // previous one.
    aSamples.oSampleFont = FontFromArray(workingCopy().aUserFont);
    kit::TSay& label = aSamples.label(95);
    label.SetText(CFONTTITLE());
    label.SetColor(copied(5), aSamples.label(91).nClrPane);
    aSamples.oList->SetFont(aSamples.oSampleFont);
    label.Refresh();
    aSamples.oList->Refresh();
    kit::SysRefresh();
}

void RESTCOLORS(ColourSamples& aSamples) {
    // One system colour per working colour; -1 marks the entry that gets the fixed value 16777215,
    // so entry 2 takes that number and entry 3 takes COLOR_GRAYTEXT's value.
    const int systemColours[] = {kit::COLOR_WINDOW,   kit::COLOR_WINDOWTEXT, -1,
                                 kit::COLOR_GRAYTEXT, kit::COLOR_BTNFACE,    kit::COLOR_WINDOWTEXT};
    for (std::size_t i = 0; i < kCopiedColours.size(); ++i)
        workingCopy().aColours[i] =
            Value::integer(systemColours[i] < 0 ? 16777215 : kit::GetSysColor(systemColours[i]));
    // Every report font goes back to number 1 with colour 0.
    for (const ReportFont& kind : kReportFonts) {
        LookValue(kind.font, Value::integer(1));
        LookValue(kind.colour, Value::integer(0));
    }
    // The list look is restored only outside the classic look, but the sample list reloads its
    // look either way.
    if (!LCLASSIC()) RestoreHouseListLook();
    aSamples.oList->LoadLook();
    aSamples.oList->Refresh();
}

void RESTFONT() {
    // The working user font becomes the dialog font's array; REFRESHFONT then shows it.
    workingCopy().aUserFont = DialogFontArray();
}

}  // namespace kx::looks
