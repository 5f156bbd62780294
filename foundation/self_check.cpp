/*
 * Gathers a system self-check and shows it in a resource dialog. AUTOCHECK first asks the
 * menu-access hooks whether the user may use it. It then builds thirteen text values, one line per
 * drive and the environment list, and hands all three to showDialog. The dialog's labels show the
 * values and two combo boxes list the drives and the environment. Its buttons close it, print
 * through IMPRIMIRCONF, start a configured system editor or ask for help. Hooks reached through
 * callIfRegistered fall back to their defaults when nothing is registered.
 */
#include "foundation/self_check.h"

#include <array>
#include <cmath>

#include "foundation/dialog_font.h"
#include "foundation/installation_settings.h"
#include "foundation/late_calls.h"
#include "foundation/self_check_report.h"
#include "foundation/system_helpers.h"
#include "platform/kit/backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/os/process.h"
#include "platform/os/system_probe.h"
#include "platform/rt/picture.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kDialog = 20007;
constexpr int kHelpId = 999000002;
constexpr kit::Colour kNavy = 8388608;
// The window kit's free-space figure.
constexpr std::int64_t kFreeSpace = 1048576;
// 256 and 112 are the Windows key-down message and the F1 key code, so button 540 acts as if F1
// were pressed.
constexpr unsigned kKeyDown = 256;
constexpr unsigned kF1 = 112;

std::string pictured(std::uint64_t n, std::string_view picture) {
    return std::string(rt::alltrim(rt::transform(Value::integer(std::int64_t(n)), picture)));
}

// Whole kilobytes, rounded down: kiloBytes(1048576) is 1048576 / 1024 = 1024 before the picture is
// applied.
std::string kiloBytes(std::int64_t bytes) {
    return pictured(std::uint64_t(bytes / 1024), "@E 999,999") + " kBytes";
}

// f is the WINDOWSFLAGS value. With bit 1 clear the mode is real; with it set, bit 32 picks the
// 386 extended label over the standard one.
std::string modeOf(std::int64_t f) {
    if (!(f & 1)) return "Real";
    return f & 32 ? "Protegido, Extendido 386" : "Protegido, Estándar"_cp;
}

// CPUTYPE codes 1 to 5 index the first five names, and any other code gives "Desconocido". When
// flag 8 is set and the code is below 5, flag 1024 appends DX, else SX: code 3 with flags 8|1024
// gives "80386DX".
std::string processorOf(std::int64_t f) {
    static const std::array<const char*, 6> names = {"8086",  "80286",   "80386",
                                                     "80486", "Pentium", "Desconocido"};
    const std::int64_t n = CPUTYPE();
    std::string name = names[n >= 1 && n <= 5 ? n - 1 : 5];
    if ((f & 8) && n < 5) name += f & 1024 ? "DX" : "SX";
    return name;
}

std::string coloursOf(const os::ScreenFacts& screen) {
    // One colour plane: the colours come from the bits per pixel.
    const int bits = std::max(0, std::min(screen.bitsPerPixel, 62));
    // The bits are clamped to 0..62 so the shift stays inside 64 bits: 16 bits gives 1 << 16 =
    // 65536 colours.
    return pictured(std::uint64_t{1} << bits, "@E 99,999,999");
}

std::string sysEditProgram() {
    return installationSetting("Programas", "SysEdit", [] { return std::string(); });
}

// An empty SysEdit setting makes this do nothing. The wait cursor is set before runProgram is
// called and cleared with nullptr afterwards.
void startSysEdit() {
    const std::string program = sysEditProgram();
    if (program.empty()) return;
    static const std::shared_ptr<kit::TCursor> hourglass = kit::TCursor::Shape(kit::CursorShape::Wait);
    kit::CurrentBackend().SetCursor(hourglass.get());
    os::runProgram({.program = program});
    kit::CurrentBackend().SetCursor(nullptr);
}

// When OWND returns a number, that handle's window owns the dialog; otherwise the dialog has no
// owner.
kit::TWindow* mainWindow() {
    const Value handle = callIfRegistered("OWND", {});
    return handle.isNumber() ? kit::WindowFromHandle(static_cast<kit::Handle>(handle.asInteger())) : nullptr;
}

std::optional<kit::Colour> entryColour(const char* cAccessor) {
    const Value colour = callIfRegistered(cAccessor, {});
    return colour.isNumber() ? std::optional<kit::Colour>(kit::Colour(colour.asInteger())) : std::nullopt;
}

// Both hooks are asked about "Autoch". When unregistered, LCHKMENU answers true and CACCESOMENU
// answers "2". A false check or an access level of "0" denies.
bool allowed() {
    if (!callIfRegistered("LCHKMENU", {Value::string("Autoch")}, Value::logical(true)).asLogical())
        return false;
    return callIfRegistered("CACCESOMENU", {Value::string("Autoch")}, Value::string("2")).string() != "0";
}

void showDialog(const std::vector<std::string>& aValues, const std::vector<std::string>& aDrives,
                const std::vector<std::string>& aEnv) {
    auto font = kit::TFont::New(CFONTNAME(), NFONTVSIZE(), NFONTHSIZE());
    auto dialog =
        kit::TDialog::New(0, 0, 0, 0, "", kit::ResourceName(kDialog), 0, false, std::nullopt, std::nullopt,
                          std::nullopt, nullptr, mainWindow(), false, nullptr, font, kHelpId);
    // The thirteen label IDs take aValues in order, so aValues needs at least thirteen entries.
    const std::array<int, 13> labels = {101, 102, 103, 104, 111, 112, 113, 114, 121, 122, 123, 124, 125};
    for (std::size_t i = 0; i < labels.size(); ++i)
        std::make_shared<kit::TSay>()->ReDefine(labels[i], kit::Text(aValues[i]), dialog.get(), "", kNavy);
    // Each combo box starts on its list's first entry, or on an empty text when the list is empty.
    Value cDrive = Value::string(aDrives.empty() ? "" : aDrives.front());
    Value cEnv = Value::string(aEnv.empty() ? "" : aEnv.front());
    auto drives = std::make_shared<kit::TComboBox>();
    drives->ReDefine(201, kit::SetGetBlock(cDrive), aDrives, dialog.get());
    auto environment = std::make_shared<kit::TComboBox>();
    environment->ReDefine(202, kit::SetGetBlock(cEnv), aEnv, dialog.get());
    const std::optional<kit::Colour> fore = entryColour("NCLRENA1"), back = entryColour("NCLRENA2");
    // The colours are applied only when both accessors return numbers.
    if (fore && back) {
        drives->SetColor(*fore, *back);
        environment->SetColor(*fore, *back);
    }
    kit::TDialog* self = dialog.get();
    std::make_shared<kit::TButton>()->ReDefine(
        520, [self] { self->End(); }, self);
    // Button 505 prints the same three lists, which the lambda captures by reference from
    // showDialog's parameters.
    std::make_shared<kit::TButton>()->ReDefine(
        505, [&, self] { IMPRIMIRCONF(aEnv, aDrives, aValues, self); }, self);
    auto sysEdit = std::make_shared<kit::TButton>();
    sysEdit->ReDefine(301, startSysEdit, self);
    std::make_shared<kit::TButton>()->ReDefine(
        540, [self] { self->SendMsg(kKeyDown, kF1); }, self);
    // As the dialog initialises, the SysEdit button is disabled when no program is configured,
    // matching startSysEdit's early return.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          if (sysEditProgram().empty()) sysEdit->Disable();
                      }});
}

}  // namespace

std::vector<std::string> selfCheckValues() {
    // Platform id 2 marks Windows NT. There, the Windows and DOS slots both read "Windows NT"
    // instead of the version texts, and negative screen sizes print as 0.
    const bool nt = os::systemProbe().windowsVersion().platformId == 2;
    const VersionTexts versions = versionTexts();
    const std::int64_t f = WINDOWSFLAGS();
    const os::ScreenFacts screen = os::systemProbe().screen();
    return {nt ? "Windows NT" : versions.cWindows,
            modeOf(f),
            DIRWINDOWS(),
            nt ? "Windows NT" : versions.cDos,
            processorOf(f),
            f & 1024 ? "Instalado" : "No instalado",
            pictured(std::uint64_t(std::max(0, screen.width)), "@E 9,999") + "x" +
                pictured(std::uint64_t(std::max(0, screen.height)), "@E 9,999"),
            coloursOf(screen),
            std::to_string(GETFREERES(2)) + "%",
            std::to_string(GETFREERES(1)) + "%",
            kiloBytes(kFreeSpace),
            kiloBytes(GETFREEBLOCK()),
            std::to_string(GETNTAREAS())};
}

std::vector<std::string> selfCheckDrives() {
    std::vector<std::string> lines;
    // Drives 0 to 25 map to the letters A to Z, and a type of 0 skips the drive.
    for (std::int64_t nDrive = 0; nDrive <= 25; ++nDrive) {
        std::int64_t type = TIPODISCO(nDrive);
        if (type == 0) continue;
        std::string line = std::string(1, char('A' + nDrive)) + ": ";
        // Type 2 (removable) drives, and type 4 drives found to be CD-ROMs and retagged 5, get no
        // space figures. Every other nonzero type gets its free and total kBytes from BYTESDISCO.
        if (type == 2) {
            line += "Disco extraible. " + TIPODISKETTE(nDrive);
        } else if (type == 3) {
            line += "Disco fijo, ";
        } else if (type == 4) {
            if (LIS32BIT() && LISCDROM(line)) {
                line += "Unidad de Cd-Rom ";
                type = 5;
            } else {
                line += "Disco fijo de red, ";
            }
        }
        if (type != 2 && type != 5) {
            const std::vector<std::uint64_t> bytes = BYTESDISCO(nDrive);
            line += "Libre: " + pictured(bytes[0] / 1024, "@E 99,999,999") + " kBytes, " +
                    "Total: " + pictured(bytes[1] / 1024, "@E 99,999,999") + " kBytes";
        }
        lines.push_back(line);
    }
    return lines;
}

// Returns false when access is denied. Otherwise it returns nullopt after the dialog, which
// registration turns into an empty Value.
std::optional<bool> AUTOCHECK() {
    if (!allowed()) return false;
    const std::vector<std::string> aValues = selfCheckValues();
    const std::vector<std::string> aDrives = selfCheckDrives();
    const std::vector<std::string> aEnv = GETDOSENV();
    showDialog(aValues, aDrives, aEnv);
    return std::nullopt;
}

}  // namespace kx::foundation
