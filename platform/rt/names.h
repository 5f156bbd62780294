/*
 * Case-insensitive hashing and equality for name lookups, combined into NameMap, a string-keyed
 * unordered map whose keys match regardless of letter case.
 */
#pragma once
// Names as xBase matches them: without regard to case (functions, messages, variables, SET names).

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/rt/text.h"

namespace kx::rt {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        std::size_t hash = 14695981039346656037ull;
        // Each byte is upper-cased before it is mixed in, so names that NameEqual treats as equal
        // always hash alike.
        for (char c : name)
            hash = (hash ^ upperChar(static_cast<unsigned char>(c))) * 1099511628211ull;
        return hash;
    }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (upperChar(static_cast<unsigned char>(a[i])) != upperChar(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    }
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, NameEqual>;

}  // namespace kx::rt
