#include "platform/kit/registered_messages.h"

#include <cctype>
#include <map>
#include <string>

namespace kx::kit {
namespace {

constexpr unsigned kFirst = 0xC000;
constexpr unsigned kCount = 0x4000;

std::string upperAscii(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

unsigned RegisterWindowMessage(std::string_view cName) {
    static std::map<std::string, unsigned> byName;
    static std::map<unsigned, std::string> byNumber;
    std::string key = upperAscii(cName);
    if (auto found = byName.find(key); found != byName.end()) return found->second;
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : key)
        hash = (hash ^ c) * 16777619u;
    unsigned number = kFirst + hash % kCount;
    while (byNumber.count(number))
        number = kFirst + (number - kFirst + 1) % kCount;
    byName[key] = number;
    byNumber[number] = key;
    return number;
}

}  // namespace kx::kit
