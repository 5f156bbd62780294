#pragma once
// The records exchanged with the management panel by WM_COPYDATA, byte for byte: numbers 32-bit
// little-endian, texts in the code page cut to their field less one byte and ended by a zero (the bytes after
// it zero), the three address lists of a mail padded with blanks to their whole field without a zero.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::shell {

inline constexpr std::uint32_t kMailRecord = 1001;
inline constexpr std::uint32_t kAddressRecord = 1002;
inline constexpr std::uint32_t kRunRecord = 1003;
inline constexpr std::uint32_t kFileRecord = 1004;
inline constexpr std::uint32_t kRunProgress = 1005;
inline constexpr std::uint32_t kRunNotice = 1006;
inline constexpr std::uint32_t kAnnounceRecord = 1011;
inline constexpr std::uint32_t kCloseOrder = 1012;
inline constexpr std::uint32_t kClosedRecord = 1013;

// Sizes of the fields a caller checks before sending, so that a cut never names another target.
inline constexpr std::size_t kAddressField = 256;  // to, cc and bcc of a mail
inline constexpr std::size_t kFilesField = 2048;   // a mail's attachments
inline constexpr std::size_t kUrlField = 512;      // 1002
inline constexpr std::size_t kPathField = 512;     // 1004
inline constexpr std::size_t kProgramField = 256;  // a run's program and folder
inline constexpr std::size_t kParamsField = 512;   // a run's parameters

// Whether a text fits a field with its terminating zero.
inline bool FitsField(std::string_view cText, std::size_t nField) {
    return cText.size() < nField;
}

struct MailFields {
    std::uint32_t nId = 0;
    std::string cTo{};
    std::string cCc{};
    std::string cBcc{};
    std::string cSubject{};
    std::string cText{};
    std::string cFiles{};
    std::uint32_t nShowDialog = 0;
    std::uint32_t hApp = 0;
};
std::string MailRecord(const MailFields& mail);                            // 3596 bytes
std::string AddressRecord(std::string_view cUrl, std::uint32_t nFlag);     // 516
std::string FileRecord(std::uint32_t nTick, std::string_view cPath);       // 516
std::string AnnounceRecord(std::uint32_t nProcessId, std::uint32_t hApp);  // 8
std::string ClosedRecord(std::uint32_t nProcessId);                        // 4

struct RunFields {
    std::uint32_t nIdInstance = 0;
    std::string cFullPath{};
    std::string cParams{};
    std::string cDirExec{};
    std::uint32_t nWaitRun = 0;
    std::uint32_t nShowProgress = 0;
};
std::string RunRecord(const RunFields& run);  // 1036

// A result record {id, result}: exactly 8 bytes; anything else is none.
struct PanelResult {
    std::uint32_t nId = 0;
    std::int32_t nResult = 0;
};
std::optional<PanelResult> ReadResult(std::string_view cBytes);

// Every byte but the ASCII letters as "%" and two upper-case hexadecimal digits.
std::string KXCC_ESCAPE(std::string_view cText);
// "%" and two hexadecimal digits (either case) become that byte; then every "+" becomes a blank.
std::string KXCC_UNESCAPE(std::string_view cText);

}  // namespace kx::shell
