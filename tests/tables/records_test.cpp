/*
 * Tests the row helpers on a three-row table that SetUp opens exclusively: reading a whole row
 * into an array and writing it onto another row, blank rows typed per field, reading and writing
 * one field by name or number, copying the current row from another alias, saving and restoring a
 * position, and reading a row by index key. Each test relies on the fixture's rows, where row n
 * has NOMBRE "Fila n" and IMPORTE n*1.5.
 */
#include "tables/records.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

class Records : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        // Three rows, so records 1 to 3 exist. Row 2 has NOMBRE "Fila 2" padded to ten characters
        // and IMPORTE 3.0.
        makeTable("Usuarios.dbf", 3);
        ASSERT_TRUE(LNETUSE(path("Usuarios"), {.lExclusive = true}));
    }
};

TEST_F(Records, ARowReadAndWrittenOnAnotherRowCopiesItExactly) {
    db::WorkArea* area = db::workspace().currentArea();
    area->goTo(1);
    rt::Value row = ACAMPOSLEE();
    // The table has four fields, so the row array has four elements indexed from 1, with at(1)
    // holding NOMBRE.
    ASSERT_EQ(row.array().size(), 4u);
    EXPECT_EQ(row.array().at(1).string(), "Fila 1    ");  // texts keep their blanks
    area->goTo(3);
    EXPECT_TRUE(ACAMPOSGRABA(row));
    // Once the write succeeds, record 3 must equal record 1.
    EXPECT_EQ(area->record(), (area->goTo(1), area->record()));
}

TEST_F(Records, BlanksHaveEachFieldsType) {
    rt::Value blank = ACAMPOSBLANK();
    // A character field is blank as ten spaces, a numeric one as 0, a date as an empty date value
    // and a logical as false.
    EXPECT_EQ(blank.array().at(1).string(), std::string(10, ' '));
    EXPECT_EQ(blank.array().at(2).asDouble(), 0);
    EXPECT_TRUE(blank.array().at(3).isDate());
    EXPECT_TRUE(blank.array().at(3).isEmpty());
    EXPECT_FALSE(blank.array().at(4).asLogical());
}

TEST_F(Records, FieldsByTrimmedNameOrNumberAndNothingForOtherKeys) {
    db::workspace().currentArea()->goTo(2);
    // The name " nombre " matches NOMBRE once trimmed, whatever its case. Field 2 of row 2 holds
    // 2*1.5 = 3.0.
    EXPECT_EQ(UGETCAMPO(rt::Value::string(" nombre ")).string(), "Fila 2    ");
    EXPECT_EQ(UGETCAMPO(rt::Value::integer(2)).asDouble(), 3.0);
    // A logical key is neither a name nor a number, so the read gives nil and the write on the
    // next lines but one changes nothing. The last check still sees the 7.25 stored by name.
    EXPECT_TRUE(UGETCAMPO(rt::Value::logical(true)).isNil());
    UPUTCAMPO(rt::Value::string("IMPORTE"), rt::Value::decimal(7.25, 2));
    UPUTCAMPO(rt::Value::logical(true), rt::Value::integer(1));
    EXPECT_EQ(UGETCAMPO(rt::Value::integer(2)).asDouble(), 7.25);
}

TEST_F(Records, ACopyFromAnotherAliasAndAPositionSnapshot) {
    makeTable("Copia.dbf", 1);
    // COPIA opens last and becomes the current area. RECCOPY copies Usuarios' record 3 into it,
    // and UGETCAMPO reads from the current area.
    ASSERT_TRUE(LNETUSE(path("Copia"), {.lExclusive = true, .cAlias = "COPIA"}));
    db::workspace().area("Usuarios")->goTo(3);
    EXPECT_TRUE(RECCOPY("Usuarios"));
    EXPECT_EQ(UGETCAMPO(rt::Value::integer(1)).string(), "Fila 3    ");

    PositionSnapshot snapshot = ASETSTATUS("Usuarios");
    EXPECT_EQ(snapshot.nRecord, 3u);
    db::workspace().area("Usuarios")->goTo(1);
    // The snapshot goes through toArray and fromArray and must still bring the area back from
    // record 1 to record 3.
    GETSTATUS("Usuarios", PositionSnapshot::fromArray(snapshot.toArray()));
    EXPECT_EQ(db::workspace().area("Usuarios")->recno(), 3u);
}

TEST_F(Records, AGetFieldReadsTheRowOfAKeyAndPutsTheAliasBack) {
    ASSERT_TRUE(LIB_INDEXDATA("NOMBRE", "", "NOMBRE"));
    // Order 0 is natural order. The checks below show that AGETFIELD uses the NOMBRE tag and then
    // puts both the order and the record back.
    ASSERT_TRUE(db::setOrder(rt::Value::integer(0)));
    db::WorkArea* area = db::workspace().currentArea();
    area->goTo(3);
    // Key "Fila 2" finds row 2 (IMPORTE 3.0), yet the area stays on record 3 with order 0.
    rt::Value row = AGETFIELD(rt::Value::string("Fila 2"), 1, "Usuarios");
    EXPECT_EQ(row.array().at(1).string(), "Fila 2    ");
    EXPECT_EQ(row.array().at(2).asDouble(), 3.0);
    EXPECT_EQ(area->recno(), 3u);
    EXPECT_EQ(area->orderNumber(), 0u);
    // A key that finds nothing gives a blank row and also leaves the position alone.
    rt::Value none = AGETFIELD(rt::Value::string("Nadie"), 1, "Usuarios");
    EXPECT_EQ(none.array().at(1).string(), std::string(10, ' '));
    EXPECT_EQ(area->recno(), 3u);
}

}  // namespace
}  // namespace kx::tables
