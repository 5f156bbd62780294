#pragma once
#include "platform/db/cdx/compound_index.h"

namespace kxtest::cdx {

// A tag on a key expression equal to its name, no FOR condition.
inline kx::db::cdx::TagSpec tagSpec(const std::string& name, std::uint16_t keyLength,
                                    kx::db::cdx::KeyType type = kx::db::cdx::KeyType::Character) {
    kx::db::cdx::TagSpec spec;
    spec.name = name;
    spec.keyExpression = name;
    spec.keyLength = keyLength;
    spec.keyType = type;
    return spec;
}

}  // namespace kxtest::cdx
