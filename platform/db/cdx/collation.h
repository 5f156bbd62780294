#pragma once
#include <array>
#include <cstdint>
#include <span>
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
    // Replaces each byte by its weight: weighed keys of one length compare as compare() orders them.
    void weigh(std::span<std::uint8_t> key) const {
        for (std::uint8_t& byte : key)
            byte = weights_[byte];
    }
    bool isMachine() const { return machine_; }

  private:
    std::array<std::uint8_t, 256> weights_{};
    bool machine_ = false;
};

}  // namespace kx::db::cdx
