#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace kx::db::cdx {

// The order of character keys: each byte is compared by its weight, position by position. Keys stay stored as
// their own bytes; only the tree order follows the weights. Bytes of equal weight compare equal.
class Collation {
  public:
    // Plain byte order (the "machine" order of other xBase tools).
    Collation();
    explicit Collation(const std::array<std::uint8_t, 256>& weights) : weights_(weights) {}

    static const Collation& machine();

    // <0, 0, >0 over the first min(a, b) bytes, then the shorter one first.
    int compare(std::string_view a, std::string_view b) const;
    bool isMachine() const { return machine_; }

  private:
    std::array<std::uint8_t, 256> weights_{};
    bool machine_ = false;
};

}  // namespace kx::db::cdx
