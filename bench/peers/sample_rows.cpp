#include "bench/peers/sample_rows.h"

#include <cstdio>

#include "platform/rt/dates.h"

namespace kx::bench {

std::string SampleRow::dtos() const {
    return rt::dtos(julianDay);
}

SampleRow sampleRow(std::uint32_t i) {
    char code[16];
    // Multiplying by an odd constant permutes 32-bit numbers: unique keys in no order.
    std::snprintf(code, sizeof code, "K%010u", static_cast<std::uint32_t>(i * 2654435761u));
    return {code, "Cliente " + std::to_string(i), double(i % 1000000) / 100,
            rt::dayNumber(2010, 1, 1) + std::int32_t(i % 3650), i % 3 == 0};
}

std::string sampleNotes(std::uint32_t i) {
    return "Nota de la fila " + std::to_string(i) + " " + std::string(40 + i % 200, char('a' + i % 26));
}

}  // namespace kx::bench
