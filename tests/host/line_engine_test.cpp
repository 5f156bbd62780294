// SELLISTAR over 70 rows of a work area the test stands in for (EOF, DBSKIP and DBSELECTAREA registered by
// the test), printed to a text file: the events the line action receives and the pages it makes. Lines are
// a fifth of an inch apart (120 pixels at 600 ppi) from 0.2 inch down a landscape A4 sheet: 39 lines a page.
// The text file puts each text at its left edge divided by the width of "B" in its font: 60 pixels for the
// header's "Courier New" at 10 characters an inch, 35 for the compressed lines at 17.

#include "host/line_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/destination_dialog.h"
#include "host/print_hooks.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/platform/kit_print/print_environment.h"
#include "tests/support/file_text.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;
using namespace kx::rt::literals;

Value wrapped(std::initializer_list<Value> items) {
    return Value::arrayOf({Value::arrayOf(items)});
}

class LineEngine : public testing::Test {
  protected:
    LineEngine() {
        kx::host::registerPrintHooks();
        kx::rt::registerFunction("EOF", [this](kx::rt::Args) { return Value::logical(row > 70); });
        kx::rt::registerFunction("DBSKIP", [this](kx::rt::Args args) {
            row += static_cast<int>(args.empty() ? 1 : args[0].asInteger());
            return Value();
        });
        kx::rt::registerFunction("DBSELECTAREA", [this](kx::rt::Args args) {
            selected = args[0].string();
            return Value();
        });
    }

    // The line action of the access-incident report, on three columns.
    Value line() {
        return kx::rt::makeBlock([this](kx::rt::Args args) {
            int event = static_cast<int>(args[0].asInteger());
            events.push_back(event);
            auto next = [&] { args[1] = Value::integer(args[1].asInteger() + 1); };
            auto print = [&](int kind, bool last) {
                kx::rt::callFunction(
                    "LINEALISTADO",
                    {Value::integer(kind), Value::integer(1),
                     wrapped({Value::string("Fila"), Value::string("Nombre"), Value::string("Importe")}),
                     wrapped({Value::integer(7), Value::integer(12), Value::integer(8)}),
                     wrapped({Value::string("L"), Value::string("L"), Value::string("R")}),
                     wrapped({Value::string("Fila " + std::to_string(row)), Value::string("Núñez"_cp),
                              Value::decimal(row * 1.5, 2)}),
                     Value(), Value(), Value::integer(154), Value::integer(4), Value::integer(1), args[1],
                     Value::logical(false), Value::logical(last), Value::integer(0)});
            };
            switch (event) {
                case 17:
                    row = 1;
                    break;
                case 1: {
                    std::vector<Value> header = {args[1], args[2], Value::string("Informe de prueba"),
                                                 Value::string("Subtítulo"_cp)};
                    kx::rt::callFunction("IMPCAB", kx::rt::Args(header));
                    args[1] = header[0];
                    args[2] = header[1];
                }
                    kx::rt::callFunction("COMPRESSED", {});
                    next();
                    print(1, false);
                    next();
                    print(2, false);
                    next();
                    break;
                case 4:
                    print(1, false);
                    next();
                    print(2, false);
                    next();
                    break;
                case 2:
                case 5:
                    kx::rt::callFunction("COMPRESSED", {});
                    print(3, event == 5);
                    break;
                default:
                    break;
            }
            return Value();
        });
    }

    int row = 99;
    std::string selected;
    std::vector<int> events;
    kxtest::PrintEnvironment env;
};

}  // namespace

TEST_F(LineEngine, CallsTheLineActionPageByPageAndPrintsItsLines) {
    std::string file = kx::os::windowsPathFromLinux(env.root / "incidencias.txt");
    ScopedHeadless headless(
        Script().Click(kx::host::ID_DESTINO_FIRST + 2).Click(kx::kit::IDOK).ChooseFile(file));
    // SELLISTAR's arguments: the action first, the title fifth, the alias eleventh, asking twenty-second.
    std::vector<Value> arguments(22);
    arguments[0] = line();
    arguments[4] = Value::string("Informe de prueba");
    arguments[10] = Value::string("TUsr");
    arguments[21] = Value::logical(true);
    kx::rt::callFunction("SELLISTAR", kx::rt::Args(arguments));

    EXPECT_EQ(selected, "TUsr");
    std::vector<int> expected = {17, 1};
    expected.insert(expected.end(), 34, 2);
    expected.push_back(4);
    expected.insert(expected.end(), 35, 2);
    expected.insert(expected.end(), {5, 3});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(kx::host::NPAGINAL(), 2);

    auto data = [](int n) {
        std::string fila = "Fila " + std::to_string(n);
        char amount[16];
        std::snprintf(amount, sizeof amount, "%8.2f", n * 1.5);
        return "    " + kx::rt::padR(fila, 7) + " " + kx::rt::padR("Núñez"_cp, 12) + " " + amount + "\r\n";
    };
    std::string titles = "    Fila    Nombre        Importe\r\n    ------- ------------ --------\r\n";
    std::string first = "Informe de prueba" + std::string(107 - 17, ' ') + "Página: 1\r\n"_cp +
                        "Subtítulo\r\n\r\n"_cp + titles;
    for (int n = 1; n <= 34; ++n)
        first += data(n);
    std::string second = titles;
    for (int n = 35; n <= 70; ++n)
        second += data(n);
    second += "    " + std::string(29, '-') + "\r\n";
    EXPECT_EQ(kxtest::fileText(env.root / "incidencias.txt"), first + "\f" + second);
}
