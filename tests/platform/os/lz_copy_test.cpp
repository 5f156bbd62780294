/*
 * Tests SZDD expansion on a hand-built compressed stream, and tests lzCopyFile, which copies a
 * file without the SZDD header unchanged and expands one that has it.
 */
#include "platform/os/lz_copy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/os/windows_path.h"
#include "tests/support/temp_data_root.h"

namespace {

using kx::os::expandSzdd;
using kx::os::lzCopyFile;
using kx::os::WinError;

// "ABC" as literals, a six-byte reference back to them, a reference into the window's starting blanks, "\n".
std::string compressed() {
    std::string header(
        "SZDD\x88\xF0\x27\x33"
        "AT",
        10);
    // The expanded length in little-endian order: 13, the size of "ABCABCABC   \n".
    header += std::string("\x0D\x00\x00\x00", 4);
    // Control bits, lowest first: 3 literals, a reference, a reference, a literal.
    std::string data(
        "\x27"
        "ABC"
        "\xF0\xF3"
        "\x00\x00"
        "\n",
        9);
    // 23 bytes in all: the 10-byte signature, the 4-byte length and 9 bytes of data.
    return header + data;
}

// Reads the whole file in binary mode, so the expanded bytes compare exactly.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(LzCopy, ExpandsReferencesIntoTheWindowAndItsStartingBlanks) {
    EXPECT_EQ(expandSzdd(compressed()), "ABCABCABC   \n");
    std::string cut = compressed();
    // Dropping the final literal leaves fewer bytes than the header's length promises, so
    // expansion fails.
    cut.pop_back();
    EXPECT_FALSE(expandSzdd(cut)) << "cut short";
    EXPECT_FALSE(expandSzdd("plain text, not compressed"));
}

TEST(LzCopy, CopiesPlainFilesAsTheyAreAndExpandsCompressedOnes) {
    kxtest::TempDataRoot root;
    std::ofstream(root / "logo.bm_", std::ios::binary) << compressed();
    std::ofstream(root / "plain.bmp", std::ios::binary) << "BM plain";
    auto path = [&](const char* name) { return kx::os::windowsPathFromLinux(root / name); };
    EXPECT_EQ(lzCopyFile(path("logo.bm_"), path("logo.bmp"), true), WinError::None);
    EXPECT_EQ(read(root / "logo.bmp"), "ABCABCABC   \n");
    EXPECT_EQ(lzCopyFile(path("plain.bmp"), path("copy.bmp"), true), WinError::None);
    EXPECT_EQ(read(root / "copy.bmp"), "BM plain");
    // With true as the third argument an existing target is refused, and its content stays as it
    // was.
    EXPECT_EQ(lzCopyFile(path("logo.bm_"), path("copy.bmp"), true), WinError::FileExists);
    EXPECT_EQ(read(root / "copy.bmp"), "BM plain");
    EXPECT_EQ(lzCopyFile(path("missing.bmp"), path("x.bmp"), true), WinError::FileNotFound);
    // The first 20 bytes stop inside the compressed data; the copy fails and leaves no partial
    // output file behind.
    std::ofstream(root / "cut.bm_", std::ios::binary) << compressed().substr(0, 20);
    EXPECT_EQ(lzCopyFile(path("cut.bm_"), path("cut.bmp"), true), WinError::InvalidData);
    EXPECT_FALSE(std::filesystem::exists(root / "cut.bmp"));
}

}  // namespace
