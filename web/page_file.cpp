/*
 * Implements PageFile over a POSIX descriptor. createAt truncates an existing file, or with lNew
 * refuses it through O_EXCL, and clears failed_ for the new file. write gathers text in buffer_,
 * converting it with pageBytes only when some byte is above 0x7F, and flushes once the buffer
 * reaches 64 KiB; close flushes the rest. A failed write sets failed_, which stops further
 * flushing, drops what is buffered and makes close return false.
 */
#include "web/page_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/windows_path.h"
#include "web/html_text.h"

namespace kx::web {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

bool PageFile::create(std::string_view cFile, bool lNew) {
    auto path = os::resolvePath(cFile);
    return path && createAt(*path, lNew);
}

bool PageFile::createAt(const std::filesystem::path& path, bool lNew) {
    close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (lNew ? O_EXCL : O_TRUNC);
    descriptor_ = ::open(path.c_str(), flags, 0666);
    failed_ = false;
    return descriptor_ >= 0;
}

void PageFile::write(std::string_view cp1252) {
    if (descriptor_ < 0) return;
    // Most of a page is ASCII, the same in both encodings.
    bool ascii = std::all_of(cp1252.begin(), cp1252.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        buffer_ += cp1252;
    } else {
        buffer_ += pageBytes(cp1252);
    }
    if (buffer_.size() >= kBufferSize) flush();
}

void PageFile::flush() {
    for (std::size_t done = 0; done < buffer_.size() && !failed_;) {
        ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
        // An interrupted write is retried; any other error ends the loop through failed_.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) failed_ = true;
        if (written > 0) done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

bool PageFile::close() {
    if (descriptor_ < 0) return !failed_;
    flush();
    if (::close(descriptor_) != 0) failed_ = true;
    descriptor_ = -1;
    return !failed_;
}

}  // namespace kx::web
