/*
 * Comparison is handed to the host hook; the two guards keep a value only if it has the expected
 * type. NSIZE converts a font height to points and moves the result to a quarter step.
 */
#include "looks/value_guards.h"

#include <cmath>

#include "host/hooks.h"

namespace kx::looks {

bool LCOMPARE(const rt::Value& x, const rt::Value& y) {
    return host::Compare(x, y);
}

rt::Value NVALTON(const rt::Value& x) {
    return x.isNumber() ? x : rt::Value::integer(0);
}

bool LVALTOL(const rt::Value& x) {
    return x.isLogical() && x.asLogical();
}

double NSIZE(double nHeight) {
    double p = (-nHeight * 72) / kScreenDotsPerInch;
    const double fraction = p - std::trunc(p);
    // Only a fraction of exactly 0.25 goes down. A positive height gives a negative fraction,
    // which always goes up: p = -9.25 becomes -9, so the answer is 9.
    if (fraction == 0.25) {
        p -= 0.25;
    } else if (fraction != 0) {
        p += 0.25;
    }
    return std::abs(p);
}

}  // namespace kx::looks
