// Feeds damaged compound index files to the reader and the updater. The input is XORed over a valid file of a
// few tags (an empty input is that file unchanged), so that mutations reach deep into the trees; bytes beyond
// it are appended.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/db/cdx/compound_index.h"

namespace cdx = kx::db::cdx;

namespace {

// Page file over a vector owned by the caller, so the index reads and writes the fuzzed bytes
// directly; reading past the end raises CdxError and writing past it grows the vector.
class MemoryFile : public cdx::PageFile {
  public:
    explicit MemoryFile(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Two comparisons instead of offset plus size, so the check cannot wrap: offset 10 with a
        // size near 2^64 on a 100-byte vector fails the second test.
        if (offset > bytes_.size() || out.size() > bytes_.size() - offset) {
            throw cdx::CdxError(cdx::CdxError::Code::Io, "read past the end");
        }
        std::memcpy(out.data(), bytes_.data() + offset, out.size());
    }
    void write(std::uint64_t offset, std::span<const std::uint8_t> data) override {
        if (offset + data.size() > bytes_.size()) bytes_.resize(offset + data.size());
        std::memcpy(bytes_.data() + offset, data.data(), data.size());
    }
    std::uint64_t size() override { return bytes_.size(); }
    void truncate(std::uint64_t size) override { bytes_.resize(size); }

  private:
    std::vector<std::uint8_t>& bytes_;
};

// Builds the base file: two tags of 300 keys each, a character tag with a FOR expression and a
// numeric tag, so mutations can reach both kinds of key.
std::vector<std::uint8_t> templateFile() {
    std::vector<std::uint8_t> bytes;
    auto index = cdx::CompoundIndex::create(std::make_unique<MemoryFile>(bytes));
    auto add = [&](const char* name, std::uint16_t length, cdx::KeyType type, auto keyOf) {
        cdx::TagDefinition definition;
        definition.name = name;
        definition.keyExpression = name;
        definition.forExpression = length == 10 ? ".NOT. DELETED()" : "";
        definition.keyLength = length;
        definition.keyType = type;
        auto builder = index.buildTag(definition);
        for (std::uint32_t r = 1; r <= 300; ++r)
            builder.add(keyOf(r), r);
        builder.finish();
    };
    add("NAME", 10, cdx::KeyType::Character,
        [](std::uint32_t r) { return "N" + std::to_string(r * 37 % 101); });
    // Amounts run from -39.5 at r=1 to 110 at r=300 in steps of 0.5, so keys of both signs are
    // present.
    add("AMOUNT", 8, cdx::KeyType::Numeric, [](std::uint32_t r) { return cdx::numericKey(r * 0.5 - 40); });
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The base is built on the first call only and copied for each input, so every input starts
    // from the same valid file.
    static const std::vector<std::uint8_t> base = templateFile();
    std::vector<std::uint8_t> bytes = base;
    // Each input byte is XORed onto the byte at its position, so a zero byte leaves that position
    // as built; input past the base's end is appended.
    for (std::size_t i = 0; i < size; ++i) {
        if (i < bytes.size()) {
            bytes[i] ^= data[i];
        } else {
            bytes.push_back(data[i]);
        }
    }
    try {
        auto index = cdx::CompoundIndex::open(std::make_unique<MemoryFile>(bytes));
        // The reads come first: listing, a full backward walk, a partial seek and a seek from the
        // end on every tag, then validation; the first CdxError ends the input.
        for (const cdx::TagDefinition& info : index.tags()) {
            auto tag = index.tag(info.name);
            tag->entries();
            auto cursor = tag->cursor();
            for (bool ok = cursor.last(); ok; ok = cursor.prev()) {
            }
            cursor.seek("N5", cdx::Cursor::Match::Partial);
            // A key as long as the tag's key length, made only of N.
            cursor.seekLast(std::string(info.keyLength, 'N'));
        }
        index.validate(300);
        auto tag = index.tag("NAME");
        // Changes after the reads make the updater meet any damage the reads missed; removals use
        // the build's key formula, so each names an existing record.
        for (std::uint32_t r = 1; r <= 40; ++r)
            tag->insert("M" + std::to_string(r), r);
        for (std::uint32_t r = 1; r <= 300; r += 2)
            tag->remove("N" + std::to_string(r * 37 % 101), r);
        // Deleting a tag touches the directory, then validate checks what the changes left.
        index.deleteTag("AMOUNT");
        index.validate(300);
    } catch (const cdx::CdxError&) {
    }
    return 0;
}
