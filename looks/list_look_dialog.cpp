/*
 * Runs the list-look dialog over a sample list that mirrors the caller's list. CONFIGBRW fills a
 * ListLookDialog from the settings and the list, binds every control to it, and copies the list's
 * look into the sample when the dialog starts. Each control's action edits the sample, then calls
 * repaint, which re-enables controls from the state and redraws the sample. Only the accept button
 * copies the sample back into the caller's list. The classic flag is written to the settings
 * however the dialog ends.
 */
#include "looks/list_look_dialog.h"

#include <algorithm>
#include <functional>

#include "looks/dialog_parts.h"
#include "looks/list_look.h"
#include "looks/look_settings.h"
#include "looks/user_font.h"
#include "platform/kit/binding.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/look.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"

namespace kx::looks {
namespace {

using rt::Value;

constexpr int kListLookDialog = 20011;
constexpr int kSampleWidth = 100;
constexpr int kDotted = 1;  // the line kind of radio 302; 2 is solid (303)
constexpr int kClassicGrey = 12632256;
// The largest value the extra row height field can hold, since input is clamped to 0 through 40.
constexpr std::int64_t kMostExtraHeight = 40;

// The dialog's state: what its check boxes, radios and number field hold, and the sample.
struct ListLookDialog {
    // This is true when lines are off; lines() answers the opposite.
    Value lNoLines;
    Value nKind;
    Value lAlter;
    Value lClassic;
    Value nHeight;
    kit::TDialog* dialog = nullptr;
    std::shared_ptr<kit::TWBrowse> sample;
    // Hold the text and pane colours saved when classic is ticked, so that unticking can put them
    // back. CONFIGBRW seeds them from the settings.
    kit::Colour nTextBeforeClassic = 0;
    kit::Colour nPaneBeforeClassic = 0;

    bool classic() const { return lClassic.asLogical(); }
    bool lines() const { return !lNoLines.asLogical(); }

    // A control id the dialog does not have is skipped.
    void enable(int nId, bool lOn) const {
        if (kit::TWindow* control = dialog->ControlById(nId)) lOn ? control->Enable() : control->Disable();
    }
    // Which controls may be used now.
    void enabling() const {
        // The classic look disables every look control. The line radios also need lines on, and
        // the line colour 304 is also off for dotted lines. For example, house look with lines on
        // and nKind 1 enables 301, 302 and 303 but not 304.
        const bool house = !classic();
        enable(301, house);
        enable(302, house && lines());
        enable(303, house && lines());
        enable(304, house && lines() && nKind.asInteger() != kDotted);
        for (int nId : {305, 306, 307, 308, 309, 315, 316, 317})
            enable(nId, house);
        // The row colour buttons are usable only when alternate rows are ticked.
        for (int nId : {310, 311, 312, 313})
            enable(nId, house && lAlter.asLogical());
    }
    void repaint() const {
        enabling();
        sample->Refresh();
    }
    // The no-lines box overrides the radios. Otherwise nKind 1 gives dotted lines and any other
    // value gives solid ones.
    int lineStyle() const {
        if (!lines()) return kit::kLineNone;
        return nKind.asInteger() == kDotted ? kit::kLineDotted : kit::kLineSolid;
    }
    void classicTicked() {
        kit::TWBrowse& s = *sample;
        // Ticking saves text and pane, then forces black on grey, no alternation, a black solid
        // grid and no extra height.
        if (classic()) {
            nTextBeforeClassic = s.nClrText;
            nPaneBeforeClassic = s.nClrPane;
            s.lAlterClr = false;
            s.SetColor(0, kClassicGrey);
            s.nClrForeHead = 0;
            s.nClrBackHead = kClassicGrey;
            s.nClrLine = 0;
            s.nLineStyle = kit::kLineSolid;
            s.nHLine = 0;
        } else {
            // Unticking restores the saved text and pane, turns alternation on, and sets the extra
            // height to 5.
            s.SetColor(nTextBeforeClassic, nPaneBeforeClassic);
            s.lAlterClr = true;
            s.nClrForeHead = 0;
            s.nClrBackHead = kit::kHouseDialogColour;
            s.nLineStyle = lines() ? kit::kLineSolid : kit::kLineNone;
            s.nHLine = 5;
        }
        // Writes the changed flag and height back into the bound values, so the check box and
        // number field show them.
        lAlter = Value::logical(s.lAlterClr);
        nHeight = Value::integer(s.nHLine);
        repaint();
    }
};

// A colour button: the chooser on one colour of the sample, then what else follows from it.
void colourButton(ListLookDialog& state, int nId, kit::Colour kit::TWBrowse::*member,
                  std::function<void(kit::TWBrowse&, kit::Colour)> also = nullptr) {
    // The button's action holds state by reference. state lives in CONFIGBRW outside the block
    // that owns the dialog, so it outlasts every action.
    std::make_shared<kit::TButton>()->ReDefine(
        nId,
        [&state, member, also] {
            kit::TWBrowse& s = *state.sample;
            // A cancelled chooser leaves the colour unchanged, but the sample is still repainted.
            if (std::optional<kit::Colour> colour = kit::ChooseColour(s.*member)) {
                s.*member = *colour;
                if (also) also(s, *colour);
            }
            state.repaint();
        },
        state.dialog);
}

void bindColourButtons(ListLookDialog& state) {
    colourButton(state, 304, &kit::TWBrowse::nClrLine);
    colourButton(state, 305, &kit::TWBrowse::nClrForeHead);
    colourButton(state, 306, &kit::TWBrowse::nClrBackHead);
    // Text and pane also go through SetColor, so the list takes them the way CHGBROW applies them.
    colourButton(state, 307, &kit::TWBrowse::nClrText,
                 [](kit::TWBrowse& s, kit::Colour c) { s.SetColor(c, s.nClrPane); });
    colourButton(state, 308, &kit::TWBrowse::nClrPane,
                 [](kit::TWBrowse& s, kit::Colour c) { s.SetColor(s.nClrText, c); });
    colourButton(state, 316, &kit::TWBrowse::nClrForeFocus);
    colourButton(state, 317, &kit::TWBrowse::nClrBackFocus);
    // The odd-row colours also become the list's plain text and pane, assigned directly without
    // SetColor.
    colourButton(state, 310, &kit::TWBrowse::nClrTRow1,
                 [](kit::TWBrowse& s, kit::Colour c) { s.nClrText = c; });
    colourButton(state, 311, &kit::TWBrowse::nClrPRow1,
                 [](kit::TWBrowse& s, kit::Colour c) { s.nClrPane = c; });
    colourButton(state, 312, &kit::TWBrowse::nClrTRow2);
    colourButton(state, 313, &kit::TWBrowse::nClrPRow2);
}

void bindChecks(ListLookDialog& state) {
    kit::TDialog* dialog = state.dialog;
    std::make_shared<kit::TCheckBox>()->ReDefine(301, kit::SetGetBlock(state.lNoLines), dialog, [&state] {
        // Turning lines back on always gives solid lines. The dotted choice is applied only when a
        // radio is clicked.
        state.sample->nLineStyle = state.lines() ? kit::kLineSolid : kit::kLineNone;
        state.repaint();
    });
    // Radios 302 and 303 share nKind: option 1 on 302 means dotted, option 2 on 303 means solid.
    for (int nOption : {1, 2})
        std::make_shared<kit::TRadio>()->ReDefine(301 + nOption, kit::SetGetBlock(state.nKind), nOption,
                                                  dialog, [&state] {
                                                      state.sample->nLineStyle = state.lineStyle();
                                                      state.repaint();
                                                  });
    std::make_shared<kit::TCheckBox>()->ReDefine(309, kit::SetGetBlock(state.lAlter), dialog, [&state] {
        state.sample->lAlterClr = state.lAlter.asLogical();
        state.repaint();
    });
    std::make_shared<kit::TCheckBox>()->ReDefine(314, kit::SetGetBlock(state.lClassic), dialog,
                                                 [&state] { state.classicTicked(); });
    auto height = std::make_shared<kit::TGet>();
    height->ReDefine(315, kit::SetGetBlock(state.nHeight), dialog, 0, "99", [&state] {
        // Clamps the typed height and writes it back to the field. For example, 55 becomes 40 and
        // -3 becomes 0.
        state.nHeight =
            Value::integer(std::clamp<std::int64_t>(state.nHeight.asInteger(), 0, kMostExtraHeight));
        state.sample->nHLine = int(state.nHeight.asInteger());
        state.repaint();
        return true;
    });
}

}  // namespace

bool CONFIGBRW(kit::TWBrowse& oList) {
    ListLookDialog state;
    // No-lines comes from the settings' line style, while kind, alternation and height come from
    // the list itself.
    state.lNoLines = Value::logical(NLINESTYLE() == kit::kLineNone);
    // Any style other than dotted starts the radios on option 2, solid.
    state.nKind = Value::integer(oList.nLineStyle == kit::kLineDotted ? kDotted : 2);
    state.lAlter = Value::logical(oList.lAlterClr);
    state.lClassic = Value::logical(LCLASSIC());
    state.nHeight = Value::integer(oList.nHLine);
    // Seeded from the settings, so unticking classic without ticking it first still has colours to
    // restore.
    state.nTextBeforeClassic = kit::Colour(NCLRTEXT());
    state.nPaneBeforeClassic = kit::Colour(NCLRPANE());
    bool accepted = false;
    {
        // The dialog and its bindings live only inside this block.
        auto dialog = LookDialog(kListLookDialog, oList.oWnd);
        state.dialog = dialog.get();
        // The sample shares the list's font.
        state.sample = SampleList(*dialog, kSampleWidth, oList.Font());
        bindColourButtons(state);
        bindChecks(state);
        BindHelpButton(*dialog);
        // Accept copies the sample's look into the caller's list before ending with IDOK.
        BindButton(*dialog, 500, [&] {
            CHGBROW(*state.sample, oList);
            accepted = true;
            dialog->End(kit::IDOK);
        });
        // Cancel ends without touching the caller's list.
        BindButton(*dialog, 501, [&] { dialog->End(); });
        dialog->Activate({.lCentered = true, .bInit = [&] {
                              // The sample first takes the list's look. The text and pane buttons
                              // 307 and 308 are then hidden, so those colours change only through
                              // the odd-row buttons 310 and 311.
                              CHGBROW(oList, *state.sample);
                              for (int nId : {307, 308})
                                  dialog->ControlById(nId)->Hide();
                              state.repaint();
                          }});
    }
    // Runs after accept and cancel alike, so a classic tick survives a cancelled dialog.
    LCLASSIC(state.lClassic.asLogical());
    return accepted;
}

}  // namespace kx::looks
