#include "web/page_file.h"

#include "platform/os/windows_path.h"
#include "web/html_text.h"

namespace kx::web {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

bool PageFile::create(std::string_view cFile, bool lNew) {
    close();
    auto path = os::resolvePath(cFile);
    if (!path) return false;
    auto file = os::File::open(*path, os::Access::ReadWrite, os::Share::Exclusive,
                               lNew ? os::Disposition::CreateNew : os::Disposition::CreateAlways);
    if (!file) return false;
    file_ = std::move(*file);
    offset_ = 0;
    failed_ = false;
    return true;
}

void PageFile::write(std::string_view cp1252) {
    if (!file_.isOpen()) return;
    buffer_ += pageBytes(cp1252);
    if (buffer_.size() >= kBufferSize) flush();
}

void PageFile::flush() {
    if (buffer_.empty()) return;
    if (file_.writeAt(offset_, std::as_bytes(std::span(buffer_))) != os::WinError::None) failed_ = true;
    offset_ += buffer_.size();
    buffer_.clear();
}

bool PageFile::close() {
    if (!file_.isOpen()) return !failed_;
    flush();
    file_.close();
    return !failed_;
}

}  // namespace kx::web
