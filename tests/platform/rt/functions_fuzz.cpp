// Every registered function of the run time, with arguments of any kind made from the input, and the
// picture, date and memo readers with texts from the input: none may crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/functions.h"
#include "platform/rt/picture.h"
#include "platform/rt/set.h"
#include "platform/rt/strings.h"

using namespace kx::rt;

namespace {

// Hands out the fuzz input byte by byte. After the last byte, byte() returns 0, so every reader
// below still yields a value when the input runs short.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Small numbers only: the functions' size limits are tested elsewhere, not by exhausting memory.
    std::int64_t number() { return static_cast<std::int16_t>(byte() << 8 | byte()) % 5000; }
    // The length is one byte modulo 40, and copying stops early at the end of input, so texts have
    // 0 to 39 bytes.
    std::string text() {
        std::size_t length = byte() % 40;
        std::string out;
        while (length-- && !empty())
            out += static_cast<char>(byte());
        return out;
    }
    // One byte chooses among seven kinds: NIL, logical, integer, a decimal with 0 to 5 decimals, a
    // date whose day number is a multiple of 1000, text, or a two-element array of text and
    // integer.
    Value value() {
        switch (byte() % 7) {
            case 0:
                return Value();
            case 1:
                return Value::logical(byte() & 1);
            case 2:
                return Value::integer(number());
            case 3:
                return Value::decimal(static_cast<double>(number()) / 7.0, byte() % 6);
            case 4:
                return Value::date(static_cast<std::int32_t>(number()) * 1000);
            case 5:
                return Value::string(text());
            default:
                return Value::arrayOf({Value::string(text()), Value::integer(number())});
        }
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Filled once, on the first call, from the run time's list of functions. The names are dropped
// because the calls below pick a function by index.
std::vector<Function>& functions() {
    static std::vector<Function> all = [] {
        std::vector<Function> list;
        forEachRuntimeFunction(
            [&](std::string_view, Function function) { list.push_back(std::move(function)); });
        return list;
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the block is set up once for the process. It answers every error with NIL, which
    // lets a raised error return to the caller and the run go on.
    static ScopedErrorBlock quiet([](Error&) { return Value(); });
    Input input(data, size);
    std::string picture = input.text();
    transform(input.value(), picture);
    ctod(input.text(), input.text());
    memoLines(input.text(), input.number(), input.number() % 16, input.byte() & 1);
    // The rest of the input becomes calls. One byte picks a function modulo the list's size, and
    // the next gives 0 to 4 arguments, each read as a value.
    while (!input.empty()) {
        const Function& function = functions()[input.byte() % functions().size()];
        std::vector<Value> args;
        for (int n = input.byte() % 5; n > 0; --n)
            args.push_back(input.value());
        function(args);
    }
    return 0;
}
