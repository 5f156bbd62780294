#pragma once
// Windows system error codes, which callers test and show, and the result type of this layer's operations.

#include <cstdint>
#include <filesystem>
#include <utility>
#include <variant>

namespace kx::os {

enum class WinError : std::uint32_t {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    NotEnoughMemory = 8,
    BadFormat = 11,
    InvalidData = 13,
    NotSameDevice = 17,
    GeneralFailure = 31,
    SharingViolation = 32,
    LockViolation = 33,
    FileExists = 80,
    InvalidParameter = 87,
    DiskFull = 112,
    InvalidName = 123,
    DirectoryNotEmpty = 145,
    AlreadyExists = 183,
    FileNameTooLong = 206,
    InvalidWindowHandle = 1400,
    Timeout = 1460,
};

constexpr std::uint32_t code(WinError error) {
    return static_cast<std::uint32_t>(error);
}

// The code of the last failure in this thread, as GetLastError answers it; a failing call sets it, a
// succeeding one leaves it.
WinError lastError();
void setLastError(WinError error);

// The Windows code for an errno value. A missing entry is 2 (file) unless `path`'s folder is missing too,
// then 3; without a path it is 2.
WinError winErrorFromErrno(int error, const std::filesystem::path& path = {});

// A value or the Windows code of the failure that prevented it.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(WinError error) : state_(error) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    WinError error() const { return ok() ? WinError::None : std::get<WinError>(state_); }

    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

  private:
    std::variant<T, WinError> state_;
};

}  // namespace kx::os
