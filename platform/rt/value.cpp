/*
 * Implements the makers, accessors and storage of Value. Scalars and texts of up to eight bytes
 * sit in the payload; longer texts get a StringData header followed by their characters in one
 * block. countMemory charges or credits each such block, plus each array or block object, keeping
 * the running total and its peak. Texts are copy-on-write: mutableText and append first give a
 * value its own buffer through reserveText when the count shows it is shared. destroy frees a heap
 * part once release drops its count to zero.
 */
#include "platform/rt/value.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/error.h"
#include "platform/rt/object.h"

namespace kx::rt {
namespace {

std::size_t inUse = 0;
std::size_t peak = 0;

std::uint8_t clampByte(int n) {
    return static_cast<std::uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
}

// Capacity is size plus at least eight spare bytes, rounded by the mask to a multiple of 16: size
// 9 gives (9 + 23) & ~15 = 32, and size 25 gives 48.
detail::StringData* allocateString(std::size_t size) {
    // Rounded up so that a short append (a date after a name, in an index key) usually fits in place.
    std::size_t capacity = (size + 8 + 15) & ~std::size_t{15};
    void* memory = ::operator new(sizeof(detail::StringData) + capacity);
    auto* data = new (memory) detail::StringData;
    data->size = static_cast<std::uint32_t>(size);
    data->capacity = static_cast<std::uint32_t>(capacity);
    detail::countMemory(static_cast<std::ptrdiff_t>(sizeof(detail::StringData) + capacity));
    return data;
}

void freeString(detail::StringData* data) {
    detail::countMemory(-static_cast<std::ptrdiff_t>(sizeof(detail::StringData) + data->capacity));
    data->~StringData();
    ::operator delete(data);
}

}  // namespace

namespace detail {
void countMemory(std::ptrdiff_t bytes) {
    inUse += bytes;
    if (inUse > peak) peak = inUse;
}
}  // namespace detail

std::size_t memoryInUse() {
    return inUse;
}
std::size_t memoryPeak() {
    return peak;
}

Value Value::logical(bool value) {
    Value v;
    v.bits_.type = Type::Logical;
    // Zeroing the whole payload first leaves the bytes past the bool defined; date() does the same
    // and stores a negative day as 0.
    v.payload_.integer = 0;
    v.payload_.logical = value;
    return v;
}

Value Value::integer(std::int64_t value, int width) {
    Value v;
    v.bits_.type = Type::Number;
    v.bits_.width = clampByte(width);
    v.payload_.integer = value;
    return v;
}

Value Value::decimal(double value, int decimals, int width) {
    Value v;
    v.bits_.type = Type::Number;
    v.bits_.flags = kDouble;
    v.bits_.width = clampByte(width);
    v.bits_.decimals = clampByte(decimals);
    v.payload_.real = value;
    return v;
}

Value Value::date(std::int32_t dayNumber) {
    Value v;
    v.bits_.type = Type::Date;
    v.payload_.integer = 0;
    v.payload_.day = dayNumber < 0 ? 0 : dayNumber;
    return v;
}

Value Value::blankString(std::size_t size) {
    // Above the limit the result is whatever raise returns, not a text; string() checks isString
    // to pass it on.
    if (size > kMaxStringSize) {
        Error error = standardError(GenCode::StringOverflow, 1209, "+");
        return raise(std::move(error));
    }
    Value v;
    v.bits_.type = Type::String;
    if (size <= kInlineSize) {
        v.bits_.flags = kInline;
        v.bits_.inlineSize = static_cast<std::uint32_t>(size);
        std::memset(v.payload_.chars, ' ', kInlineSize);
    } else {
        v.payload_.string = allocateString(size);
        std::memset(v.payload_.string->chars(), ' ', size);
    }
    return v;
}

Value Value::string(std::string_view text, bool memo) {
    Value v = blankString(text.size());
    if (!v.isString()) return v;
    if (!text.empty()) std::memcpy(v.mutableText(), text.data(), text.size());
    if (memo) v.bits_.flags |= kMemo;
    return v;
}

Value Value::newArray(std::size_t size) {
    // Only the Array object itself is charged. Adopting it before resize makes the value its owner
    // while it grows.
    auto* array = new Array;
    detail::countMemory(sizeof(Array));
    Value v = adopt(Type::Array, array);
    array->resize(size);
    return v;
}

Value Value::arrayOf(std::initializer_list<Value> items) {
    Value v = newArray();
    for (const Value& item : items)
        v.array().push(item);
    return v;
}

Value Value::adopt(Type type, detail::Counted* part) {
    Value v;
    v.bits_.type = type;
    v.payload_.counted = part;
    return v;
}

std::int64_t Value::asInteger() const {
    if (isInteger()) return payload_.integer;
    // Outside about ±9.2e18, just inside the int64 range, the result is 0, as it is for NaN, which
    // fails both comparisons.
    double d = std::trunc(payload_.real);
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<std::int64_t>(d);
}

std::string_view Value::text() const {
    if (bits_.type != Type::String) return {};
    if (bits_.flags & kInline) return {payload_.chars, bits_.inlineSize};
    return {payload_.string->chars(), payload_.string->size};
}

char* Value::mutableText() {
    if (bits_.flags & kInline) return payload_.chars;
    // A shared buffer is swapped for a private copy of the same size before a writable pointer is
    // handed out; inline text always belongs to its value alone.
    if (payload_.string->refs > 1) reserveText(payload_.string->size);
    return payload_.string->chars();
}

// The text is copied before release drops the old buffer, since old may point into it. Only the
// memo and secret flags are kept; the inline flag goes because the text now lives on the heap.
void Value::reserveText(std::size_t size) {
    std::string_view old = text();
    detail::StringData* fresh = allocateString(size);
    fresh->size = static_cast<std::uint32_t>(old.size());
    std::memcpy(fresh->chars(), old.data(), old.size());
    auto flags = static_cast<std::uint8_t>(bits_.flags & (kMemo | kSecret));
    release();
    bits_.type = Type::String;
    bits_.flags = flags;
    bits_.inlineSize = 0;
    payload_.string = fresh;
}

void Value::append(std::string_view more) {
    std::string_view current = text();
    if (!more.empty() && more.data() >= current.data() && more.data() < current.data() + current.size()) {
        // A part of this very text: the buffer may move while it grows.
        append(std::string(more));
        return;
    }
    std::size_t total = current.size() + more.size();
    if (total > kMaxStringSize) {
        *this = raise(standardError(GenCode::StringOverflow, 1209, "+"));
        return;
    }
    // Assumes a text value. Example: inline "ABCDE" plus "XYZ" totals 8 and stays inline; one more
    // byte makes 9 and moves the text to a heap buffer of capacity 32.
    if (bits_.flags & kInline) {
        if (total <= kInlineSize) {
            std::memcpy(payload_.chars + current.size(), more.data(), more.size());
            bits_.inlineSize = static_cast<std::uint32_t>(total);
            return;
        }
        reserveText(total);
    } else if (payload_.string->refs > 1 || payload_.string->capacity < total) {
        reserveText(total);
    }
    // Here the buffer is private and has room for total, so the bytes go in place after the
    // current end.
    std::memcpy(payload_.string->chars() + payload_.string->size, more.data(), more.size());
    payload_.string->size = static_cast<std::uint32_t>(total);
}

char Value::typeLetter() const {
    switch (bits_.type) {
        case Type::Nil:
            return 'U';
        case Type::Logical:
            return 'L';
        case Type::Number:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::String:
            return isMemo() ? 'M' : 'C';
        case Type::Array:
            return 'A';
        case Type::Block:
            return 'B';
        case Type::Object:
            return 'O';
    }
    return 'U';
}

bool Value::isEmpty() const {
    switch (bits_.type) {
        case Type::Nil:
            return true;
        case Type::Logical:
            return !payload_.logical;
        case Type::Number:
            // Integers and doubles are both compared as double. A text counts as empty when it
            // holds only blanks, tabs, carriage returns and line feeds, so "" is empty too.
            return asDouble() == 0.0;
        case Type::Date:
            return payload_.day == 0;
        case Type::String:
            for (char c : text()) {
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
            }
            return true;
        case Type::Array:
            return payload_.array->size() == 0;
        case Type::Block:
        case Type::Object:
            return false;
    }
    return true;
}

bool Value::sameReference(const Value& other) const {
    // Inline texts never share a reference, even with equal bytes, since onHeap is false for them.
    return bits_.type == other.bits_.type && onHeap() && other.onHeap() &&
           payload_.counted == other.payload_.counted;
}

void Value::destroy() {
    switch (bits_.type) {
        case Type::String:
            freeString(payload_.string);
            break;
        case Type::Array:
            detail::countMemory(-static_cast<std::ptrdiff_t>(sizeof(Array)));
            delete payload_.array;
            break;
        case Type::Block:
            detail::countMemory(-static_cast<std::ptrdiff_t>(sizeof(Block)));
            delete payload_.block;
            break;
        case Type::Object:
            destroyObject(payload_.object);
            break;
        default:
            break;
    }
    // Back to Nil, so a later release or the destructor finds nothing to free.
    bits_ = {};
}

}  // namespace kx::rt
