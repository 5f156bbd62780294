/*
 * Writes an image as an uncompressed 24-bit BMP, built whole in memory and stored in one write.
 * The two headers come first, then the rows from bottom to top in blue-green-red byte order, each
 * row padded to four bytes. A bitmap handle is first turned into its image.
 */
#include "platform/kit/bmp_writer.h"

#include <cstdint>
#include <string>

#include "platform/kit/image.h"
#include "platform/os/temporary_file.h"

namespace kx::kit {
namespace {

// Little-endian: the low byte comes first.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots an inch

}  // namespace

bool SaveBmp(const Image& image, const std::filesystem::path& path) {
    auto width = static_cast<std::uint32_t>(image.Width());
    auto height = static_cast<std::uint32_t>(image.Height());
    // Rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes, stored in 16.
    std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    std::uint32_t pixels = stride * height;
    std::string out;
    out.reserve(kFileHeader + kInfoHeader + pixels);
    out += "BM";
    put32(out, kFileHeader + kInfoHeader + pixels);
    put32(out, 0);
    put32(out, kFileHeader + kInfoHeader);
    put32(out, kInfoHeader);
    put32(out, width);
    put32(out, height);  // positive: the bottom row first
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // no compression
    put32(out, pixels);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
    // Counts from height - 1 down to 0 without wrapping; with a height of 0 the loop does not run.
    for (std::uint32_t row = height; row-- > 0;) {
        std::size_t start = out.size();
        for (std::uint32_t x = 0; x < width; ++x) {
            Colour c = image.PixelAt(static_cast<int>(x), static_cast<int>(row));
            out += static_cast<char>(BlueOf(c));
            out += static_cast<char>(GreenOf(c));
            out += static_cast<char>(RedOf(c));
        }
        // Zero bytes fill the row out to the stride.
        out.append(stride - (out.size() - start), '\0');
    }
    // True only when the file's contents were replaced without error.
    return os::replaceFileContents(path, out) == os::WinError::None;
}

bool SaveBitmapFile(HGdi hBitmap, const std::filesystem::path& path) {
    auto bitmap = BitmapOf(hBitmap);
    // A handle with no bitmap gives false, and nothing is written.
    return bitmap && SaveBmp(*bitmap, path);
}

}  // namespace kx::kit
