/*
 * Resolves a replay script's window and control references. ReadReference turns text such as
 * "Caption=Aceptar Id=1" into keyed values. FindWindow picks one top-level or child window by
 * application, class name and caption. FindControl picks one control inside that window by kind,
 * label, id, caption, class name and index. Both searches collect every candidate and end in
 * onlyOne, so zero or several matches throw ReplayError carrying the script's line.
 */
#include "tests/support/testtool/references.h"

#include <algorithm>

#include "platform/kit/window_functions.h"
#include "tests/support/testtool/script.h"

namespace kxtest::testtool {
namespace {

using kx::kit::TWindow;

// Only blanks are trimmed, and only at the end.
std::string rtrim(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string text(const TWindow& window) {
    return rtrim(kx::kit::GetWindowText(window.hWnd));
}

// A caption as the script gives it: exact, or with a trailing "*" the start of the text.
bool captionMatches(const std::string& cWanted, const std::string& cText) {
    // "Guardar*" matches "Guardar como"; an exact wanted caption loses its trailing blanks, as
    // window texts do through text().
    if (cWanted.ends_with('*')) return cText.starts_with(cWanted.substr(0, cWanted.size() - 1));
    return rtrim(cWanted) == cText;
}

// The windows inside oWindow, depth first in window order.
void descendants(const TWindow& oWindow, std::vector<TWindow*>& out) {
    // Parents come before their children, which is the order a label search walks.
    for (const auto& child : oWindow.Children()) {
        out.push_back(child.get());
        descendants(*child, out);
    }
}

bool ofKind(const std::string& cKind, const TWindow& window) {
    const std::string cls = window.ClassName();
    if (cKind == "EDITBOX") return cls == "TGET" || cls == "TMULTIGET";
    if (cKind == "RADIOBUTTON") return cls == "TRADIO";
    if (cKind == "CHECKBOX") return cls == "TCHECKBOX";
    if (cKind == "LISTBOX") return cls == "TLISTBOX";
    if (cKind == "COMBOBOX") return cls == "TCOMBOBOX";
    if (cKind == "BUTTON") return cls == "TBUTTON";
    // GUIOBJECT accepts every window, and an unknown kind accepts none.
    return cKind == "GUIOBJECT";
}

bool isLabel(const TWindow& window) {
    return Upper(kx::kit::GetClassName(window.hWnd)) == "STATIC";
}

std::string valueOf(const Reference& reference, const std::string& cKey) {
    auto found = reference.find(cKey);
    return found == reference.end() ? "" : found->second;
}

TWindow& onlyOne(const std::vector<TWindow*>& found, const std::string& cWhat, int nLine) {
    if (found.empty()) throw ReplayError(nLine, "no " + cWhat);
    if (found.size() > 1) throw ReplayError(nLine, "more than one " + cWhat);
    return *found.front();
}

std::string describe(const std::string& cKind, const Reference& reference) {
    std::string out = cKind;
    for (const auto& [key, value] : reference)
        out += " " + key + "=" + value;
    return out;
}

// Where the next " Key=" starts after `from`; an unquoted value (a button's caption) may hold blanks.
std::size_t nextKey(const std::string& cText, std::size_t from) {
    // Keys are searched in Upper(cText) against the upper-case key names, and the nearest one ends
    // the value.
    const std::string upper = Upper(cText);
    std::size_t end = cText.size();
    for (const char* key : {"APPLICATION", "CLASSNAME", "CAPTION", "ID", "LABEL", "INDEX", "TYPENAME"}) {
        std::size_t at = upper.find(" " + std::string(key) + "=", from);
        if (at != std::string::npos) end = std::min(end, at);
    }
    return end;
}

}  // namespace

Reference ReadReference(const std::string& cText) {
    Reference reference;
    std::size_t at = 0;
    // Stray blanks between pairs are skipped, and text after the last "=" is dropped.
    while (at < cText.size()) {
        if (cText[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t equals = cText.find('=', at);
        if (equals == std::string::npos) break;
        std::string key = Upper(cText.substr(at, equals - at));
        at = equals + 1;
        std::string value;
        // A quoted value runs to the next quote, blanks and "=" included; with no closing quote it
        // takes the rest of the text.
        if (at < cText.size() && cText[at] == '\'') {
            std::size_t close = cText.find('\'', at + 1);
            value = cText.substr(at + 1, close == std::string::npos ? close : close - at - 1);
            at = close == std::string::npos ? cText.size() : close + 1;
        } else {
            // Unquoted, "Caption=Aceptar Id=1" gives CAPTION "Aceptar", ending at " Id=", and then
            // ID "1".
            std::size_t end = nextKey(cText, at);
            value = rtrim(cText.substr(at, end - at));
            at = end;
        }
        // A repeated key keeps its last value.
        reference[key] = value;
    }
    return reference;
}

TWindow& FindWindow(const Reference& reference, const std::string& cExe, TWindow* oParent, bool lChild,
                    int nLine) {
    std::vector<TWindow*> candidates;
    if (lChild) {
        if (oParent == nullptr) throw ReplayError(nLine, "a child window without its window attached");
        descendants(*oParent, candidates);
    } else {
        // APPLICATION, when given, is compared through Upper with this program's executable, and a
        // mismatch throws before anything is searched.
        if (reference.contains("APPLICATION") && Upper(valueOf(reference, "APPLICATION")) != Upper(cExe))
            throw ReplayError(nLine, "no window of " + valueOf(reference, "APPLICATION"));
        candidates = kx::kit::CreatedTopLevelWindows();
    }
    std::vector<TWindow*> found;
    for (TWindow* window : candidates) {
        // Hidden children are skipped, while hidden top-level windows stay candidates.
        if (!window->IsVisible() && lChild) continue;
        if (reference.contains("CLASSNAME") && window->WinClassName() != valueOf(reference, "CLASSNAME"))
            continue;
        if (reference.contains("CAPTION") && !captionMatches(valueOf(reference, "CAPTION"), text(*window)))
            continue;
        found.push_back(window);
    }
    return onlyOne(found, "window " + describe("Window", reference), nLine);
}

TWindow& FindControl(const std::string& cKind, const Reference& reference, TWindow& oWindow, int nLine) {
    std::vector<TWindow*> all;
    descendants(oWindow, all);
    const std::string cWhat = "control " + describe(cKind, reference);
    // INDEX defaults to 1; std::atoi yields 0 for text that is not a number, and 0 then matches
    // nothing.
    const int nIndex = reference.contains("INDEX") ? std::atoi(valueOf(reference, "INDEX").c_str()) : 1;
    std::vector<TWindow*> found;
    // An empty label (a list box's, which has none) names the control by its place alone.
    if (!valueOf(reference, "LABEL").empty()) {
        std::vector<TWindow*> labels;
        for (TWindow* window : all)
            if (isLabel(*window) && text(*window) == valueOf(reference, "LABEL")) labels.push_back(window);
        // The label must be unique among STATIC windows.
        TWindow& label = onlyOne(labels, "label " + valueOf(reference, "LABEL"), nLine);
        int seen = 0;
        bool passed = false;
        for (TWindow* window : all) {
            if (window == &label) passed = true;
            // Counting starts at the label in depth-first order: with INDEX=2 and kind EDITBOX,
            // the second TGET or TMULTIGET at or after the label is taken, and with GUIOBJECT the
            // label itself counts as the first; ID, CAPTION and CLASSNAME are not checked here.
            if (passed && ofKind(cKind, *window) && ++seen == nIndex) found.push_back(window);
        }
        return onlyOne(found, cWhat, nLine);
    }
    int seen = 0;
    for (TWindow* window : all) {
        if (!ofKind(cKind, *window)) continue;
        if (reference.contains("ID") && window->nId != std::atoi(valueOf(reference, "ID").c_str())) continue;
        if (reference.contains("CAPTION") && !captionMatches(valueOf(reference, "CAPTION"), text(*window)))
            continue;
        // CLASSNAME matches either the window class, compared through Upper on both sides, or the
        // kit class name against the value passed through Upper.
        if (reference.contains("CLASSNAME") &&
            Upper(window->WinClassName()) != Upper(valueOf(reference, "CLASSNAME")) &&
            window->ClassName() != Upper(valueOf(reference, "CLASSNAME")))
            continue;
        // Without INDEX every match is kept, so the other filters must single out one control.
        if (reference.contains("INDEX") && ++seen != nIndex) continue;
        found.push_back(window);
    }
    return onlyOne(found, cWhat, nLine);
}

}  // namespace kxtest::testtool
