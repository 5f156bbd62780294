/*
 * Copies a file while expanding SZDD-compressed content. lzCopyFile opens the source and checks
 * its first 14 bytes; any other file goes to copyFile unchanged. An SZDD file is read whole,
 * decoded by expandSzdd, and written to a temporary file beside the target, which putInPlace then
 * moves over it.
 */
#include "platform/os/lz_copy.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/file_functions.h"
#include "platform/os/temporary_file.h"
#include "platform/os/windows_path.h"

namespace kx::os {
namespace {

constexpr char kMagic[] = "SZDD\x88\xF0\x27\x33";
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kWindowSize = 4096;
// Larger files are not pictures a report carries; refusing them bounds the memory an expansion takes.
constexpr std::uint32_t kLargestExpansion = 256u << 20;

bool isSzdd(std::string_view bytes) {
    // The header must be complete so that expandedSize can read bytes 10..13 without running past
    // the input.
    return bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), kMagic, kMagicSize) == 0;
}

std::uint32_t expandedSize(std::string_view header) {
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i)
        size = (size << 8) | static_cast<unsigned char>(header[10 + i]);
    return size;
}

WinError writeWhole(const std::filesystem::path& target, std::string_view bytes, bool failIfExists) {
    TemporaryFile file(target, 0666);
    if (file.descriptor() < 0) return winErrorFromErrno(errno, target);
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t put = ::write(file.descriptor(), bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return winErrorFromErrno(errno, target);
        done += static_cast<std::size_t>(put);
    }
    return file.putInPlace(failIfExists);
}

}  // namespace

std::optional<std::string> expandSzdd(std::string_view compressed) {
    if (!isSzdd(compressed)) return std::nullopt;
    std::uint32_t size = expandedSize(compressed);
    if (size > kLargestExpansion) return std::nullopt;
    std::array<char, kWindowSize> window;
    window.fill(' ');
    // Writing starts 16 bytes before the window's end, and references index the window by absolute
    // position, so early references can reach the initial blanks.
    std::size_t position = kWindowSize - 16;
    std::string out;
    out.reserve(size);
    std::size_t in = kHeaderSize;
    while (out.size() < size) {
        if (in >= compressed.size()) return std::nullopt;
        auto control = static_cast<unsigned char>(compressed[in++]);
        // Control bits are read from the lowest: a set bit means one literal byte, a clear bit a
        // two-byte reference.
        for (int bit = 0; bit < 8 && out.size() < size; ++bit) {
            if (control & (1u << bit)) {
                if (in >= compressed.size()) return std::nullopt;
                char c = compressed[in++];
                out += c;
                window[position] = c;
                position = (position + 1) % kWindowSize;
                continue;
            }
            if (in + 1 >= compressed.size()) return std::nullopt;
            auto low = static_cast<unsigned char>(compressed[in]);
            auto high = static_cast<unsigned char>(compressed[in + 1]);
            in += 2;
            // A 12-bit offset and a 4-bit length: low 0x34 and high 0x12 give offset 0x134 and
            // length 2 + 3 = 5, so lengths run from 3 to 18.
            std::size_t from = low | ((high & 0xF0u) << 4);
            std::size_t length = (high & 0x0Fu) + 3;
            // Copying byte by byte, and writing each byte into the window as it goes, lets a
            // reference overlap the bytes it is producing and so repeat them.
            for (std::size_t k = 0; k < length && out.size() < size; ++k) {
                char c = window[(from + k) % kWindowSize];
                out += c;
                window[position] = c;
                position = (position + 1) % kWindowSize;
            }
        }
    }
    return out;
}

WinError lzCopyFile(std::string_view source, std::string_view target, bool failIfExists) {
    auto from = resolvePath(source);
    if (!from) return from.error();
    auto file = File::open(*from, Access::ReadOnly, Share::Shared);
    if (!file) return file.error();
    char header[kHeaderSize];
    auto read = file->readAt(0, std::as_writable_bytes(std::span(header)));
    if (!read) return read.error();
    // A file under 14 bytes or without the magic is copied unchanged; closing it first means it is
    // not held open during the copy.
    if (!isSzdd(std::string_view(header, *read))) {
        file->close();
        return copyFile(source, target, failIfExists);
    }
    auto size = file->size();
    if (!size) return size.error();
    if (*size > kLargestExpansion) return WinError::InvalidData;
    std::string compressed(*size, '\0');
    auto whole = file->readAt(0, std::as_writable_bytes(std::span(compressed)));
    if (!whole) return whole.error();
    // Trimmed to the bytes actually read, in case the file got shorter after its size was taken.
    compressed.resize(*whole);
    file->close();
    std::optional<std::string> expanded = expandSzdd(compressed);
    if (!expanded) return WinError::InvalidData;
    auto to = resolvePath(target);
    if (!to) return to.error();
    // failIfExists is checked here and also passed to putInPlace, which settles it when the file
    // is put in place.
    if (failIfExists && fileExists(target)) return WinError::FileExists;
    return writeWhole(*to, *expanded, failIfExists);
}

}  // namespace kx::os
