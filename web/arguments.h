#pragma once
// Reading the arguments of this library's registered functions: optional readers with a fallback for a
// missing argument or one of another type, by-reference arguments given back, and the body's result turned
// into a Value (a Value as it is, bool, texts, whole numbers, optional, void nothing).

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

namespace kx::web {

class Arguments {
  public:
    explicit Arguments(rt::Args args) : args_(args) {}

    const rt::Value& operator[](std::size_t i) const { return rt::argument(args_, i); }
    bool given(std::size_t i) const { return !(*this)[i].isNil(); }
    bool is(std::size_t i, rt::Type type) const { return (*this)[i].type() == type; }

    std::string_view text(std::size_t i, std::string_view fallback) const {
        return is(i, rt::Type::String) ? (*this)[i].text() : fallback;
    }
    std::optional<std::string> optionalText(std::size_t i) const {
        return is(i, rt::Type::String) ? std::optional<std::string>((*this)[i].string()) : std::nullopt;
    }
    std::int64_t integer(std::size_t i, std::int64_t fallback) const {
        return is(i, rt::Type::Number) ? (*this)[i].asInteger() : fallback;
    }
    bool logical(std::size_t i, bool fallback) const {
        return is(i, rt::Type::Logical) ? (*this)[i].asLogical() : fallback;
    }
    // The elements of an array argument as texts ("" for an element that is none); empty for no array.
    std::vector<std::string> texts(std::size_t i) const {
        std::vector<std::string> out;
        if (!is(i, rt::Type::Array)) return out;
        const rt::Array& items = (*this)[i].array();
        for (std::size_t n = 1; n <= items.size(); ++n)
            out.push_back(items.at(n).isString() ? items.at(n).string() : std::string());
        return out;
    }
    // An argument passed by reference: the caller's variable takes the value.
    void giveBack(std::size_t i, rt::Value value) const {
        if (i < args_.size()) args_[i] = std::move(value);
    }

  private:
    rt::Args args_;
};

template <class Result>
rt::Value resultValue(Result&& result) {
    using Plain = std::remove_cvref_t<Result>;
    if constexpr (std::same_as<Plain, rt::Value>) {
        return std::forward<Result>(result);
    } else if constexpr (std::same_as<Plain, bool>) {
        return rt::Value::logical(result);
    } else if constexpr (std::is_convertible_v<Result, std::string_view>) {
        return rt::Value::string(std::string_view(result));
    } else if constexpr (std::integral<Plain>) {
        return rt::Value::integer(static_cast<std::int64_t>(result));
    } else {
        return result ? resultValue(*std::forward<Result>(result)) : rt::Value();
    }
}

// Registers a function whose body reads its arguments through Arguments.
template <class Body>
void define(std::string_view name, Body body) {
    rt::registerFunction(name, [body = std::move(body)](rt::Args args) -> rt::Value {
        Arguments arguments(args);
        if constexpr (std::is_void_v<std::invoke_result_t<Body&, Arguments&>>) {
            body(arguments);
            return rt::Value();
        } else {
            return resultValue(body(arguments));
        }
    });
}

// A list of texts as an array of the run time.
inline rt::Value textArray(const std::vector<std::string>& texts) {
    rt::Value array = rt::Value::newArray();
    for (const std::string& text : texts)
        array.array().push(rt::Value::string(text));
    return array;
}

}  // namespace kx::web
