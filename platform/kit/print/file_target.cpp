/*
 * Writes one output through a temporary file beside the target and moves it over the target on
 * Commit. The first failure is kept in error_, and after it Write and Commit do nothing but report
 * it.
 */
#include "platform/kit/print/file_target.h"

#include <unistd.h>

#include <cerrno>

#include "platform/rt/text.h"

namespace kx::print {

using namespace rt::literals;

FileTarget::FileTarget(std::filesystem::path target) : target_(std::move(target)) {
    // errno is cleared so that a failed creation which sets no errno is reported as ENOENT rather
    // than as a stale code.
    errno = 0;
    temporary_ = std::make_unique<os::TemporaryFile>(target_, 0666);
    if (temporary_->descriptor() < 0) error_ = os::winErrorFromErrno(errno ? errno : ENOENT, target_);
}

bool FileTarget::Write(std::string_view bytes) {
    while (Ok() && !bytes.empty()) {
        ssize_t written = ::write(Descriptor(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes is treated as a full disk, so the loop cannot spin forever.
        if (written <= 0) {
            error_ = os::winErrorFromErrno(written < 0 ? errno : ENOSPC);
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Ok();
}

bool FileTarget::Commit() {
    if (!Ok() || !temporary_) return false;
    error_ = temporary_->putInPlace();
    return Ok();
}

std::string CannotWriteText(const std::filesystem::path& target, os::WinError error) {
    return "No se puede escribir el fichero "_cp + rt::toCp1252(target.string()) + " (error " +
           std::to_string(os::code(error)) + ").";
}

}  // namespace kx::print
