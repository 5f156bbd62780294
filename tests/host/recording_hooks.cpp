/*
 * Provides a test double for the host hooks. Each override first passes its name and its
 * arguments, converted to runtime Values, to record, which appends a Call to `calls`. It then
 * answers. Hooks that return a value look their name up in `answers` through answer and, on a hit,
 * return the stored Value or its string(), asInteger() or asLogical() form. On a miss they fall
 * back to the base Hooks default, an empty Value, zero, empty text, the passed-in font, false or
 * null, depending on the hook. PRODUCT records and looks up under "__PRODUCT" and ShowTeclado
 * under "SHOWTECLADO", so tests must use those names.
 */
#include "tests/host/recording_hooks.h"

#include "platform/kit/window.h"

namespace kxtest {

using kx::rt::Value;

namespace {

// These wrappers turn hook arguments into Values, so every Call stores one uniform argument list
// that tests can compare.
Value text(const std::string& cText) {
    return Value::string(cText);
}

Value number(std::int64_t n) {
    return Value::integer(n);
}

Value logical(bool l) {
    return Value::logical(l);
}

// A window is recorded by its hWnd number, and a null window is recorded as a default-constructed
// Value rather than as a handle.
Value window(kx::kit::TWindow* w) {
    return w ? Value::integer(w->hWnd) : Value();
}

}  // namespace

// Copies only the names, in call order, and keeps duplicates: a hook called twice appears twice.
std::vector<std::string> RecordingHooks::Names() const {
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.cName);
    return names;
}

// Both arguments are taken by value and moved into the new Call; hooks without parameters get the
// empty default list.
void RecordingHooks::record(std::string cName, std::vector<Value> aArgs) {
    calls.push_back({std::move(cName), std::move(aArgs)});
}

// Returns a pointer into `answers`, or null when no answer is set. Callers look up twice, once to
// test and once to read, and both lookups hit the same entry.
const Value* RecordingHooks::answer(const std::string& cName) const {
    auto found = answers.find(cName);
    return found == answers.end() ? nullptr : &found->second;
}

// The lookup key is "__PRODUCT", not "PRODUCT"; an answer is read through string(), and without
// one the base default is used.
std::string RecordingHooks::PRODUCT() {
    record("__PRODUCT");
    return answer("__PRODUCT") ? answer("__PRODUCT")->string() : Hooks::PRODUCT();
}

std::string RecordingHooks::APPMAINEXENAME() {
    record("APPMAINEXENAME");
    return answer("APPMAINEXENAME") ? answer("APPMAINEXENAME")->string() : Hooks::APPMAINEXENAME();
}

// The stored answer is returned as a whole Value, unconverted; without one the base default is
// returned.
Value RecordingHooks::AINDEXCHAIN() {
    record("AINDEXCHAIN");
    return answer("AINDEXCHAIN") ? *answer("AINDEXCHAIN") : Hooks::AINDEXCHAIN();
}

Value RecordingHooks::KX_ACONFIG() {
    record("KX_ACONFIG");
    return answer("KX_ACONFIG") ? *answer("KX_ACONFIG") : Hooks::KX_ACONFIG();
}

Value RecordingHooks::WL_AWLIST() {
    record("WL_AWLIST");
    return answer("WL_AWLIST") ? *answer("WL_AWLIST") : Hooks::WL_AWLIST();
}

// Only records the call; both flags are stored as logicals in parameter order.
void RecordingHooks::LSWLOGO(bool lShow, bool lRefresh) {
    record("LSWLOGO", {logical(lShow), logical(lRefresh)});
}

// Returns whatever the test put in mainWindow, which is null until set.
kx::kit::TWindow* RecordingHooks::OWND() {
    record("OWND");
    return mainWindow;
}

void RecordingHooks::SETUSER(const std::string& cCode) {
    record("SETUSER", {text(cCode)});
}

// Recorded under the upper-case name "SHOWTECLADO"; each window is stored as its handle or an
// empty Value.
void RecordingHooks::ShowTeclado(kx::kit::TWindow* oControl, kx::kit::TWindow* oDlg) {
    record("SHOWTECLADO", {window(oControl), window(oDlg)});
}

void RecordingHooks::KX_USERCONFIG(const std::string& cAlias) {
    record("KX_USERCONFIG", {text(cAlias)});
}

// Records six button fields in this fixed order: bitmap, tooltip, group flag, bar handle, caption,
// action. It always returns null, so no bar window exists for the caller.
kx::kit::TWindow* RecordingHooks::NEWBAR2010(const kx::host::BarButton& oButton) {
    record("NEWBAR2010", {text(oButton.cBitmap), text(oButton.cToolTip), logical(oButton.lGroup),
                          window(oButton.oBar), text(oButton.cCaption), text(oButton.cAction)});
    return nullptr;
}

void RecordingHooks::ACTIVATECOLOR(std::int64_t nColor) {
    record("ACTIVATECOLOR", {number(nColor)});
}

// Unlike AINDEXCHAIN, there is no base fallback here: without an answer this returns an empty
// Value.
Value RecordingHooks::OCOLOR() {
    record("OCOLOR");
    return answer("OCOLOR") ? *answer("OCOLOR") : Value();
}

// Always null, as is OSPLIT below, whatever is in `answers`.
kx::kit::TWindow* RecordingHooks::OPANELLEFT() {
    record("OPANELLEFT");
    return nullptr;
}

kx::kit::TWindow* RecordingHooks::OSPLIT() {
    record("OSPLIT");
    return nullptr;
}

// False unless an answer is set and is logically true; the && short-circuit keeps a missing answer
// from being dereferenced.
bool RecordingHooks::LLOOK07() {
    record("LLOOK07");
    return answer("LLOOK07") && answer("LLOOK07")->asLogical();
}

bool RecordingHooks::LLOOK10() {
    record("LLOOK10");
    return answer("LLOOK10") && answer("LLOOK10")->asLogical();
}

void RecordingHooks::DICTREINDEX(const std::string& cFolder, bool lFlag) {
    record("DICTREINDEX", {text(cFolder), logical(lFlag)});
}

void RecordingHooks::NTXIMPRDBF() {
    record("NTXIMPRDBF");
}

// The TI_ conversion hooks record their inputs unchanged and always delegate to the base;
// `answers` is never consulted for them.
bool RecordingHooks::TI_LVALTOL(const Value& x) {
    record("TI_LVALTOL", {x});
    return Hooks::TI_LVALTOL(x);
}

Value RecordingHooks::TI_NVALTON(const Value& x) {
    record("TI_NVALTON", {x});
    return Hooks::TI_NVALTON(x);
}

bool RecordingHooks::TI_COMPARE(const Value& x, const Value& y) {
    record("TI_COMPARE", {x, y});
    return Hooks::TI_COMPARE(x, y);
}

void RecordingHooks::TI_LGRAFICOFROMDICT(bool lClosing, kx::kit::TWindow* oDlg) {
    record("TI_LGRAFICOFROMDICT", {logical(lClosing), window(oDlg)});
}

// Without an answer the caller's nFont comes back, so passing 2 returns 2 and the choice is
// unchanged.
std::int64_t RecordingHooks::TI_SELECFONT(const std::string& cAlias, std::int64_t nFont,
                                          const std::string& cSample, bool lChoose) {
    record("TI_SELECFONT", {text(cAlias), number(nFont), text(cSample), logical(lChoose)});
    return answer("TI_SELECFONT") ? answer("TI_SELECFONT")->asInteger() : nFont;
}

void RecordingHooks::TI_SHOWCOLORS(const std::string& cAlias, const Value& aFonts, const Value& aSamples) {
    record("TI_SHOWCOLORS", {text(cAlias), aFonts, aSamples});
}

Value RecordingHooks::INFORMES(const std::string& cName, std::int64_t nView) {
    record("INFORMES", {text(cName), number(nView)});
    return answer("INFORMES") ? *answer("INFORMES") : Value();
}

Value RecordingHooks::CCODEMPRESA() {
    record("CCODEMPRESA");
    return answer("CCODEMPRESA") ? *answer("CCODEMPRESA") : Value();
}

// Handle, geometry and style are all recorded as integers. An answer is narrowed to 32 bits by the
// cast; with no answer the result is 0.
std::uint32_t RecordingHooks::INCRUSTA_WEB(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop,
                                           int nWidth, int nHeight, std::uint32_t nStyle) {
    record("INCRUSTA_WEB", {number(hOwner), text(cUrl), number(nLeft), number(nTop), number(nWidth),
                            number(nHeight), number(nStyle)});
    return answer("INCRUSTA_WEB") ? static_cast<std::uint32_t>(answer("INCRUSTA_WEB")->asInteger()) : 0;
}

// Returns empty text when no answer is set.
std::string RecordingHooks::CEXTRACTFILETMP(int nResource, const std::string& cExtension) {
    record("CEXTRACTFILETMP", {number(nResource), text(cExtension)});
    return answer("CEXTRACTFILETMP") ? answer("CEXTRACTFILETMP")->string() : "";
}

kx::kit::TWindow* RecordingHooks::TSEPSAY(kx::kit::TWindow* oWnd, int nTop, int nLeft, int nWidth) {
    record("TSEPSAY", {window(oWnd), number(nTop), number(nLeft), number(nWidth)});
    return nullptr;
}

// The canvas is ignored. The rectangle is recorded as top, left, bottom, right, followed by the
// colour as an integer.
void RecordingHooks::FILLSOLIDRECT(kx::kit::Canvas&, const kx::kit::Rect& rect, kx::kit::Colour nColour) {
    record("FILLSOLIDRECT", {number(rect.top), number(rect.left), number(rect.bottom), number(rect.right),
                             number(static_cast<std::int64_t>(nColour))});
}

}  // namespace kxtest
