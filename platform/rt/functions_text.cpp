/*
 * Registers the text functions: case mapping, length, slicing and searching, replacement, padding
 * and trimming, byte conversion and memo lines. Each entry checks its arguments through an
 * Arguments object and fails with its own subcode on a wrong type. Entries that can build long
 * text first estimate the result size against kMaxStringSize; past that limit they raise a string
 * overflow error with subcode 1234 and build nothing. Shared helpers serve the families that
 * differ only in the function they apply.
 */
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/function_groups.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::rt::detail {
namespace {

Value text(std::string_view bytes) {
    return Value::string(bytes);
}

Value overflow(std::string_view operation) {
    return raise(standardError(GenCode::StringOverflow, 1234, operation));
}

// Only the upper bound is tested; a negative size passes.
bool fits(std::int64_t size) {
    return size <= static_cast<std::int64_t>(kMaxStringSize);
}

Value caseMapped(Args args, std::string_view name, int subCode, void (*map)(char*, std::size_t)) {
    Arguments call(args, name, subCode);
    if (!call.is(0, Type::String)) return call.fail();
    // The string is taken from argument 0 and its bytes are mapped in place through mutableText,
    // then that value is returned.
    Value result = call.take(0);
    std::size_t size = result.text().size();
    map(result.mutableText(), size);
    return result;
}

Value trimmed(Args args, std::string_view name, int subCode, std::string_view (*trim)(std::string_view)) {
    Arguments call(args, name, subCode);
    if (!call.is(0, Type::String)) return call.fail();
    return text(trim(call[0].text()));
}

// PadR and its twins take texts, numbers (as their display text) and dates (as DToC gives them).
Value padded(Args args, std::string_view name, std::string (*pad)(std::string_view, std::int64_t, char)) {
    // All three pad functions share subcode 1139; the width must be a number and the fill, when
    // given, text.
    Arguments call(args, name, 1139);
    if (!call.is(1, Type::Number) || !call.accepts(2, Type::String, true)) return call.fail();
    std::string source;
    if (call.is(0, Type::String))
        source = call[0].string();
    else if (call.is(0, Type::Number))
        source = numberText(call[0]);
    else if (call.is(0, Type::Date))
        source = dtoc(call[0].dayNumber());
    else
        return call.fail();
    std::int64_t width = call[1].asInteger();
    if (!fits(width)) return overflow(name);
    // Only the first byte of the fill text is used; an absent or empty fill pads with blanks.
    char fill = call.given(2) && !call[2].text().empty() ? call[2].text()[0] : ' ';
    return text(pad(source, width, fill));
}

}  // namespace

void addTextFunctions(const AddFunction& add) {
    add("UPPER", [](Args args) { return caseMapped(args, "UPPER", 1102, upperInPlace); });
    add("LOWER", [](Args args) { return caseMapped(args, "LOWER", 1103, lowerInPlace); });
    add("LEN", [](Args args) {
        Arguments call(args, "LEN", 1111);
        // Strings report their byte count and arrays their element count; any other type fails.
        if (call.is(0, Type::String)) return Value::integer(static_cast<std::int64_t>(call[0].text().size()));
        if (call.is(0, Type::Array)) return Value::integer(static_cast<std::int64_t>(call[0].array().size()));
        return call.fail();
    });
    add("SUBSTR", [](Args args) {
        Arguments call(args, "SUBSTR", 1110);
        if (!call.is(0, Type::String) || !call.is(1, Type::Number) || !call.accepts(2, Type::Number, true))
            return call.fail();
        if (!call.given(2)) return text(substr(call[0].text(), call[1].asInteger()));
        return text(substr(call[0].text(), call[1].asInteger(), call[2].asInteger()));
    });
    add("LEFT", [](Args args) {
        Arguments call(args, "LEFT", 1124);
        if (!call.is(0, Type::String) || !call.is(1, Type::Number)) return call.fail();
        return text(left(call[0].text(), call[1].asInteger()));
    });
    add("RIGHT", [](Args args) {
        Arguments call(args, "RIGHT", 1125);
        if (!call.is(0, Type::String) || !call.is(1, Type::Number)) return call.fail();
        return text(right(call[0].text(), call[1].asInteger()));
    });
    add("AT", [](Args args) {
        Arguments call(args, "AT", 1108);
        if (!call.is(0, Type::String) || !call.is(1, Type::String)) return call.fail();
        return Value::integer(static_cast<std::int64_t>(at(call[0].text(), call[1].text())));
    });
    add("RAT", [](Args args) {
        Arguments call(args, "RAT", 1127);
        if (!call.is(0, Type::String) || !call.is(1, Type::String)) return call.fail();
        return Value::integer(static_cast<std::int64_t>(rat(call[0].text(), call[1].text())));
    });
    add("STRTRAN", [](Args args) {
        Arguments call(args, "STRTRAN", 1126);
        if (!call.is(0, Type::String) || !call.is(1, Type::String) || !call.accepts(2, Type::String, true) ||
            !call.accepts(3, Type::Number, true) || !call.accepts(4, Type::Number, true))
            return call.fail();
        std::string_view replacement = call.given(2) ? call[2].text() : std::string_view();
        // The result size is bounded before replacing, assuming the source grows by at most
        // replacement length / search length + 1 times. An empty search text counts as length 1 so
        // the division is never by zero. With a 100-byte source, search "a" and replacement "abc",
        // grow is 3 / 1 + 1 = 4 and 400 is checked.
        std::int64_t search = static_cast<std::int64_t>(std::max<std::size_t>(call[1].text().size(), 1));
        std::int64_t grow = static_cast<std::int64_t>(replacement.size()) / search + 1;
        if (!fits(static_cast<std::int64_t>(call[0].text().size()) * grow)) return overflow("STRTRAN");
        return text(
            strtran(call[0].text(), call[1].text(), replacement, call.integer(3, 1), call.integer(4, -1)));
    });
    add("STUFF", [](Args args) {
        Arguments call(args, "STUFF", 1128);
        if (!call.is(0, Type::String) || !call.is(1, Type::Number) || !call.is(2, Type::Number) ||
            !call.is(3, Type::String))
            return call.fail();
        return text(stuff(call[0].text(), call[1].asInteger(), call[2].asInteger(), call[3].text()));
    });
    add("REPLICATE", [](Args args) {
        Arguments call(args, "REPLICATE", 1106);
        if (!call.is(0, Type::String) || !call.is(1, Type::Number)) return call.fail();
        // A negative count is treated as zero. The limit is tested by dividing kMaxStringSize by
        // the text size instead of multiplying, so a huge count cannot overflow the 64-bit
        // product; an empty text never overflows.
        std::int64_t times = std::max<std::int64_t>(call[1].asInteger(), 0);
        auto size = static_cast<std::int64_t>(call[0].text().size());
        if (size > 0 && times > static_cast<std::int64_t>(kMaxStringSize) / size)
            return overflow("REPLICATE");
        return text(replicate(call[0].text(), times));
    });
    add("SPACE", [](Args args) {
        Arguments call(args, "SPACE", 1105);
        if (!call.is(0, Type::Number)) return call.fail();
        // Negative sizes give an empty string.
        std::int64_t size = std::max<std::int64_t>(call[0].asInteger(), 0);
        if (!fits(size)) return overflow("SPACE");
        return Value::blankString(static_cast<std::size_t>(size));
    });
    add("CHR", [](Args args) {
        Arguments call(args, "CHR", 1104);
        if (!call.is(0, Type::Number)) return call.fail();
        // Only the low 8 bits are kept, so 321 gives the byte 65 and -1 gives 255.
        return text(std::string(1, static_cast<char>(call[0].asInteger() & 0xFF)));
    });
    add("ASC", [](Args args) {
        Arguments call(args, "ASC", 1107);
        if (!call.is(0, Type::String)) return call.fail();
        std::string_view bytes = call[0].text();
        // The byte is read as unsigned, so values above 127 come back as 128..255 rather than
        // negative; an empty text gives 0.
        return Value::integer(bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]));
    });
    // TRIM and RTRIM are the same function with the same subcode.
    add("TRIM", [](Args args) { return trimmed(args, "TRIM", 1100, rtrim); });
    add("RTRIM", [](Args args) { return trimmed(args, "RTRIM", 1100, rtrim); });
    add("LTRIM", [](Args args) { return trimmed(args, "LTRIM", 1101, ltrim); });
    add("ALLTRIM", [](Args args) { return trimmed(args, "ALLTRIM", 2022, alltrim); });
    add("PADR", [](Args args) { return padded(args, "PADR", padR); });
    add("PADL", [](Args args) { return padded(args, "PADL", padL); });
    add("PADC", [](Args args) { return padded(args, "PADC", padC); });
    add("MEMOLINE", [](Args args) {
        Arguments call(args, "MEMOLINE", 1130);
        if (!call.is(0, Type::String) || !call.accepts(1, Type::Number, true) ||
            !call.accepts(2, Type::Number, true) || !call.accepts(3, Type::Number, true) ||
            !call.accepts(4, Type::Logical, true))
            return call.fail();
        // Width defaults to 79 and is the only argument checked against the string limit.
        // Arguments 2 and 3 default to 1 and 4, and wrapping stays on unless argument 4 is given
        // as false.
        std::int64_t width = call.integer(1, 79);
        if (!fits(width)) return overflow("MEMOLINE");
        bool wrap = !call.given(4) || call[4].asLogical();
        return text(memoLine(call[0].text(), width, call.integer(2, 1), call.integer(3, 4), wrap));
    });
    add("MLCOUNT", [](Args args) {
        Arguments call(args, "MLCOUNT", 1131);
        if (!call.is(0, Type::String) || !call.accepts(1, Type::Number, true) ||
            !call.accepts(2, Type::Number, true) || !call.accepts(3, Type::Logical, true))
            return call.fail();
        // As in MEMOLINE, wrapping stays on unless argument 3 is given as false; arguments 1 and 2
        // default to 79 and 4.
        bool wrap = !call.given(3) || call[3].asLogical();
        auto count = mlCount(call[0].text(), call.integer(1, 79), call.integer(2, 4), wrap);
        return Value::integer(static_cast<std::int64_t>(count));
    });
}

}  // namespace kx::rt::detail
