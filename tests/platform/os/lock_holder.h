#pragma once
// Drives a kx_lock_holder process (see lock_holder_main.cpp for its commands), so that a test can hold files
// and locks from another process. The program is built to bin/ of the build folder.

#include <string>

namespace kxtest {

class LockHolder {
  public:
    LockHolder();
    // Tells the holder to exit and waits for it, releasing what it held.
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Sends one command and returns the answer line ("ok" or "error <code>"); fails the test and returns
    // "no answer" when the holder does not answer within ten seconds.
    std::string send(const std::string& command);

  private:
    int pid_ = -1;
    int toHolder_ = -1;
    int fromHolder_ = -1;
    std::string pending_;
};

}  // namespace kxtest
