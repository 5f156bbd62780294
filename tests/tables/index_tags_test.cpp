/*
 * Builds tags with LIB_INDEXDATA on a four-row table opened exclusively and walks them in their
 * order. The tests cover deleted rows, unique keys, the order LNETUSE selects, and CHECKMDX
 * clearing the production-index mark when the index file is gone.
 */
#include "tables/index_tags.h"

#include <filesystem>
#include <fstream>

#include "platform/db/engine.h"
#include "platform/rt/set.h"
#include "tables/table_open.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

using rt::Value;

class IndexTags : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        makeTable("Usuarios.dbf", 4);
        ASSERT_TRUE(LNETUSE(path("Usuarios"), {.lExclusive = true}));
    }
    db::WorkArea* area() { return db::workspace().currentArea(); }
    // Record numbers in the controlling order.
    std::vector<std::uint32_t> walk() {
        std::vector<std::uint32_t> records;
        for (area()->goTop(); !area()->eof(); area()->skip())
            records.push_back(area()->recno());
        return records;
    }
};

TEST_F(IndexTags, ATagLeavesDeletedRowsOutAndKeepsEachKeyOnceWhenUnique) {
    // Row 2 is deleted and row 4 takes row 1's name. NOMBRE then holds rows 1 and 4 under the same
    // key, ahead of 3, and the unique tag keeps only row 1 of the pair.
    area()->goTo(2);
    area()->deleteRecord();
    area()->goTo(4);
    db::fieldPut(1, Value::string("Fila 1"));
    ASSERT_TRUE(LIB_INDEXDATA("NOMBRE", "ignorado", "NOMBRE"));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 4, 3}));
    ASSERT_TRUE(LIB_INDEXDATA("UNICO", "", "NOMBRE", true));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 3}));
    // Recalling the row brings it back into the tags.
    area()->goTo(2);
    area()->recall();
    ASSERT_TRUE(db::setOrder(Value::string("NOMBRE")));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 4, 2, 3}));
}

TEST_F(IndexTags, TheOpenerSelectsTheAskedOrderOfTheProductionIndex) {
    ASSERT_TRUE(LIB_INDEXDATA("NOMBRE", "", "NOMBRE"));
    // Reopening without an order selects tag 1 in record order. The second tag, on -IMPORTE, walks
    // rows 4, 3, 2, 1.
    ASSERT_TRUE(LIB_INDEXDATA("IMPORTE", "", "-IMPORTE"));
    db::workspace().closeAll();
    ASSERT_TRUE(LNETUSE(path("Usuarios")));
    EXPECT_EQ(area()->orderNumber(), 1u);
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    db::workspace().closeAll();
    ASSERT_TRUE(LNETUSE(path("Usuarios"), {.nOrder = 2}));
    EXPECT_EQ(area()->orderNumber(), 2u);
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 3, 2, 1}));
}

TEST_F(IndexTags, WithoutItsIndexFileATableOpensInNaturalOrderAndLosesItsMark) {
    ASSERT_TRUE(LIB_INDEXDATA("NOMBRE", "", "NOMBRE"));
    db::workspace().closeAll();
    // Reads bit 0 of byte 28 of the table's header, the mark CHECKMDX keeps or clears.
    auto mark = [this] {
        std::ifstream table(root / "Usuarios.dbf", std::ios::binary);
        table.seekg(28);
        return table.get() & 0x01;
    };
    CHECKMDX(path("Usuarios.dbf"));
    EXPECT_EQ(mark(), 1);  // the index is there: the mark stays
    std::filesystem::remove(root / "Usuarios.cdx");
    CHECKMDX(path("Usuarios.dbf"));
    EXPECT_EQ(mark(), 0);
    // Asked for order 2 with no index file, the table opens with order 0 and walks in record
    // order.
    ASSERT_TRUE(LNETUSE(path("Usuarios"), {.nOrder = 2}));
    EXPECT_EQ(area()->orderNumber(), 0u);
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    CHECKMDX(path("Falta.dbf"));  // nothing to clear, nothing raised
}

}  // namespace
}  // namespace kx::tables
