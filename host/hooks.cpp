/*
 * Supplies the default Hooks object and the state its defaults read: the installed pointer, the
 * main window and the user code. hooks() dereferences installed, which starts at the file's own
 * defaults and returns to them when SetHooks is given nullptr. Most defaults do nothing, or return
 * an empty Value, nullptr, false or 0. Others hand the work to the shell controls' Embed and Bind
 * functions, to SELECTFONT through the registry, or to Compare. CEXTRACTFILETMP writes a loaded
 * resource to a fresh file in the private state folder.
 */
#include "host/hooks.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "host/shell_controls.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/resources.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/numbers.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::host {
namespace {

// The object in force while no host installs one, and again whenever SetHooks receives nullptr.
Hooks defaults;
Hooks* installed = &defaults;
kit::TWindow* mainWindow = nullptr;
std::string userCode;

// Numbers compare by their text form, strings trimmed and in capitals, and anything else as "".
// For example, " abc " and "ABC" both become "ABC".
std::string comparable(const rt::Value& x) {
    if (x.isNumber()) return rt::numberText(x);
    return x.isString() ? rt::upper(rt::alltrim(x.text())) : std::string();
}

// Strings are converted by value, so "12" gives 12; every other type counts as 0.
double numeric(const rt::Value& x) {
    if (x.isNumber()) return x.asDouble();
    return x.isString() ? rt::val(x.text()).asDouble() : 0;
}

// A new file of its own in the private folder, named after the resource; its path, empty when none.
std::filesystem::path newPrivateFile(int nResource, const std::string& cExtension, const std::string& bytes) {
    // With no private folder there is nowhere to write, so the caller gets an empty path.
    auto folder = os::privateStateFolder("tmp");
    if (!folder) return {};
    std::random_device random;
    // Up to 100 random names are tried. O_EXCL makes open fail on a name that already exists, so
    // an existing file is never reused; any failed open just moves on to the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path = *folder / (std::to_string(nResource) + "-" +
                                                std::to_string(random() % 1000000) + "." + cExtension);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        // A short write counts as failure; the partial file is removed and no further name is
        // tried.
        bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        if (written) return path;
        ::unlink(path.c_str());
        return {};
    }
    return {};
}

}  // namespace

// Gives the same label for every hook, whatever the name.
std::string Hooks::Answerer(std::string_view) const {
    return "predeterminado";
}

std::string Hooks::PRODUCT() {
    return "TABRIX";
}

std::string Hooks::APPMAINEXENAME() {
    return "TABRIXWN.EXE";
}

rt::Value Hooks::AINDEXCHAIN() {
    return {};
}

rt::Value Hooks::KX_ACONFIG() {
    return {};
}

rt::Value Hooks::WL_AWLIST() {
    return rt::Value::newArray();
}

void Hooks::LSWLOGO(bool, bool) {}

kit::TWindow* Hooks::OWND() {
    return mainWindow;
}

void Hooks::SETUSER(const std::string& cCode) {
    userCode = cCode;
}

void Hooks::ShowTeclado(kit::TWindow*, kit::TWindow*) {}

void Hooks::KX_USERCONFIG(const std::string&) {}

kit::TWindow* Hooks::NEWBAR2010(const BarButton& oButton) {
    // Only a TBar can take the button; any other window, or none, gives nullptr.
    auto* bar = dynamic_cast<kit::TBar*>(oButton.oBar);
    if (!bar) return nullptr;
    auto button = std::make_shared<kit::TBtnBmp>();
    button->NewBar(*bar, {.cResName1 = oButton.cBitmap,
                          .bAction = oButton.bAction,
                          .cAction = oButton.cAction,
                          .bWhen = oButton.bWhen,
                          .cToolTip = oButton.cToolTip,
                          .cPrompt = oButton.cCaption,
                          .lGroup = oButton.lGroup});
    return button.get();
}

void Hooks::ACTIVATECOLOR(std::int64_t) {}

rt::Value Hooks::OCOLOR() {
    return {};
}

kit::TWindow* Hooks::OPANELLEFT() {
    return nullptr;
}

kit::TWindow* Hooks::OSPLIT() {
    return nullptr;
}

bool Hooks::LLOOK07() {
    return false;
}

bool Hooks::LLOOK10() {
    return false;
}

void Hooks::DICTREINDEX(const std::string&, bool) {}

void Hooks::NTXIMPRDBF() {}

bool Hooks::TI_LVALTOL(const rt::Value& x) {
    return x.isLogical() && x.asLogical();
}

rt::Value Hooks::TI_NVALTON(const rt::Value& x) {
    return x.isNumber() ? x : rt::Value::integer(0);
}

bool Hooks::TI_COMPARE(const rt::Value& x, const rt::Value& y) {
    return Compare(x, y);
}

void Hooks::TI_LGRAFICOFROMDICT(bool, kit::TWindow*) {}

std::int64_t Hooks::TI_SELECFONT(const std::string&, std::int64_t nFont, const std::string&, bool lChoose) {
    // Falls back to nFont when SELECTFONT is not registered or answers something other than a
    // number.
    if (!rt::findFunction("SELECTFONT")) return nFont;
    rt::Value chosen =
        rt::callFunction("SELECTFONT", {rt::Value::integer(nFont), rt::Value(), rt::Value::logical(lChoose)});
    return chosen.isNumber() ? chosen.asInteger() : nFont;
}

void Hooks::TI_SHOWCOLORS(const std::string&, const rt::Value& aFonts, const rt::Value&) {
    if (!rt::findFunction("SELECTFONT") || !aFonts.isArray()) return;
    // The index starts at 1 to match the array's at(); each element is passed alone, and
    // SELECTFONT's answers are discarded.
    for (std::size_t i = 1; i <= aFonts.array().size(); ++i)
        rt::callFunction("SELECTFONT", {aFonts.array().at(i)});
}

rt::Value Hooks::INFORMES(const std::string&, std::int64_t) {
    return {};
}

rt::Value Hooks::CCODEMPRESA() {
    return {};
}

std::uint32_t Hooks::INCRUSTA_WEB(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop,
                                  int nWidth, int nHeight, std::uint32_t nStyle) {
    return EmbedBrowser(hOwner, cUrl, nLeft, nTop, nWidth, nHeight, nStyle);
}

kit::TWindow* Hooks::TACTIVEX(int nId, kit::TWindow* oDlg, const std::string&) {
    return BindBrowser(nId, oDlg);
}

kit::TWindow* Hooks::TSAYTRANSPEX(int nId, kit::TWindow* oDlg, const std::string& cText,
                                  std::shared_ptr<kit::TFont> oFont, kit::Colour nClrText) {
    return BindTransparentSay(nId, oDlg, cText, std::move(oFont), nClrText);
}

kit::TWindow* Hooks::THLINE(int nId, kit::TWindow* oDlg, kit::Colour nColour) {
    return BindRule(nId, oDlg, nColour);
}

std::int64_t Hooks::NPRODUCTO() {
    return 0;
}

std::string Hooks::CEXTRACTFILETMP(int nResource, const std::string& cExtension) {
    auto bytes = kit::LoadResourceData(nResource);
    // A missing resource and a failed write both end as "".
    if (!bytes) return "";
    std::filesystem::path file = newPrivateFile(nResource, cExtension, *bytes);
    return file.empty() ? "" : os::windowsPathFromLinux(file);
}

kit::TWindow* Hooks::TSEPSAY(kit::TWindow*, int, int, int) {
    return nullptr;
}

void Hooks::FILLSOLIDRECT(kit::Canvas&, const kit::Rect&, kit::Colour) {}

Hooks& hooks() {
    return *installed;
}

void SetHooks(Hooks* replacement) {
    // nullptr puts the defaults back, so installed is never null.
    installed = replacement ? replacement : &defaults;
}

void SetMainWindow(kit::TWindow* oWnd) {
    mainWindow = oWnd;
}

const std::string& UserCode() {
    return userCode;
}

// A text x is compared with y only when y is a number or text; otherwise with nothing, which is
// "". So a blank string against a logical compares equal.
bool Compare(const rt::Value& x, const rt::Value& y) {
    if (x.isString()) return comparable(x) == comparable(y.isNumber() || y.isString() ? y : rt::Value());
    // A number x against text y uses y's value: 5 and "5" are equal, and any non-number, non-text
    // y counts as 0.
    if (x.isNumber()) return x.asDouble() == numeric(y);
    return rt::exactlyEqual(x, y).asLogical();
}

}  // namespace kx::host
