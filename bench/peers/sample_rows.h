#pragma once
// The rows every peer comparison stores, the same on both sides (dbf_peer.py makes them by the same rules).

#include <cstdint>
#include <string>

namespace kx::bench {

struct SampleRow {
    std::string code;  // 11 characters, unique per row, in no order
    std::string name;
    double amount = 0;
    std::int32_t julianDay = 0;
    bool flag = false;

    // The day as YYYYMMDD.
    std::string dtos() const;
};

SampleRow sampleRow(std::uint32_t i);
// The memo text of row i: 58 to 262 bytes.
std::string sampleNotes(std::uint32_t i);

}  // namespace kx::bench
