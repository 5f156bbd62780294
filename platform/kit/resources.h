#pragma once
// The resource modules of the process: resource scripts compiled into the program (kx_embed_resources in
// CMake) or added at run time, with the files their BITMAP, ICON and CURSOR lines name. Lookups search the
// modules in the order they were added, by name without regard to case or by number.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/kit/geometry.h"
#include "platform/kit/resource_script.h"

namespace kx::kit {

class Image;

// Reads a file that a script names; nothing when it is missing.
using ResourceFileReader = std::function<std::optional<std::string>(const std::string& cFile)>;

// Parses the script now (a syntax error is a ResourceError) and adds it; a module of the same name is
// replaced.
void AddResourceModule(const std::string& cModule, std::string_view script, ResourceFileReader reader);
void RemoveResourceModule(const std::string& cModule);

struct EmbeddedFile {
    const char* cName;
    const unsigned char* pData;
    std::size_t nSize;
};
// The registration that kx_embed_resources generates.
void AddEmbeddedResourceModule(const std::string& cModule, std::string_view script,
                               std::span<const EmbeddedFile> files);

// The template stays valid while the caller holds it, even if its module is replaced.
std::shared_ptr<const DialogTemplate> FindDialog(const ResourceName& name);
// A BITMAP, ICON or CURSOR resource as a picture; nullptr when missing or unreadable.
std::shared_ptr<Image> LoadResourceImage(std::string_view cType, const ResourceName& name,
                                         Point* hotSpot = nullptr);
std::optional<std::string> LoadResourceString(int nId);
// The bytes of the file a resource of any file type (BITMAP, ICON, CURSOR, HTML, RCDATA) names.
std::optional<std::string> LoadResourceData(const ResourceName& name);

}  // namespace kx::kit
