/*
 * Compares keys position by position, either with memcmp in plain byte order or through a table of
 * per-byte weights, and the length decides between keys that share a prefix.
 */
#include "platform/db/cdx/collation.h"

#include <algorithm>
#include <cstring>

namespace kx::db::cdx {

// The identity table makes weigh() leave keys unchanged in plain order.
Collation::Collation() : machine_(true) {
    for (int i = 0; i < 256; ++i)
        weights_[i] = static_cast<std::uint8_t>(i);
}

const Collation& Collation::machine() {
    static const Collation plain;
    return plain;
}

int Collation::compare(std::string_view a, std::string_view b) const {
    const std::size_t common = std::min(a.size(), b.size());
    if (machine_) {
        if (int c = std::memcmp(a.data(), b.data(), common); c != 0) return c;
    } else {
        for (std::size_t i = 0; i < common; ++i) {
            int c = int(weights_[std::uint8_t(a[i])]) - int(weights_[std::uint8_t(b[i])]);
            if (c != 0) return c;
        }
    }
    // Equal prefixes: "AB" sorts before "ABC".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace kx::db::cdx
