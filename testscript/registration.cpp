#include "testscript/registration.h"

#include "platform/kit/font.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// A rectangle passed as {top, left, bottom, right}; missing corners count as 0.
kit::Rect rectangle(const Arguments& a, std::size_t i) {
    kit::Rect rect;
    if (!a.is(i, rt::Type::Array)) return rect;
    const rt::Array& corners = a.array(i);
    auto corner = [&](std::size_t n) {
        return n <= corners.size() && corners.at(n).isNumber() ? static_cast<int>(corners.at(n).asInteger())
                                                               : 0;
    };
    return {corner(1), corner(2), corner(3), corner(4)};
}

}  // namespace

void registerFunctions() {
    define("STRTRIM", [](Arguments& a) { return STRTRIM(a[0]); });
    define("CHARIN", [](Arguments& a) {
        if (!a.is(0, rt::Type::String) || !a.is(1, rt::Type::String)) return std::string();
        return CHARIN(a.text(0), a.text(1));
    });
    define("INTERSECTRECT", [](Arguments& a) { return INTERSECTRECT(rectangle(a, 0), rectangle(a, 1)); });
    define("PTINRECT", [](Arguments& a) {
        return PTINRECT(static_cast<int>(a.integer(0, 0)), static_cast<int>(a.integer(1, 0)),
                        rectangle(a, 2));
    });
    define("GETDLGCTRLID",
           [](Arguments& a) { return kit::GetDlgCtrlID(static_cast<kit::Handle>(a.integer(0, 0))); });
    define("XPADR", [](Arguments& a) {
        return XPADR(std::string(a.text(0, "")), static_cast<int>(a.integer(1, 0)), *kit::DefaultGuiFont());
    });
}

}  // namespace kx::testscript
