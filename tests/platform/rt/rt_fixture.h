#pragma once
// Tests of the run time start from its default SET options and with an error block that records every
// error and answers with a chosen value.

#include <gtest/gtest.h>

#include <vector>

#include "platform/rt/error.h"
#include "platform/rt/set.h"
#include "platform/rt/value.h"

namespace kxtest {

class RtTest : public ::testing::Test {
  protected:
    RtTest()
        : guard_([this](kx::rt::Error& error) {
              errors.push_back(error);
              return answer;
          }) {
        kx::rt::resetSets();
    }
    ~RtTest() override { kx::rt::resetSets(); }

    std::vector<kx::rt::Error> errors;
    kx::rt::Value answer;

  private:
    kx::rt::ScopedErrorBlock guard_;
};

inline kx::rt::Value txt(std::string_view text) {
    return kx::rt::Value::string(text);
}
inline kx::rt::Value num(std::int64_t n) {
    return kx::rt::Value::integer(n);
}
inline kx::rt::Value dec(double d, int decimals, int width = 0) {
    return kx::rt::Value::decimal(d, decimals, width);
}

}  // namespace kxtest
