#pragma once
// The one way a registered function reads its arguments. `define` registers a body that receives them as
// `Arguments`:
//
//     rt::define("LNETUSE", [](rt::Arguments& a) {
//         return LNETUSE(a.text(0), {.lExclusive = a.logical(1, false), .nSeconds = a.number(2, 1)});
//     });
//
// A required reader (`text(i)`, `number(i)`, ...) raises the function's argument error when the argument is
// missing or of another type, and the function ends there with the error block's answer as its result. An
// optional reader (`text(i, fallback)`, `optionalText(i)`, ...) gives its fallback, or nothing, for a missing
// argument or one of another type. The body's result becomes a Value: a Value as it is, bool a logical,
// texts a string, whole numbers an integer, a list of texts an array, an empty optional or void nothing.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/value.h"

namespace kx::rt {

class Arguments {
  public:
    // subCode is the argument error's SubCode (0 for functions the run time does not number).
    Arguments(Args args, std::string_view function, int subCode = 0)
        : args_(args), function_(function), subCode_(subCode) {}

    std::size_t size() const { return args_.size(); }
    // Argument i (0-based), nothing when the caller passed fewer: xBase callers may leave trailing ones out.
    const Value& operator[](std::size_t i) const { return i < args_.size() ? args_[i] : nothing(); }
    bool given(std::size_t i) const { return !(*this)[i].isNil(); }
    bool is(std::size_t i, Type type) const { return (*this)[i].type() == type; }
    // Argument i is of `type`, or absent when `optional`.
    bool accepts(std::size_t i, Type type, bool optional = false) const {
        return is(i, type) || (optional && !given(i));
    }
    // Moves argument i out (a text held once can then be changed in place).
    Value take(std::size_t i) { return i < args_.size() ? std::move(args_[i]) : Value(); }
    Args all() const { return args_; }

    // Required arguments.
    std::string_view text(std::size_t i) const { return require(i, Type::String).text(); }
    double number(std::size_t i) const { return require(i, Type::Number).asDouble(); }
    std::int64_t integer(std::size_t i) const { return require(i, Type::Number).asInteger(); }
    bool logical(std::size_t i) const { return require(i, Type::Logical).asLogical(); }
    std::int32_t date(std::size_t i) const { return require(i, Type::Date).dayNumber(); }
    Array& array(std::size_t i) const { return require(i, Type::Array).array(); }
    const Value& block(std::size_t i) const { return require(i, Type::Block); }

    // Optional arguments.
    std::string_view text(std::size_t i, std::string_view fallback) const {
        return is(i, Type::String) ? (*this)[i].text() : fallback;
    }
    std::optional<std::string> optionalText(std::size_t i) const {
        return is(i, Type::String) ? std::optional<std::string>((*this)[i].string()) : std::nullopt;
    }
    double number(std::size_t i, double fallback) const {
        return is(i, Type::Number) ? (*this)[i].asDouble() : fallback;
    }
    std::int64_t integer(std::size_t i, std::int64_t fallback) const {
        return is(i, Type::Number) ? (*this)[i].asInteger() : fallback;
    }
    std::optional<std::int64_t> optionalInteger(std::size_t i) const {
        return is(i, Type::Number) ? std::optional<std::int64_t>((*this)[i].asInteger()) : std::nullopt;
    }
    bool logical(std::size_t i, bool fallback) const {
        return is(i, Type::Logical) ? (*this)[i].asLogical() : fallback;
    }
    std::optional<bool> optionalLogical(std::size_t i) const {
        return is(i, Type::Logical) ? std::optional<bool>((*this)[i].asLogical()) : std::nullopt;
    }
    std::optional<std::int32_t> optionalDate(std::size_t i) const {
        return is(i, Type::Date) ? std::optional<std::int32_t>((*this)[i].dayNumber()) : std::nullopt;
    }
    // The elements of an array argument as texts ("" for an element that is none); empty for no array.
    std::vector<std::string> texts(std::size_t i) const;

    // An argument passed by reference: the caller's variable takes the value (when the caller passed it).
    void giveBack(std::size_t i, Value value) const {
        if (i < args_.size()) args_[i] = std::move(value);
    }

    // Raises the function's argument error; the error block's answer.
    Value fail() const;
    // Raises the function's argument error and ends the function with the error block's answer.
    [[noreturn]] void refuse() const;

    // What refuse() throws to the function's end.
    struct Refused {
        Value answer;
    };

  private:
    static const Value& nothing() {
        static const Value empty;
        return empty;
    }
    const Value& require(std::size_t i, Type type) const {
        if (!is(i, type)) refuse();
        return (*this)[i];
    }

    Args args_;
    std::string_view function_;
    int subCode_;
};

namespace detail {

template <class Result>
Value resultValue(Result&& result) {
    using Plain = std::remove_cvref_t<Result>;
    if constexpr (std::same_as<Plain, Value>) {
        return std::forward<Result>(result);
    } else if constexpr (std::same_as<Plain, bool>) {
        return Value::logical(result);
    } else if constexpr (std::is_convertible_v<Result, std::string_view>) {
        return Value::string(std::string_view(result));
    } else if constexpr (std::integral<Plain>) {
        return Value::integer(static_cast<std::int64_t>(result));
    } else if constexpr (std::same_as<Plain, std::vector<std::string>>) {
        return textArray(result);
    } else {
        static_assert(std::same_as<Plain, std::optional<typename Plain::value_type>>,
                      "a registered function answers a Value, bool, text, whole number or optional");
        return result ? resultValue(*std::forward<Result>(result)) : Value();
    }
}

}  // namespace detail

// A function over Values whose body reads its arguments through Arguments (see above).
template <class Body>
Function function(std::string name, int subCode, Body body) {
    return [name = std::move(name), subCode, body = std::move(body)](Args args) -> Value {
        Arguments arguments(args, name, subCode);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Body&, Arguments&>>) {
                body(arguments);
                return Value();
            } else {
                return detail::resultValue(body(arguments));
            }
        } catch (Arguments::Refused& refused) {
            return std::move(refused.answer);
        }
    };
}

// Registers such a function under its name (see registry.h).
template <class Body>
void define(std::string_view name, int subCode, Body body) {
    registerFunction(name, function(std::string(name), subCode, std::move(body)));
}
template <class Body>
void define(std::string_view name, Body body) {
    define(name, 0, std::move(body));
}

// A setting read, and changed when given, through one optional argument: CPATHDBF([cPath]), LZENDA([lOn]),
// NHANDLERS([n]). An argument of another type counts as not given.
template <class Result, class Given>
void defineSetting(std::string_view name, Result (*accessor)(std::optional<Given>)) {
    define(name, [accessor](Arguments& a) {
        if constexpr (std::same_as<Given, std::string>) {
            return accessor(a.optionalText(0));
        } else if constexpr (std::same_as<Given, bool>) {
            return accessor(a.optionalLogical(0));
        } else {
            static_assert(std::integral<Given>, "a setting is a text, a logical or a whole number");
            const std::optional<std::int64_t> given = a.optionalInteger(0);
            return accessor(given ? std::optional<Given>(static_cast<Given>(*given)) : std::nullopt);
        }
    });
}

}  // namespace kx::rt
