/*
 * Implements Storage over an os::File. Each read, write, size query, truncate and sync forwards to
 * the file, and any Windows error raises an EngineError with a Read or Write code. The system code
 * appears both in the message and as the error's number.
 */
#include "platform/db/file_storage.h"

#include "platform/db/engine_error.h"

namespace kx::db {
namespace {

void check(os::WinError error, GenCode genCode, const char* what) {
    if (error != os::WinError::None) {
        throw EngineError(genCode,
                          std::string(what) + " failed (system code " + std::to_string(os::code(error)) + ")",
                          static_cast<int>(os::code(error)));
    }
}

}  // namespace

std::size_t FileStorage::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    // The span is reinterpreted as bytes for the system call, and the count it returns is passed
    // on unchanged.
    auto got = file_.readAt(offset, std::as_writable_bytes(into));
    check(got.error(), GenCode::Read, "reading the file");
    return *got;
}

void FileStorage::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    check(file_.writeAt(offset, std::as_bytes(bytes)), GenCode::Write, "writing the file");
}

std::uint64_t FileStorage::size() {
    auto size = file_.size();
    check(size.error(), GenCode::Read, "reading the file's size");
    return *size;
}

void FileStorage::resize(std::uint64_t newSize) {
    check(file_.truncate(newSize), GenCode::Write, "setting the file's size");
}

void FileStorage::sync() {
    check(file_.sync(), GenCode::Write, "making the file durable");
}

}  // namespace kx::db
