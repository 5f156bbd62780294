#pragma once
#include "platform/db/cdx/compound_index.h"

namespace kxtest::cdx {

// A tag on a key expression equal to its name, no FOR condition.
inline kx::db::cdx::TagDefinition tagSpec(const std::string& name, std::uint16_t keyLength,
                                          kx::db::cdx::KeyType type = kx::db::cdx::KeyType::Character) {
    kx::db::cdx::TagDefinition definition;
    definition.name = name;
    definition.keyExpression = name;
    definition.keyLength = keyLength;
    definition.keyType = type;
    return definition;
}

}  // namespace kxtest::cdx
