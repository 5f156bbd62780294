/*
 * Wraps a chm_lib handle. Open builds the object only when chm_open succeeds, and the constructor
 * lists the entry names once. Find and Read search that list without regard to case, and Read then
 * fetches an entry's bytes through the handle, which the destructor closes.
 */
#include "shell/chm_file.h"

#include <chm_lib.h>

#include "platform/rt/text.h"

namespace kx::shell {
namespace {

int collectName(chmFile*, chmUnitInfo* unit, void* context) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(unit->path);
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::unique_ptr<ChmFile> ChmFile::Open(const std::filesystem::path& path) {
    chmFile* handle = chm_open(path.c_str());
    if (!handle) return nullptr;
    return std::unique_ptr<ChmFile>(new ChmFile(handle, path));
}

ChmFile::ChmFile(chmFile* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {
    // Only normal file entries are collected, and Find and Read search this list only.
    chm_enumerate(handle_, CHM_ENUMERATE_FILES | CHM_ENUMERATE_NORMAL, collectName, &names_);
}

ChmFile::~ChmFile() {
    chm_close(handle_);
}

std::optional<std::string> ChmFile::Find(std::string_view cName) const {
    // For example "HTML/Intro.htm" becomes "/html/intro.htm", which matches a stored
    // "/html/Intro.htm"; the stored spelling is what is returned.
    std::string wanted = rt::lower(cName.starts_with('/') ? std::string(cName) : "/" + std::string(cName));
    for (const std::string& name : names_)
        if (rt::lower(name) == wanted) return name;
    return std::nullopt;
}

std::optional<std::string> ChmFile::Read(std::string_view cName) const {
    std::optional<std::string> name = Find(cName);
    chmUnitInfo unit{};
    if (!name || chm_resolve_object(handle_, name->c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The buffer is sized to the entry's length and filled from offset 0; a shorter read gives
    // nothing rather than partial bytes.
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    LONGINT64 got = chm_retrieve_object(handle_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                        static_cast<LONGINT64>(unit.length));
    if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
    return bytes;
}

}  // namespace kx::shell
