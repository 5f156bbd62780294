#pragma once
// The online service's wire form: "key=value&key=value", form-encoded both ways (letters, digits and "-._~"
// as they are, a blank as "+", every other byte as "%XX"). Texts on the wire are UTF-8.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::web {

std::string formEncode(std::string_view text);
// Nothing for a "%" without two hexadecimal digits after it.
std::optional<std::string> formDecode(std::string_view text);

// A request body from its fields, in order.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

// An answer of the service: its numeric result and its other fields (UTF-8).
struct InformaAnswer {
    std::int32_t result = 0;
    std::map<std::string, std::string, std::less<>> fields;
};

// The largest answer read; a longer one is malformed.
inline constexpr std::size_t kMaxAnswerSize = 64 * 1024;

// Reads an answer body. Malformed (nothing): longer than kMaxAnswerSize, a pair without "=", a key that is
// not lower-case letters, digits, "-" or "_", a key given twice, a bad "%" escape, a value that is not UTF-8,
// or a "result" that is missing or not a whole number within 32 bits.
std::optional<InformaAnswer> readAnswer(std::string_view body);

}  // namespace kx::web
