/*
 * Holds the product-information record object in the file-level record. INITPRODINFO builds its
 * structure with eight numeric and two character members, stores the process id and fills both
 * paths through SETEXEPATHS. SetExePathsOf and ProductNumber act only while record is an object,
 * so before INITPRODINFO or after ForgetProductInfo they do nothing or give nothing.
 */
#include "shell/product_info.h"

#include "foundation/record_object.h"
#include "host/hooks.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "shell/panel_link.h"

namespace kx::shell {
namespace {

using rt::Value;

Value record;

Value text(std::string_view cText) {
    return Value::string(cText);
}

}  // namespace

void INITPRODINFO() {
    record = foundation::STRUCBEGIN(text("stProdInfoNume"));
    for (const char* member : {"nProducto", "nLineaProducto", "nTipoSuite", "nAnno", "nTipoComercializacion",
                               "nTipoProducto", "nRelease", "nProcessID"})
        foundation::STRUCMEMBER(text(member), text("NUMERIC"), Value::integer(0));
    for (const char* member : {"cFullExePath", "cMainExePath"})
        foundation::STRUCMEMBER(text(member), text("CHARACTER"), text(""));
    foundation::STRUCEND();
    // Sets the record's nProcessID member through its _NPROCESSID message.
    rt::send(record, "_NPROCESSID", {Value::integer(GETPROCID())});
    SETEXEPATHS();
}

Value _OPRODUCTINFO() {
    return record;
}

void SETEXEPATHS() {
    SetExePathsOf(os::windowsPathFromLinux(os::programFile()));
}

void SetExePathsOf(std::string_view cProgram) {
    if (!record.isObject()) return;
    // The path is split at its last backslash; without one the folder is empty and the file is the
    // whole text.
    std::size_t slash = cProgram.rfind('\\');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : cProgram.substr(0, slash);
    std::string_view file = slash == std::string_view::npos ? cProgram : cProgram.substr(slash + 1);
    std::string mainName = host::hooks().APPMAINEXENAME();
    // The file is trimmed and upper-cased, then compared with the host's main-program name. If
    // they match, the program is the main one; otherwise the main name is taken in the same
    // folder: "C:\KX\TOOL.EXE" with main "KX.EXE" gives "C:\KX\KX.EXE".
    std::string mainPath = rt::upper(rt::alltrim(file)) == mainName ? std::string(cProgram)
                                                                    : std::string(folder) + "\\" + mainName;
    rt::send(record, "_CFULLEXEPATH", {text(cProgram)});
    rt::send(record, "_CMAINEXEPATH", {text(mainPath)});
}

std::optional<std::int64_t> ProductNumber(std::string_view cMember) {
    if (!record.isObject()) return std::nullopt;
    Value value = rt::send(record, cMember);
    // A member that is missing or not numeric gives nothing, as a missing record does.
    return value.isNumber() ? std::optional<std::int64_t>(value.asInteger()) : std::nullopt;
}

void ForgetProductInfo() {
    record = Value();
}

}  // namespace kx::shell
