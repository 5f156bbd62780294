/*
 * LogLine builds one JSON object a message by concatenating strings. For WM_COPYDATA it adds the
 * code, size and hex bytes. It then looks the record up in the layouts table by code and exact
 * size, decoding each field as a little-endian 32-bit number or as padded text turned into UTF-8.
 */
#include "tools/kxpanel/record_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/kit/messages.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::kxpanel {
namespace {

enum class Kind { Number, Text };

struct Field {
    const char* name;
    std::size_t offset;
    std::size_t size;  // text fields: their size in the record
    Kind kind;
};

// The records the panel knows, by code and size.
struct Layout {
    // A 0 entry matches any code, by size alone.
    std::uint32_t code;  // 0: any code
    std::size_t size;
    std::vector<Field> fields;
};

const std::vector<Layout>& layouts() {
    // Built once, on the first call. Every field ends within its layout's size; for example,
    // appHwnd at 3592 plus 4 is 3596.
    static const std::vector<Layout> known = {
        {1001,
         3596,
         {{"nId", 0, 4, Kind::Number},
          {"to", 4, 256, Kind::Text},
          {"cc", 260, 256, Kind::Text},
          {"bcc", 516, 256, Kind::Text},
          {"subject", 772, 256, Kind::Text},
          {"text", 1028, 512, Kind::Text},
          {"files", 1540, 2048, Kind::Text},
          {"showDialog", 3588, 4, Kind::Number},
          {"appHwnd", 3592, 4, Kind::Number}}},
        {1002, 516, {{"address", 0, 512, Kind::Text}, {"flag", 512, 4, Kind::Number}}},
        {1004, 516, {{"tick", 0, 4, Kind::Number}, {"path", 4, 512, Kind::Text}}},
        {1011, 8, {{"processId", 0, 4, Kind::Number}, {"appHwnd", 4, 4, Kind::Number}}},
        {1013, 4, {{"processId", 0, 4, Kind::Number}}},
        // Results the panel sends back.
        {1001, 8, {{"nId", 0, 4, Kind::Number}, {"nResult", 4, 4, Kind::Number}}},
        {1003, 8, {{"nId", 0, 4, Kind::Number}, {"nResult", 4, 4, Kind::Number}}},
        {1005, 8, {{"nId", 0, 4, Kind::Number}, {"nResult", 4, 4, Kind::Number}}},
        {1006, 8, {{"nId", 0, 4, Kind::Number}, {"nResult", 4, 4, Kind::Number}}},
        // Program-run requests, whatever their type.
        {0,
         1036,
         {{"nIdInstance", 0, 4, Kind::Number},
          {"fullPath", 4, 256, Kind::Text},
          {"params", 260, 512, Kind::Text},
          {"dirExec", 772, 256, Kind::Text},
          {"waitRun", 1028, 4, Kind::Number},
          {"showProgress", 1032, 4, Kind::Number}}},
    };
    return known;
}

// Table order decides: code 1001 with 8 bytes gets the result layout. The code-0 layout comes
// last, so 2000 with 1036 bytes logs as a program-run request.
const Layout* layoutOf(std::uint32_t code, std::size_t size) {
    for (const Layout& layout : layouts())
        if ((layout.code == code || layout.code == 0) && layout.size == size) return &layout;
    return nullptr;
}

std::uint32_t number(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // The bytes are read from the highest down, so bytes 2A 00 00 00 give 42.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

// A text field: up to its first zero, without the blanks that pad it.
std::string text(std::string_view bytes, std::size_t offset, std::size_t size) {
    // The size already matched the layout exactly, so each field's range lies inside the record.
    std::string_view field = bytes.substr(offset, size);
    field = field.substr(0, field.find('\0'));
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return rt::toUtf8(field);
}

std::string quoted(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Two lowercase digits a byte, high nibble first: 0xAF gives "af".
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Local time to the millisecond. Adding 1000 and dropping the first digit pads the milliseconds: 7
// becomes "1007", then "007".
std::string timeNow() {
    auto now = rt::clock().now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text) + "." + std::to_string(1000 + millis).substr(1);
}

}  // namespace

std::string LogLine(const kit::ForeignMessage& message) {
    std::string line =
        "{\"time\":" + quoted(timeNow()) + ",\"sender\":" + std::to_string(message.nSenderPid) +
        ",\"target\":" + std::to_string(message.hTarget) + ",\"message\":" + std::to_string(message.nMsg) +
        ",\"wParam\":" + std::to_string(message.nWParam);
    // Other messages end with their lParam and have no record to decode.
    if (message.nMsg != kit::WM_COPYDATA)
        return line + ",\"lParam\":" + std::to_string(message.nLParam) + "}";
    line += ",\"code\":" + std::to_string(message.nCode) +
            ",\"size\":" + std::to_string(message.cData.size()) + ",\"hex\":" + quoted(hex(message.cData));
    // An unknown code or size leaves only the hex bytes.
    if (const Layout* layout = layoutOf(message.nCode, message.cData.size())) {
        for (const Field& field : layout->fields) {
            line += ",";
            line += quoted(field.name);
            line += ":";
            line += field.kind == Kind::Number ? std::to_string(number(message.cData, field.offset))
                                               : quoted(text(message.cData, field.offset, field.size));
        }
    }
    return line + "}";
}

}  // namespace kx::kxpanel
