/*
 * Builds and reads the byte images of the panel's records. Each builder starts a zero-filled
 * Record of the record's fixed size, chains number, text and padded calls at fixed offsets and
 * takes the bytes. Offsets and sizes add up to the size: for a mail, 4 + 3×256 + 256 + 512 + 2048
 * + 4 + 4 = 3596. ReadResult reads numbers back with numberAt. KXCC_ESCAPE and KXCC_UNESCAPE
 * handle percent-escaped text.
 */
#include "shell/panel_records.h"

namespace kx::shell {
namespace {

class Record {
  public:
    // Every byte starts at zero, so a text's terminator and the unused bytes after it need no
    // writing.
    explicit Record(std::size_t size) : bytes_(size, '\0') {}
    // Little-endian: 1002 (0x3EA) is written as EA 03 00 00.
    Record& number(std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    Record& text(std::size_t offset, std::size_t size, std::string_view cText) {
        // Keeps at most size - 1 bytes, so the field's last byte stays zero: a 600-byte address in
        // a 512-byte field keeps 511.
        cText = cText.substr(0, size - 1);
        bytes_.replace(offset, cText.size(), cText);
        return *this;
    }
    // A non-empty list fills the whole field with blanks after it and no zero; an empty one stays zeros.
    Record& padded(std::size_t offset, std::size_t size, std::string_view cText) {
        if (cText.empty()) return *this;
        // A list is cut to the whole field with no room for a zero, and blanks fill the rest.
        std::string field(cText.substr(0, size));
        field.resize(size, ' ');
        bytes_.replace(offset, size, field);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Reverses number. Each byte is cast to unsigned char first so that a byte of 0x80 or more does
// not sign-extend. The caller keeps offset + 4 within the bytes.
std::uint32_t numberAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

bool asciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string MailRecord(const MailFields& mail) {
    return Record(3596)
        .number(0, mail.nId)
        .padded(4, kAddressField, mail.cTo)
        .padded(260, kAddressField, mail.cCc)
        .padded(516, kAddressField, mail.cBcc)
        .text(772, 256, mail.cSubject)
        .text(1028, 512, mail.cText)
        .text(1540, kFilesField, mail.cFiles)
        .number(3588, mail.nShowDialog)
        .number(3592, mail.hApp)
        .bytes();
}

std::string AddressRecord(std::string_view cUrl, std::uint32_t nFlag) {
    return Record(516).text(0, kUrlField, cUrl).number(512, nFlag).bytes();
}

std::string FileRecord(std::uint32_t nTick, std::string_view cPath) {
    return Record(516).number(0, nTick).text(4, kPathField, cPath).bytes();
}

std::string AnnounceRecord(std::uint32_t nProcessId, std::uint32_t hApp) {
    return Record(8).number(0, nProcessId).number(4, hApp).bytes();
}

std::string ClosedRecord(std::uint32_t nProcessId) {
    return Record(4).number(0, nProcessId).bytes();
}

std::string RunRecord(const RunFields& run) {
    return Record(1036)
        .number(0, run.nIdInstance)
        .text(4, kProgramField, run.cFullPath)
        .text(260, kParamsField, run.cParams)
        .text(772, kProgramField, run.cDirExec)
        .number(1028, run.nWaitRun)
        .number(1032, run.nShowProgress)
        .bytes();
}

std::optional<PanelResult> ReadResult(std::string_view cBytes) {
    if (cBytes.size() != 8) return std::nullopt;
    // The second number is read as signed: FF FF FF FF gives -1.
    return PanelResult{numberAt(cBytes, 0), static_cast<std::int32_t>(numberAt(cBytes, 4))};
}

// Digits, blanks and punctuation are escaped too: "a b" becomes "a%20b". The reserve covers the
// worst case of three bytes per input byte.
std::string KXCC_ESCAPE(std::string_view cText) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(cText.size() * 3);
    for (char c : cText) {
        auto byte = static_cast<unsigned char>(c);
        if (asciiLetter(byte)) {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
    }
    return out;
}

std::string KXCC_UNESCAPE(std::string_view cText) {
    std::string out;
    out.reserve(cText.size());
    for (std::size_t i = 0; i < cText.size(); ++i) {
        // A "%" needs two more characters, so i + 2 < size: "%41" becomes "A", while "%4" and
        // "%G1" stay as they are.
        bool escaped = cText[i] == '%' && i + 2 < cText.size() && hexDigit(cText[i + 1]) >= 0 &&
                       hexDigit(cText[i + 2]) >= 0;
        if (!escaped) {
            out += cText[i];
            continue;
        }
        out += static_cast<char>(hexDigit(cText[i + 1]) * 16 + hexDigit(cText[i + 2]));
        i += 2;
    }
    // Runs after decoding, so an escaped "%2B" also ends as a blank.
    for (char& c : out)
        if (c == '+') c = ' ';
    return out;
}

}  // namespace kx::shell
