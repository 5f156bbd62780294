/*
 * Carries out each page operation of the cdx library on the engine's file and turns a system
 * failure into an EngineError that carries the Windows code; a read that ends early raises the
 * library's own I/O error instead.
 */
#include "platform/db/index_pages.h"

#include "platform/db/cdx/error.h"
#include "platform/db/engine_error.h"

namespace kx::db {
namespace {

// The message names the step and the numeric system code, and that same code is passed as the
// error's third argument, so callers can test it, for example 112.
void check(os::WinError error, GenCode genCode, const std::string& what) {
    if (error != os::WinError::None) {
        throw EngineError(genCode, what + " failed (system code " + std::to_string(os::code(error)) + ")",
                          static_cast<int>(os::code(error)));
    }
}

}  // namespace

void IndexPages::read(std::uint64_t offset, std::span<std::uint8_t> out) {
    auto got = file_.readAt(offset, std::as_writable_bytes(out));
    check(got.error(), GenCode::Read, name_ + ": reading the index");
    // A short read is not a system failure, so it is reported as damage to the index rather than
    // as an EngineError.
    if (*got < out.size())
        throw cdx::CdxError(cdx::CdxError::Code::Io, "index read past the end of the file");
}

void IndexPages::write(std::uint64_t offset, std::span<const std::uint8_t> data) {
    check(file_.writeAt(offset, std::as_bytes(data)), GenCode::Write, name_ + ": writing the index");
}

std::uint64_t IndexPages::size() {
    auto size = file_.size();
    check(size.error(), GenCode::Read, name_ + ": reading the index's size");
    return *size;
}

void IndexPages::truncate(std::uint64_t size) {
    check(file_.truncate(size), GenCode::Write, name_ + ": setting the index's size");
}

void IndexPages::flush() {
    check(file_.sync(), GenCode::Write, name_ + ": making the index durable");
}

}  // namespace kx::db
