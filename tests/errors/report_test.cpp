/*
 * Writes a full crash report from a staged process and compares it with a golden Error.log. The
 * staging includes two open work areas, named orders, a relation and call frames with locals of
 * every kind. Lines that depend on the program file and the heap are masked before the comparison.
 * Secret locals and arguments must never appear in plain text.
 */
#include <cstdlib>
#include <ctime>
#include <regex>

#include "platform/db/natural_order.h"
#include "platform/db/workspace.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/errors/handler_fixture.h"
#include "tests/platform/os/fake_system_probe.h"
#include "tests/support/manual_clock.h"

namespace {

using namespace kx::rt::literals;
using kx::rt::Value;

// An index order that moves like natural order but carries a tag name and a key, as the report lists them.
class NamedOrder final : public kx::db::Order {
  public:
    // Movement is handed to a NaturalOrder. Its record count is read from the area at each call,
    // so records appended later are seen.
    NamedOrder(std::string tag, std::string key, kx::db::WorkArea& area)
        : tag_(std::move(tag)), key_(std::move(key)), natural_([&area] { return area.recordCount(); }) {}
    std::string name() const override { return tag_; }
    std::string keyExpression() const override { return key_; }
    std::string forExpression() const override { return {}; }
    std::uint32_t first() override { return natural_.first(); }
    std::uint32_t last() override { return natural_.last(); }
    std::uint32_t next(std::uint32_t recno) override { return natural_.next(recno); }
    std::uint32_t previous(std::uint32_t recno) override { return natural_.previous(recno); }
    kx::db::SeekResult seek(const kx::db::Key& key, kx::db::SeekMatch match, bool fromEnd) override {
        return natural_.seek(key, match, fromEnd);
    }
    // The match, scope and write hooks do nothing here. The single blank record is reached through
    // natural movement alone.
    bool keyMatches(std::uint32_t, const kx::db::Key&, kx::db::SeekMatch) override { return false; }
    void setScope(std::optional<kx::db::Key>, std::optional<kx::db::Key>) override {}
    void recordWritten(std::uint32_t, const kx::db::Record*, const kx::db::Record&) override {}

  private:
    std::string tag_;
    std::string key_;
    kx::db::NaturalOrder natural_;
};

// A table structure is an array of field rows. Each row holds a name, a type, a length and a
// fourth entry of 0.
Value structure(std::initializer_list<Value> fields) {
    return Value::arrayOf(fields);
}

Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

// The lines that depend on the test program's file and on the heap are checked by form, then replaced by
// the golden file's markers.
std::string maskVariableLines(std::string report) {
    // The masks cover the program's drive-letter path, its size and date, and the current and peak
    // memory. They use fixed-width fields of 9 and 10 characters, and byte escapes because the
    // report is written in a single-byte code page.
    const std::pair<std::regex, const char*> masks[] = {
        {std::regex(" Ruta y Nombre: [A-Z]:\\\\[^\r]*"), "@PROGRAM PATH@"},
        {std::regex(" Tama\xF1o: [ 0-9,*]{9} bytes Fecha : \\d\\d-\\d\\d-\\d\\d"), "@PROGRAM SIZE AND DATE@"},
        {std::regex(" Valor Actual : [ 0-9*]{10} bytes"), "@MEMORY IN USE@"},
        {std::regex(" Valor m\xE1ximo : [ 0-9*]{10} bytes"), "@MEMORY PEAK@"},
    };
    // Each mask is applied to the whole report in turn.
    for (const auto& [pattern, marker] : masks)
        report = std::regex_replace(report, pattern, marker);
    return report;
}

class ReportTest : public HandlerTest {
  protected:
    // A UTC zone and the dd-mm-yy date format keep the report's times machine-independent and
    // match the masked date pattern. AKXVERSION is replaced so the version rows are fixed.
    void SetUp() override {
        HandlerTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        kx::rt::set(kx::rt::SetOption::DateFormat, Value::string("dd-mm-yy"));
        kx::rt::registerFunction("AKXVERSION", [](kx::rt::Args) {
            return Value::arrayOf({Value::arrayOf({Value::string("VERSION"), Value::string("4.10")}),
                                   Value::arrayOf({Value::string("release"), Value::integer(12)})});
        });
    }
    // The areas are closed before the base teardown. AKXVERSION is set back to answering nil so
    // later tests do not see the fixed version.
    void TearDown() override {
        kx::db::workspace().closeAll();
        kx::rt::registerFunction("AKXVERSION", [](kx::rt::Args) { return Value(); });
        kx::rt::resetSets();
        HandlerTest::TearDown();
    }

    // Creates and opens CLIENTES and FACTURAS, gives CLIENTES two named orders and makes the
    // second (NOMBRE) active. It then appends one blank record and relates CLIENTES to FACTURAS on
    // CODIGO.
    void openTwoAreas() {
        std::string clientes = (root / "CLIENTES.DBF").string();
        std::string facturas = (root / "FACTURAS.DBF").string();
        ASSERT_TRUE(
            kx::db::createTable(clientes, structure({field("CODIGO", "C", 6), field("NOMBRE", "C", 30)})));
        ASSERT_TRUE(kx::db::createTable(facturas, structure({field("CODIGO", "C", 6)})));
        ASSERT_TRUE(kx::db::useArea(true, clientes, "CLIENTES", false, false));
        ASSERT_TRUE(kx::db::useArea(true, facturas, "FACTURAS", false, false));
        kx::db::Workspace& workspace = kx::db::workspace();
        kx::db::WorkArea& customers = *workspace.area("CLIENTES");
        kx::db::WorkArea& invoices = *workspace.area("FACTURAS");
        // The first table opened is expected in area 1.
        ASSERT_EQ(customers.number(), 1);
        customers.addOrder(std::make_unique<NamedOrder>("CODIGO", "CODIGO", customers));
        customers.addOrder(std::make_unique<NamedOrder>("NOMBRE", "UPPER(NOMBRE)", customers));
        customers.setOrder(2);
        workspace.select(customers.number());
        ASSERT_TRUE(kx::db::appendBlank());
        // The relation always resolves to record 1 of FACTURAS.
        customers.setRelation({&invoices, "CODIGO", [] { return kx::db::RelationTarget(std::uint32_t{1}); }});
        workspace.select(customers.number());
    }
};

// The manual clock and the fake system probe pin the time and system values, so the unmasked lines
// can match the golden file byte for byte.
TEST_F(ReportTest, WritesTheGoldenReport) {
    kxtest::ManualClock clock;
    kxtest::FakeSystemProbe probe;
    kx::rt::registerStatics(3);
    openTwoAreas();

    kx::rt::CallFrame outer("MAIN", 12);
    outer.param(Value::string("C:\\KX\\"));
    // This frame has an empty name. The expected call lines further down list only ACTUALIZA and
    // MAIN, so it is left out.
    kx::rt::CallFrame unnamed("");
    static const kx::rt::Class customerClass("TCLIENTE");
    Value text = Value::string("EMP01");
    Value number = Value::integer(7);
    Value date = Value::date(kx::rt::dayNumber(2011, 3, 15));
    Value logical = Value::logical(true);
    Value array = Value::arrayOf({Value::integer(1), Value::integer(2)});
    Value nothing;
    Value object = customerClass.instantiate();
    Value password = Value::string("secreto");
    kx::rt::CallFrame inner("ACTUALIZA", 345);
    inner.local(text).local(number).local(date).local(logical).local(array).local(nothing).local(object);
    // The second argument true registers this local as secret, and its text must be absent from
    // the report.
    inner.local(password, true);

    kx::rt::Error error = kx::rt::standardError(
        kx::rt::GenCode::Argument, 1081, "+",
        std::vector<Value>{Value::string("A"), Value::integer(5), Value::logical(false)});
    // The handler is expected to end the program with exit code 1 rather than return.
    ASSERT_EQ(runToEnd(error), 1);

    // The golden file is read in binary, like the report, so CRLF line ends are compared as they
    // are.
    std::ifstream goldenFile(std::filesystem::path(KX_ERRORS_GOLDEN) / "Error.log", std::ios::binary);
    std::ostringstream golden;
    golden << goldenFile.rdbuf();
    EXPECT_EQ(maskVariableLines(readReport()), golden.str());
    EXPECT_EQ(readReport().find("secreto"), std::string::npos);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].callLines,
              (std::vector<std::string>{" Llamado desde ACTUALIZA(345)", " Llamado desde MAIN(12)"}));
}

// An argument marked secret is listed with asterisks in place of its text. Here eight asterisks
// stand for a five-character value, and the entries are separated by CRLF.
TEST_F(ReportTest, ASecretArgumentPrintsAsAsterisks) {
    kxtest::ManualClock clock;
    kxtest::FakeSystemProbe probe;
    Value password = Value::string("clave");
    password.markSecret();
    kx::rt::Error error = kx::rt::standardError(kx::rt::GenCode::Argument, 1081, "+",
                                                std::vector<Value>{password, Value::integer(5)});
    ASSERT_EQ(runToEnd(error), 1);
    const std::string report = readReport();
    EXPECT_NE(report.find(" Args:\r\n [   1] = C ********\r\n [   2] = N 5\r\n"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("clave"), std::string::npos);
}

}  // namespace
