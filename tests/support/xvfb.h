#pragma once
#include <string>

namespace kxtest {

// Starts a private Xvfb server and points DISPLAY at it for the lifetime of the object. Real-window tests
// create one first; when the server cannot start, available() is false and reason() says why, and the test
// skips with that message (KXTEST_REQUIRE_XVFB).
class XvfbSession {
  public:
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool available() const { return pid_ > 0; }
    const std::string& reason() const { return reason_; }
    const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
    std::string reason_;
};

}  // namespace kxtest

#define KXTEST_REQUIRE_XVFB(session)                                                \
    do {                                                                            \
        if (!(session).available()) GTEST_SKIP() << "Xvfb: " << (session).reason(); \
    } while (0)
