// UPPER(NOMBRE)+DTOS(FECHA) per record: through Values and the registry, and by hand.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/rt/dates.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace {

// A record as one key expression sees it: the name as stored, and the date as a day number.
struct Record {
    std::string nombre;  // C(40), blank-padded as in the table
    std::int32_t fecha;
};

std::vector<Record> makeRecords() {
    std::vector<Record> records;
    for (int i = 0; i < 10000; ++i) {
        // 7919 shares no factor with 10000, so i * 7919 % 10000 reorders 0 to 9999 with each
        // number used once.
        std::string name = "cliente n\xFAmero " + std::to_string(i * 7919 % 10000) + " de la empresa";
        // resize pads the name with blanks to 40 characters, or cuts it to 40 if it is longer.
        name.resize(40, ' ');
        // Months run from 1 to 12 and days from 1 to 28, so every date is valid.
        records.push_back({name, kx::rt::dayNumber(2011, 1 + i % 12, 1 + i % 28)});
    }
    return records;
}

const std::vector<Record>& records() {
    static const std::vector<Record> all = makeRecords();
    return all;
}

void ThroughValues(benchmark::State& state) {
    using namespace kx::rt;
    // Both functions are looked up once, before timing, so only the calls are timed.
    const Function& upperFn = *findFunction("UPPER");
    const Function& dtosFn = *findFunction("DTOS");
    std::size_t total = 0;
    for (auto _ : state) {
        for (const Record& r : records()) {
            Value nombre = Value::string(r.nombre);
            Value upperArgs[] = {std::move(nombre)};
            Value left = upperFn(upperArgs);
            Value dtosArgs[] = {Value::date(r.fecha)};
            Value right = dtosFn(dtosArgs);
            // The key joins the UPPER result and the DTOS result through plus, and its length goes
            // into the total.
            Value key = plus(std::move(left), right);
            total += key.text().size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records().size()));
}
BENCHMARK(ThroughValues);

void ByHand(benchmark::State& state) {
    // One string is reused for every record, so its buffer grows once and is then only
    // overwritten.
    std::string key;
    std::size_t total = 0;
    for (auto _ : state) {
        for (const Record& r : records()) {
            key.assign(r.nombre);
            kx::rt::upperInPlace(key.data(), key.size());
            kx::rt::CivilDate d = kx::rt::civil(r.fecha);
            // Writes the date as YYYYMMDD digits. For example, 2011-03-05 gives 2,0,1,1,0,3,0,5.
            // This assumes a four-digit year.
            char digits[8] = {
                static_cast<char>('0' + d.year / 1000),    static_cast<char>('0' + d.year / 100 % 10),
                static_cast<char>('0' + d.year / 10 % 10), static_cast<char>('0' + d.year % 10),
                static_cast<char>('0' + d.month / 10),     static_cast<char>('0' + d.month % 10),
                static_cast<char>('0' + d.day / 10),       static_cast<char>('0' + d.day % 10)};
            key.append(digits, 8);
            total += key.size();
        }
    }
    // The total is used after the loop so the key building is not dropped.
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records().size()));
}
BENCHMARK(ByHand);

}  // namespace

BENCHMARK_MAIN();
