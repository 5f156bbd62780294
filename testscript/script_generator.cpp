// The script of the test tool's Basic-like language made from a TTestPartner's items.

#include <algorithm>
#include <set>
#include <unordered_map>

#include "foundation/value_text.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/script_text.h"
#include "testscript/test_partner.h"
#include "testscript/tp_item.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// The classes whose items the script drives at level 2.
const std::set<std::string> kLevelTwo = {"TGET",      "TMULTIGET", "TRADIO",  "TCHECKBOX", "TLISTBOX",
                                         "TCOMBOBOX", "TBUTTON",   "TBTNBMP", "TFOLDER"};
// Items that stay active when their control is disabled.
const std::set<std::string> kNeverCommented = {"TBTNBMP", "TFOLDER", "TDIALOG", "TMDICHILD"};

// Every script line ends in kCrLf, so callers build the script by plain concatenation and add a
// bare kCrLf where a blank line is wanted.
std::string line(std::string_view text) {
    return std::string(text) + kCrLf;
}

// Returns an owned string, so the trimmed view of the argument is not kept past the call.
std::string trimmed(std::string_view text) {
    return std::string(rt::alltrim(text));
}

// Captions are trimmed on the right only, so leading blanks in a window's caption stay in the
// Attach and Click lines built from it.
std::string title(const kit::TWindow& window) {
    return std::string(rt::rtrim(kit::GetWindowText(window.hWnd)));
}

// Two range bounds are the same when both are nothing or both hold the same value.
bool sameBound(const rt::Value& a, const rt::Value& b) {
    // A nil bound equals only another nil bound; nil against 0 counts as different, so fieldScript
    // writes a range check.
    if (a.isNil() || b.isNil()) return a.isNil() && b.isNil();
    // Numbers compare by value, so 5 and 5.0 are the same bound.
    if (a.isNumber() && b.isNumber()) return a.asDouble() == b.asDouble();
    // Mixed or non-number bounds compare by their CVALTOCHAR text, so a number and a string with
    // the same text count as equal.
    return foundation::CVALTOCHAR(a) == foundation::CVALTOCHAR(b);
}

// Numbers go through STRTRIM and other values through CVALTOCHAR and a full trim; the result
// becomes a SetText argument in the range check.
std::string boundText(const rt::Value& bound) {
    return bound.isNumber() ? STRTRIM(bound) : trimmed(foundation::CVALTOCHAR(bound));
}

// Walks the oWnd links from the window itself upward and returns the nearest TMdiFrame, or nullptr
// when the chain ends without one.
kit::TMdiFrame* frameOf(kit::TWindow* window) {
    for (kit::TWindow* up = window; up != nullptr; up = up->oWnd)
        if (auto* frame = dynamic_cast<kit::TMdiFrame*>(up)) return frame;
    return nullptr;
}

// Pairs a TTPItem flag, reached through a pointer to member, with the lines fieldScript writes
// when that flag is set.
struct Check {
    bool TTPItem::*flag;
    // fieldScript turns each of these texts into CP1252 with rt::toCp1252 before it enters the
    // script.
    const char* comment;  // UTF-8
    const char* value;    // UTF-8
    const char* message;  // UTF-8
};

// The value checks in the order the script makes them.
const Check kChecks[] = {
    {&TTPItem::lNegativos, "'Comprobar negativos", "-1", "Distinto de '-1' "},
    {&TTPItem::lDecimales, "'Comprobar decimales", "1.1", "Distinto de '1.1' "},
    {&TTPItem::lLetras, "'Comprobar letras", "qwerty", "Distinto de 'qwerty'"},
    {&TTPItem::lMin, "'Comprobar minúsculas", "aeiou", "Distinto de 'aeiou' "},
    {&TTPItem::lMay, "'Comprobar mayúsculas", "AEIOU", "Distinto de 'AEIOU' "},
    {&TTPItem::lSimb, "'Comprobar símbolos", "!$%&/()=?¿*{}[]<>@#", "Distinto de '!$%&/()=?¿*{}[]<>@#' "},
    {&TTPItem::lNum, "'Comprobar números", "0123456789", "Distinto de '0123456789' "},
};

// Where the editor's list lines up an item's label and its text, in pixels from the line's start: the text
// comes inside the 294 pixels the list shows, not past them.
constexpr int kLabelAt = 100;
// GetCaption pads the class name to kLabelAt, then pads the class name and Label= text together to
// kTextAt, with XPADR in the default GUI font.
constexpr int kTextAt = 200;

// Goes before the window Attach line from GenScriptDlg, which controlScript prefixes with a quote,
// for TBUTTON and TBTNBMP items.
const char kOtherWindowComment[] =
    "'Si la pulsación del botón lleva a otra ventana, incluir su script y descomentar la línea siguiente";

}  // namespace

// Loop and condition items (lBucle) skip the window lookup; other items give nothing without a
// class name or a live kit object. nNivel is raised to 2 before the text is built, so the indent
// used inside fieldScript and controlScript already reflects it.
std::string TTPItem::GenScript(int nIndex, bool lLeadBlank) {
    if (lBucle) return statementScript(lLeadBlank);
    kit::TWindow* window = KitObject();
    if (cxClassName.empty() || window == nullptr) return "";
    if (kLevelTwo.contains(cxClassName)) nNivel = 2;
    std::string text = cxClassName == "TGET" ? fieldScript() : controlScript(nIndex);
    // A disabled control's text goes through commentedOut, except for the four classes in
    // kNeverCommented, whose text is kept as is.
    if (!window->IsEnabled() && !kNeverCommented.contains(cxClassName)) text = commentedOut(text);
    return text;
}

std::string TTPItem::GetCaption() {
    std::string prefix = indent(nNivel);
    if (lBucle) {
        // For loop items the list shows the statement itself: the two-character kCrLf at the end
        // is cut and the leading blanks are trimmed, because prefix supplies the indent.
        std::string text = GenScript();
        if (text.ends_with(kCrLf)) text.resize(text.size() - 2);
        return prefix + std::string(rt::ltrim(text));
    }
    const kit::TFont& font = *kit::DefaultGuiFont();
    kit::TWindow* window = Window();
    std::string text = window ? kit::GetWindowText(oObject) : "";
    // Password fields show one asterisk per character, so "1234" is listed as "****".
    if (auto* get = dynamic_cast<kit::TGet*>(window); get != nullptr && get->lPassword())
        text = std::string(text.size(), '*');
    // Items without a kit object get blank space where the class and label would be, with their
    // text starting at kLabelAt.
    if (KitObject() == nullptr) return prefix + XPADR("", kLabelAt, font) + text;
    return prefix +
           XPADR(XPADR(cxClassName, kLabelAt, font) + (cLabel.empty() ? "" : "Label=" + cLabel), kTextAt,
                 font) +
           text;
}

// Turns a control-flow item into one line at its indent. lFin becomes true for SENTENCIA, NEXT,
// LOOP and ENDIF and false for FOR, DOWHILE and IF; ELSE leaves it unchanged. Only SENTENCIA and
// the three openers take the leading blank line; an unknown type gives an empty string.
std::string TTPItem::statementScript(bool lLeadBlank) {
    std::string i = indent(nNivel);
    std::string lead = lLeadBlank ? kCrLf : "";
    if (cType == "SENTENCIA") {
        lFin = true;
        return lead + line(i + trimmed(cCondicion));
    }
    if (cType == "FOR") {
        lFin = false;
        std::string text = i + "For " + trimmed(cVar) + " = " + trimmed(cIni) + " To " + trimmed(cFin);
        // Step is written only when cSteps evaluates to neither 0 nor 1; cVar n, cIni 1, cFin 10
        // and cSteps 2 give "For n = 1 To 10 Step 2".
        double step = rt::val(trimmed(cSteps)).asDouble();
        if (step != 0 && step != 1) text += " Step " + trimmed(cSteps);
        return lead + line(text);
    }
    if (cType == "NEXT") {
        lFin = true;
        return line(i + "Next");
    }
    if (cType == "DOWHILE") {
        lFin = false;
        return lead + line(i + "Do While " + trimmed(cCondicion));
    }
    if (cType == "LOOP") {
        lFin = true;
        return line(i + "Loop");
    }
    if (cType == "IF") {
        lFin = false;
        return lead + line(i + "If " + trimmed(cCondicion) + " then");
    }
    if (cType == "ELSE") return line(i + "Else");
    if (cType == "ENDIF") {
        lFin = true;
        return line(i + "End if");
    }
    return "";
}

// Script for a TGET field. A field with a lookup is attached by control ID, sent {N+}, then runs
// the Busqueda sub, and the owning window is attached again through GenScriptDlg. Setting
// lHayLupas records that such a field was written.
std::string TTPItem::fieldScript() {
    std::string i = indent(nNivel);
    std::string id = std::to_string(kit::GetDlgCtrlID(oObject));
    if (lTieneLupa()) {
        oTestPartner->lHayLupas = true;
        std::string text;
        if (!cLabel.empty()) text += std::string(kCrLf) + line("'Label=" + cLabel);
        text += line(i + "EditBox(\"ID=" + id + "\").Attach");
        text += line(i + " EditBox.Type \"{N+}\"");
        text += kCrLf;
        text += line(i + "Busqueda");
        text += oTestPartner->GenScriptDlg(*this);
        text += kCrLf;
        return text;
    }
    // The field is named by its own cLabel first, then by the label from GetIndexLabel, then by
    // its control ID. ref keeps its trailing dot so that a method name can follow.
    std::string ref;
    if (!cLabel.empty()) {
        ref = "EditBox(\"Label=" + cLabel + "\").";
    } else if (std::string borrowed = GetIndexLabel(); !borrowed.empty()) {
        ref = "EditBox(\"Label=" + borrowed + "\").";
    } else {
        ref = "EditBox(\"ID=" + id + "\").";
    }
    // The field is tested rather than just filled when the bounds differ or any check flag is set;
    // once checked is true the || skips reading the remaining flags.
    bool checked = !sameBound(nMin, nMax);
    for (const Check& check : kChecks)
        checked = checked || this->*check.flag;
    if (!checked) {
        // A plain fill uses the series or variable name given by the partner, else the trimmed
        // cVarName; with neither it types the quoted default value.
        std::string value = oTestPartner ? oTestPartner->VariableOf(*this) : trimmed(cVarName);
        if (value.empty()) value = "\"" + literalText(GetDefault()) + "\"";
        return line(i + ref + "SetText " + value);
    }
    // bare drops the trailing dot so the If line can write ".Text" itself, as in
    // EditBox("ID=5").Text.
    std::string bare = ref.substr(0, ref.size() - 1);
    std::string text;
    // Each set flag, in kChecks order, types its test value and shows a message box when the field
    // does not hold that value afterwards; the If, MsgBox and End If lines are not indented.
    for (const Check& check : kChecks) {
        if (!(this->*check.flag)) continue;
        std::string value = rt::toCp1252(check.value);
        text += line(rt::toCp1252(check.comment));
        text += line(i + ref + "SetText \"" + literalText(value) + "\"");
        text += line("If " + bare + ".Text <> \"" + literalText(value) + "\" Then");
        text += line(" MsgBox \"" + literalText(rt::toCp1252(check.message)) + "\"");
        text += line("End If");
    }
    text += kCrLf;
    // The range check types the minimum and then the maximum with no comparison: nMin 1 and nMax
    // 99 give SetText "1" then SetText "99".
    if (!sameBound(nMin, nMax)) {
        text += line("'Comprobar rango");
        text += line(i + ref + "SetText \"" + literalText(boundText(nMin)) + "\"");
        text += line(i + ref + "SetText \"" + literalText(boundText(nMax)) + "\"");
    }
    return text;
}

// Script for every class except TGET, chosen by cxClassName. KitObject() is dereferenced without a
// check, so it must not be null when this runs; GenScript returns early when it is.
std::string TTPItem::controlScript(int nIndex) {
    kit::TWindow& window = *KitObject();
    std::string i = indent(nNivel);
    std::string id = std::to_string(kit::GetDlgCtrlID(oObject));
    std::string caption = scriptName(kit::GetWindowText(oObject));
    const std::string& cls = cxClassName;
    if (cls == "TMULTIGET") {
        std::string value = oTestPartner ? oTestPartner->VariableOf(*this) : trimmed(cVarName);
        if (value.empty()) value = "\"" + GetDefault() + "\"";
        return line(i + "EditBox(\"ID=" + id + "\").SetText " + value);
    }
    if (cls == "TRADIO") {
        // When lAnteriorEsRadio() is true, the line starts with a quote and is a comment in the
        // script.
        return line((oTestPartner->lAnteriorEsRadio() ? "'" : "") + i + "RadioButton(\"Caption=" + caption +
                    "\").Click");
    }
    if (cls == "TCHECKBOX") {
        if (caption.empty()) return line(i + "CheckBox(\"ID=" + id + "\").Click");
        return line(i + "CheckBox(\"Caption=" + caption + "\").Click");
    }
    if (cls == "TLISTBOX") {
        auto& list = static_cast<kit::TListBox&>(window);
        // Selects the first list item's text, or XXXXXXXX for an empty list; nIndex 2 turns the
        // label into "Label=Name Index=2".
        std::string first = list.aItems.empty() ? "XXXXXXXX" : std::string(rt::rtrim(list.aItems.front()));
        std::string index = nIndex > 1 ? " Index=" + std::to_string(nIndex) : "";
        return line(i + "ListBox(\"Label=" + cLabel + index + "\").Select \"" + literalText(first) + "\"");
    }
    if (cls == "TCOMBOBOX") {
        if (!cLabel.empty()) return line(i + "ComboBox(\"Label=" + cLabel + "\").SelectIndex 1");
        return line(i + "ComboBox(\"ID=" + id + "\").SelectIndex 1");
    }
    // The note in CP1252, then the GenScriptDlg line behind a quote, so the Attach line stays a
    // comment until the quote is removed.
    std::string otherWindow =
        line(rt::toCp1252(kOtherWindowComment)) + "'" + oTestPartner->GenScriptDlg(*this) + kCrLf;
    if (cls == "TBUTTON") {
        std::string text = line(i + "Button(\"Caption=" + title(window) + "\").Click") + kCrLf + kCrLf;
        // A button whose caption starts with &Aceptar gets no block for a following window.
        if (!title(window).starts_with("&Aceptar")) text += otherWindow;
        return text;
    }
    if (cls == "TBTNBMP") {
        std::string text;
        std::string tip = window.GetToolTip();
        // Bitmap buttons are written wholly as comments: the tooltip, if there is one, then an
        // attach by control ID and a click at 3, 3.
        if (!tip.empty()) text += line(i + "'Botón "_cp + tip);
        text += line(i + "'GUIObject(\"TypeName=GUIObject ID=" + id + "\").Attach");
        text += line(i + "'GUIObject.Click 3, 3");
        return text + kCrLf + kCrLf + otherWindow;
    }
    if (cls.starts_with("TWBROWSE")) return line(i + "GUIObject(\"ClassName=TWBROWSE\").Attach");
    if (cls == "TFOLDER") return line(i + "GUIObject(\"ClassName=TFOLDER\").Attach");
    if (cls == "TDIALOG") {
        // A dialog that is a page of a TFOLDER is reached through its tab. The index n gives the
        // 1-based tab number, and the prompt without & is the tab text, so "&Datos" selects
        // "Datos". A page with no prompt selects an empty text. Any other dialog attaches its own
        // window through GenScriptDlg.
        if (auto* folder = dynamic_cast<kit::TFolder*>(window.oWnd)) {
            for (std::size_t n = 0; n < folder->aDialogs.size(); ++n) {
                if (folder->aDialogs[n]->hWnd != oObject) continue;
                std::string prompt = n < folder->aPrompts.size() ? trimmed(folder->aPrompts[n]) : "";
                std::erase(prompt, '&');
                return std::string(kCrLf) + line("'Solapa " + std::to_string(n + 1) + " de la carpeta ") +
                       line("GUIObject(\"ClassName=TFOLDER\").Attach") +
                       line(i + "GUIObject.TextSelect \"" + literalText(prompt) + "\"") + kCrLf;
            }
        }
        return oTestPartner->GenScriptDlg(*this);
    }
    if (cls == "TMDICHILD") {
        // MDI children first attach the application window by the enclosing frame's title, which
        // is empty when no frame is found, and then the child by its own caption.
        kit::TMdiFrame* frame = frameOf(&window);
        std::string frameTitle = frame ? std::string(rt::rtrim(frame->cTitle())) : "";
        return line(i + "Window(\"Application=" + EXE() + " Caption='" + frameTitle + "'\").Attach") + kCrLf +
               line(i + "Window(\" Caption='" + title(window) + "'\", tpAttachChild).Attach") + kCrLf;
    }
    return "";
}

// Builds the script from aItems. Items with a name and more than one aSerie value are declared and
// filled as arrays, then each checked or loop item adds its text. seriesNames_ is filled only
// around the item loop, so VariableOf sees series names only during this call. lHayLupas is reset
// first because fieldScript sets it. With lFull, the text is wrapped in Sub Main and followed by
// the Busqueda sub.
std::string TTestPartner::GenScript(bool lFull) {
    LookupsKept kept(*this);
    lHayLupas = false;
    struct Series {
        std::string name;  // unique: the variable, then the variable and 2, 3, ...
        const TTPItem* item;
    };
    std::vector<Series> series;
    std::unordered_map<std::string, int> earlier;  // series so far of each variable
    for (const auto& item : aItems) {
        std::string name = trimmed(item->cVarName);
        // A variable shared by several series gets numbered names: the first keeps "x", and the
        // next ones become "x2" and "x3".
        if (name.empty() || item->aSerie.size() <= 1) continue;
        int count = earlier[name]++;
        series.push_back({count == 0 ? name : name + std::to_string(count + 1), item.get()});
    }
    std::string text;
    for (const Series& s : series)
        text += line("Dim a" + s.name + "(" + std::to_string(s.item->aSerie.size()) + ") As String");
    if (lFull) text += std::string(kCrLf) + line("Sub Main()") + kCrLf;
    for (const Series& s : series) {
        for (std::size_t p = 0; p < s.item->aSerie.size(); ++p)
            text += line("a" + s.name + "(" + std::to_string(p + 1) + ") = \"" +
                         literalText(rt::rtrim(s.item->aSerie[p])) + "\"");
        text += kCrLf;
    }
    for (const Series& s : series)
        text += line("Dim " + s.name + " As String");
    for (const Series& s : series)
        seriesNames_[s.item] = s.name;
    for (const auto& item : aItems) {
        if (!item->lChecked && !item->lBucle) continue;
        text += item->GenScript();
        // cLastType is updated after each item is written, so while an item's script is built it
        // holds the class of the item written before.
        cLastType = item->cxClassName;
    }
    seriesNames_.clear();
    if (lFull) text += std::string(kCrLf) + "End Sub" + BusquedaInc();
    return text;
}

// During GenScript, an item with a series gives its unique series name; any other item gives its
// trimmed cVarName.
std::string TTestPartner::VariableOf(const TTPItem& oItem) const {
    auto found = seriesNames_.find(&oItem);
    return found != seriesNames_.end() ? found->second : trimmed(oItem.cVarName);
}

// Picks the window to attach. For an item inside a TBAR it is the bar's owner. For fields and
// buttons it is the kit object of the item from TPGetParent. Otherwise it is the item's own
// object, and when none is found it is the window of oDlg. MDI children attach as a child by
// caption; others attach by window class and caption.
std::string TTestPartner::GenScriptDlg(const TTPItem& oItem) {
    kit::TWindow* target = oItem.KitObject();
    kit::TWindow* own = target;
    if (own != nullptr && own->oWnd != nullptr && own->oWnd->ClassName() == "TBAR") {
        target = own->oWnd->oWnd;
    } else if (oItem.cxClassName == "TGET" || oItem.cxClassName == "TBTNBMP" ||
               oItem.cxClassName == "TBUTTON") {
        std::shared_ptr<TTPItem> parent = TPGetParent(oItem);
        target = parent ? parent->KitObject() : nullptr;
    }
    if (target == nullptr) target = kit::WindowFromHandle(oDlg);
    if (target == nullptr) return "";
    std::string i = indent(oItem.nNivel);
    if (target->ClassName() == "TMDICHILD")
        return line(i + "Window(\"Application=" + EXE() + " Caption='" + title(*target) +
                    "'\", tpAttachChild).Attach") +
               kCrLf;
    return line(i + "Window(\"Application=" + EXE() + " ClassName='" + target->WinClassName() +
                "' Caption='" + title(*target) + "'\").Attach") +
           kCrLf;
}

// Maps a Win32 parent handle back to an item through Places().first, which holds handles and
// aItems indexes. When the parent's kit owner is a TFOLDER, the parent is a folder page, so two
// more steps go up through the folder to its parent. Any step that finds no item gives nullptr.
std::shared_ptr<TTPItem> TTestPartner::TPGetParent(const TTPItem& oItem) {
    const ItemPlaces& places = Places();
    auto itemOf = [&](kit::Handle hWnd) -> std::shared_ptr<TTPItem> {
        auto found = places.first.find(hWnd);
        return found == places.first.end() ? nullptr : aItems[found->second];
    };
    std::shared_ptr<TTPItem> parent = itemOf(kit::GetParent(oItem.oObject));
    if (parent != nullptr && parent->KitObject()->oWnd != nullptr &&
        parent->KitObject()->oWnd->ClassName() == "TFOLDER") {
        parent = itemOf(kit::GetParent(parent->oObject));
        if (parent != nullptr) parent = itemOf(kit::GetParent(parent->oObject));
    }
    return parent;
}

// Walks back from item nAt, 1-based and capped at aItems.size(), to the first item. It returns the
// text of the nearest STATIC item with cValtype "N" and a window. nCount counts the items passed
// before it, so a match at nAt gives 0. With no match it returns "" and sets nCount to nAt.
std::string TTestPartner::GetLastLabel(int nAt, int& nCount) const {
    nCount = 0;
    for (int n = std::min<int>(nAt, static_cast<int>(aItems.size())); n >= 1; --n, ++nCount) {
        const TTPItem& item = *aItems[n - 1];
        kit::TWindow* window = item.Window();
        if (item.cValtype == "N" && window != nullptr &&
            rt::upper(kit::GetClassName(item.oObject)) == "STATIC")
            return kit::GetWindowText(item.oObject);
    }
    nCount = nAt;
    return "";
}

// The Busqueda sub that lookup fields call: it attaches the incremental search dialog by window
// class and caption, then sends Intro to its first edit box, to radio button 102 when it is
// enabled, and to the browse.
std::string TTestPartner::BusquedaInc() {
    std::string exe = EXE();
    return std::string(kCrLf) + line("Sub Busqueda()") + kCrLf + line("'Entramos en la lupa") +
           line("Window(\"Application=" + exe +
                " ClassName='#32770' Caption='  Búsqueda incremental*'\").Attach"_cp) +
           kCrLf + line("EditBox(\"Index=1\").Attach") + line(" EditBox.Type \"{Intro}\"") + kCrLf +
           line("RadioButton(\"ID=102\").Attach") + line("if RadioButton(\"ID=102\").Enabled then ") +
           line(" RadioButton.Type \"{Intro}\"") + kCrLf + line("End if") +
           line("GUIObject(\"ClassName=TWBROWSE Caption=''\").Attach") + line(" GUIObject.Type \"{Intro}\"") +
           kCrLf + line("End Sub") + kCrLf;
}

}  // namespace kx::testscript
