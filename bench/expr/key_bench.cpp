// UPPER(NOMBRE)+DTOS(FECHA) over the rows of an area: compiled from text against a hand-written loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/expr/expression.h"
#include "platform/expr/tables.h"
#include "platform/rt/dates.h"
#include "platform/rt/text.h"

namespace {

constexpr std::size_t kRows = 10000;
constexpr std::size_t kNameWidth = 40;

// Rows as the engine holds them after decoding: a blank-padded C(40) text and a day number.
struct Row {
    // Always kNameWidth characters long, because makeRows pads or cuts it with blanks.
    std::string nombre;
    // A day number as returned by kx::rt::dayNumber.
    std::int32_t fecha;
};

std::vector<Row> makeRows() {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < kRows; ++i) {
        // Numbers come in a different order from the rows: row 3 gets 3 * 7919 % 10000 = 3757.
        std::string name = kx::rt::toCp1252("cliente número ") + std::to_string(i * 7919 % kRows);
        // resize pads with blanks up to 40 characters or cuts longer text, as a C(40) field holds
        // it.
        name.resize(kNameWidth, ' ');
        // Dates cycle through 4,000 consecutive days, so rows 0 and 4000 share a date.
        rows.push_back({name, kx::rt::dayNumber(2000, 1, 1) + static_cast<std::int32_t>(i % 4000)});
    }
    return rows;
}

// Serves the rows to compiled expressions as one area, addressed by 1-based record number.
class RowArea : public kx::expr::Area {
  public:
    explicit RowArea(const std::vector<Row>& rows) : rows_(rows) {}
    void go(std::uint32_t recno) { recno_ = recno; }

    std::string alias() const override { return "CLIENTES"; }
    // Names match in any case, with NOMBRE as field 0 and FECHA as field 1.
    std::optional<std::size_t> fieldIndex(std::string_view name) const override {
        if (kx::rt::upper(name) == "NOMBRE") return 0;
        if (kx::rt::upper(name) == "FECHA") return 1;
        return std::nullopt;
    }
    kx::rt::Value field(std::size_t index) override {
        // recno_ is 1-based, so record 1 reads rows_[0]; go must keep it within 1..rows_.size().
        const Row& row = rows_[recno_ - 1];
        // Any index other than 0 returns the date.
        return index == 0 ? kx::rt::Value::string(row.nombre) : kx::rt::Value::date(row.fecha);
    }
    // Writes are dropped, and the state flags below all report false; the key expression only
    // reads fields.
    void assignField(std::size_t, const kx::rt::Value&) override {}
    std::uint32_t recno() override { return recno_; }
    std::uint32_t recordCount() override { return static_cast<std::uint32_t>(rows_.size()); }
    bool bof() override { return false; }
    bool eof() override { return false; }
    bool found() override { return false; }
    bool deleted() override { return false; }

  private:
    const std::vector<Row>& rows_;
    std::uint32_t recno_ = 1;
};

class OneArea : public kx::expr::Tables {
  public:
    // Installs itself as the engine's tables and keeps the previous ones, which the destructor
    // puts back, so only while it lives do expressions see this area.
    explicit OneArea(RowArea& area) : area_(area), previous_(kx::expr::installTables(this)) {}
    ~OneArea() override { kx::expr::installTables(previous_); }
    kx::expr::Area* current() override { return &area_; }
    // Every alias and every number resolve to the single area.
    kx::expr::Area* byAlias(std::string_view) override { return &area_; }
    kx::expr::Area* byNumber(int) override { return &area_; }
    kx::rt::Value evaluateIn(kx::expr::Area&, const std::function<kx::rt::Value()>& action) override {
        // Runs the action in place, since there is no other area to switch to.
        return action();
    }

  private:
    RowArea& area_;
    kx::expr::Tables* previous_;
};

void compiledKey(benchmark::State& state) {
    std::vector<Row> rows = makeRows();
    RowArea area(rows);
    OneArea tables(area);
    // Compiled once before timing, so only evaluation is measured.
    kx::expr::Compiled key = kx::expr::compile("UPPER(NOMBRE)+DTOS(FECHA)");
    if (!key.ok()) {
        state.SkipWithError(key.error().message().c_str());
        return;
    }
    for (auto _ : state) {
        for (std::uint32_t recno = 1; recno <= kRows; ++recno) {
            area.go(recno);
            // Evaluated against the record that go set just above.
            kx::rt::Value value = key.expression().evaluate();
            benchmark::DoNotOptimize(value.text().data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void handWrittenKey(benchmark::State& state) {
    std::vector<Row> rows = makeRows();
    for (auto _ : state) {
        for (const Row& row : rows) {
            // Copy, upper-case in place, then append the DTOS text: the same steps as the compiled
            // key, done without the expression engine.
            std::string key = row.nombre;
            kx::rt::upperInPlace(key.data(), key.size());
            key += kx::rt::dtos(row.fecha);
            benchmark::DoNotOptimize(key.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

}  // namespace

BENCHMARK(compiledKey);
BENCHMARK(handWrittenKey);
BENCHMARK_MAIN();
