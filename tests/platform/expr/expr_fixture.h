#pragma once
// Compiles and evaluates texts under the run time's test fixture, and shows values as "type:text" so that
// a table of cases can state both.

#include <gtest/gtest.h>

#include <string>

#include "platform/expr/expression.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/variables.h"
#include "tests/platform/rt/rt_fixture.h"

namespace kxtest {

// "C:abc", "N:3.50" (with the number's decimals), "L:.T.", "D:20111231", "A:{1,C:x}", "U:".
inline std::string show(const kx::rt::Value& value) {
    std::string shown(1, value.typeLetter());
    shown += ':';
    switch (value.type()) {
        case kx::rt::Type::String:
            return shown + value.string();
        case kx::rt::Type::Number:
            return shown + kx::rt::numberText(value);
        case kx::rt::Type::Date:
            return shown + kx::rt::dtos(value.dayNumber());
        case kx::rt::Type::Logical:
            return shown + (value.asLogical() ? ".T." : ".F.");
        case kx::rt::Type::Array: {
            shown += '{';
            for (std::size_t i = 1; i <= value.array().size(); ++i)
                shown += (i > 1 ? "," : "") + show(value.array().at(i));
            return shown + '}';
        }
        default:
            return shown;
    }
}

class ExprTest : public RtTest {
  protected:
    ~ExprTest() override { kx::rt::releaseAllVariables(); }

    // Compiles (failing the test when the text does not compile) and evaluates.
    kx::rt::Value run(std::string_view text) {
        kx::expr::Compiled compiled = kx::expr::compile(text);
        if (!compiled.ok()) {
            ADD_FAILURE() << compiled.error().message();
            return {};
        }
        return compiled.expression().evaluate();
    }
    std::string shown(std::string_view text) { return show(run(text)); }
};

}  // namespace kxtest
