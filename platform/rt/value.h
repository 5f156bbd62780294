#pragma once
// The dynamic value every routine works on. A Value is 16 bytes: numbers, dates, logicals and texts of up
// to 8 bytes live inside it; longer texts, arrays, blocks and objects are shared, reference-counted heap
// parts (one thread, so the counts are plain integers). Copying is cheap; a text held only once is changed
// in place by the text functions when they receive it by move.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kx::rt {

enum class Type : std::uint8_t { Nil, Logical, Number, Date, String, Array, Block, Object };

class Value;
class Array;
class Block;
class Object;
class Class;
// Arguments of a call. A callee may move from them (to reuse a text buffer); it must not keep the span.
using Args = std::span<Value>;

namespace detail {
struct Counted {
    std::uint32_t refs = 1;
};
struct StringData : Counted {
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    char* chars() { return reinterpret_cast<char*>(this + 1); }
};
}  // namespace detail

// Longest text a value may hold; building a longer one is a "String overflow" error.
inline constexpr std::size_t kMaxStringSize = std::size_t{1} << 30;

class Value {
  public:
    Value() noexcept = default;
    Value(const Value& other) noexcept : bits_(other.bits_), payload_(other.payload_) { retain(); }
    Value(Value&& other) noexcept : bits_(other.bits_), payload_(other.payload_) { other.bits_ = {}; }
    Value& operator=(const Value& other) noexcept {
        Value copy(other);
        swap(copy);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        Value moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~Value() { release(); }
    void swap(Value& other) noexcept {
        std::swap(bits_, other.bits_);
        std::swap(payload_, other.payload_);
    }

    // Makers. `width` is the display width of the whole part (0: the default, 10 or 20 digits) and
    // `decimals` the digits shown after the point; both travel with the number through arithmetic.
    static Value logical(bool value);
    static Value integer(std::int64_t value, int width = 0);
    static Value decimal(double value, int decimals, int width = 0);
    // A date by its day number (Julian day); 0 is the empty date.
    static Value date(std::int32_t dayNumber);
    static Value emptyDate() { return date(0); }
    static Value string(std::string_view text, bool memo = false);
    static Value memo(std::string_view text) { return string(text, true); }
    // A text of `size` blanks to be filled through mutableText().
    static Value blankString(std::size_t size);
    static Value newArray(std::size_t size = 0);
    static Value arrayOf(std::initializer_list<Value> items);

    Type type() const { return bits_.type; }
    bool isNil() const { return bits_.type == Type::Nil; }
    bool isLogical() const { return bits_.type == Type::Logical; }
    bool isNumber() const { return bits_.type == Type::Number; }
    bool isDate() const { return bits_.type == Type::Date; }
    bool isString() const { return bits_.type == Type::String; }
    bool isArray() const { return bits_.type == Type::Array; }
    bool isBlock() const { return bits_.type == Type::Block; }
    bool isObject() const { return bits_.type == Type::Object; }
    bool isMemo() const { return isString() && (bits_.flags & kMemo); }
    // A number held as a whole 64-bit integer (as opposed to a double).
    bool isInteger() const { return isNumber() && !(bits_.flags & kDouble); }
    // Secret values (typed passwords, deciphered answers) print as asterisks in every report.
    bool isSecret() const { return bits_.flags & kSecret; }
    Value& markSecret() {
        bits_.flags |= kSecret;
        return *this;
    }

    bool asLogical() const { return payload_.logical; }
    // The number as an integer (a double is truncated toward zero) or as a double.
    std::int64_t asInteger() const;
    double asDouble() const { return isInteger() ? static_cast<double>(payload_.integer) : payload_.real; }
    int width() const { return bits_.width; }
    int decimals() const { return bits_.decimals; }
    std::int32_t dayNumber() const { return payload_.day; }
    // The bytes of a text ("" for other kinds).
    std::string_view text() const;
    std::string string() const { return std::string(text()); }
    // The text, made private to this value first so that it can be changed in place.
    char* mutableText();
    Array& array() const { return *payload_.array; }
    Block& block() const { return *payload_.block; }
    Object& object() const { return *payload_.object; }

    // C, M, N, D, L, A, B, O or U.
    char typeLetter() const;
    // xBase emptiness: nothing, "" or only blanks, 0, the empty date, false, an empty array.
    bool isEmpty() const;
    // The same heap part (arrays, blocks, objects compare by identity).
    bool sameReference(const Value& other) const;
    // Appends to a text, in place when this value holds the only reference and there is room.
    void append(std::string_view more);

    // For the heap kinds' own makers (arrays, blocks, objects): adopts one reference.
    static Value adopt(Type type, detail::Counted* part);

  private:
    static constexpr std::uint8_t kDouble = 1, kMemo = 2, kInline = 4, kSecret = 8;
    static constexpr std::size_t kInlineSize = 8;

    struct Bits {
        Type type = Type::Nil;
        std::uint8_t flags = 0;
        std::uint8_t width = 0;
        std::uint8_t decimals = 0;
        std::uint32_t inlineSize = 0;
    };
    union Payload {
        std::int64_t integer;
        double real;
        std::int32_t day;
        bool logical;
        char chars[kInlineSize];
        detail::Counted* counted;
        detail::StringData* string;
        Array* array;
        Block* block;
        Object* object;
    };

    bool onHeap() const { return bits_.type >= Type::String && !(bits_.flags & kInline); }
    void retain() const {
        if (onHeap()) ++payload_.counted->refs;
    }
    void release() {
        if (onHeap() && --payload_.counted->refs == 0) destroy();
    }
    void destroy();
    void reserveText(std::size_t size);

    Bits bits_;
    Payload payload_{.integer = 0};
};

static_assert(sizeof(Value) == 16);

// Bytes held by values now and at most so far, for the error report's memory figures.
std::size_t memoryInUse();
std::size_t memoryPeak();

namespace detail {
void countMemory(std::ptrdiff_t bytes);
}

}  // namespace kx::rt
