#include "testscript/store_folder.h"

#include "platform/rt/strings.h"

namespace kx::testscript {
namespace {

constexpr std::string_view kInitialFolder = "c:\\";
// Characters that would lead a file elsewhere or that a Windows file name refuses.
constexpr std::string_view kRefusedInNames = "\\/:<>\"|?*";

std::string& storeFolder() {
    static std::string folder(kInitialFolder);
    return folder;
}

// A title as one file name: never a path, never a name the path layer refuses.
std::string safeFileName(std::string_view cTitle) {
    std::string name;
    for (std::size_t i = 0; i < cTitle.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cTitle[i]);
        if (cTitle.substr(i, 2) == "..") {
            name += '_';
            ++i;
        } else {
            name += c < 0x20 || kRefusedInNames.find(static_cast<char>(c)) != std::string_view::npos
                        ? '_'
                        : static_cast<char>(c);
        }
    }
    return name;
}

}  // namespace

std::string SETPATHSTORE(std::string cFolder) {
    storeFolder() = cFolder;
    return cFolder;
}

std::string SECUREPATH(std::string_view cPath) {
    std::string path(rt::alltrim(cPath));
    if (!path.ends_with('\\')) path += '\\';
    return path;
}

void STOREINFO() {}

std::string StoreFolder() {
    return rt::alltrim(storeFolder()).empty() ? std::string(kInitialFolder) : SECUREPATH(storeFolder());
}

std::string ScriptFilePath(std::string_view cTitle) {
    return StoreFolder() + (rt::alltrim(cTitle).empty() ? std::string("Noname") : safeFileName(cTitle)) +
           ".src";
}

}  // namespace kx::testscript
