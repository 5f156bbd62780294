/*
 * Keeps one process-wide, ordered list of parsed resource modules and answers dialog, image, data
 * and string lookups by scanning it from oldest to newest, the first match winning. Each module
 * owns its parsed script and the reader for the files it names, and is held by shared_ptr so a
 * returned dialog can keep it alive.
 */
#include "platform/kit/resources.h"

#include <algorithm>
#include <vector>

#include "platform/kit/image.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

struct Module {
    std::string name;
    ResourceScript script;
    ResourceFileReader reader;
};

std::vector<std::shared_ptr<Module>>& modules() {
    static std::vector<std::shared_ptr<Module>> all;
    return all;
}

}  // namespace

void AddResourceModule(const std::string& cModule, std::string_view script, ResourceFileReader reader) {
    auto module =
        std::make_shared<Module>(Module{cModule, ParseResourceScript(script, cModule), std::move(reader)});
    // Parsing happens first, so a syntax error throws and leaves a same-named module in place; a
    // replacement moves to the end of the search order.
    RemoveResourceModule(cModule);
    modules().push_back(std::move(module));
}

void RemoveResourceModule(const std::string& cModule) {
    auto& all = modules();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& m) { return m->name == cModule; }),
              all.end());
}

void AddEmbeddedResourceModule(const std::string& cModule, std::string_view script,
                               std::span<const EmbeddedFile> files) {
    // The span is captured as a view, so the embedded data must outlive the module; file names
    // match without regard to case.
    AddResourceModule(cModule, script, [files](const std::string& cFile) -> std::optional<std::string> {
        for (const EmbeddedFile& f : files)
            if (rt::equalIgnoringCase(f.cName, cFile))
                return std::string(reinterpret_cast<const char*>(f.pData), f.nSize);
        return std::nullopt;
    });
}

std::shared_ptr<const DialogTemplate> FindDialog(const ResourceName& name) {
    for (const auto& m : modules())
        for (const DialogTemplate& d : m->script.aDialogs)
            if (d.name == name) return std::shared_ptr<const DialogTemplate>(m, &d);
    return nullptr;
}

std::shared_ptr<Image> LoadResourceImage(std::string_view cType, const ResourceName& name, Point* hotSpot) {
    for (const auto& m : modules())
        for (const FileResource& f : m->script.aFiles)
            if (f.cType == cType && f.name == name) {
                // The first resource with that type and name decides; if its file cannot be read,
                // later modules are not tried. cType must be upper case to match.
                auto bytes = m->reader(f.cFile);
                return bytes ? Image::FromBytes(*bytes, hotSpot) : nullptr;
            }
    return nullptr;
}

std::optional<std::string> LoadResourceData(const ResourceName& name) {
    for (const auto& m : modules())
        for (const FileResource& f : m->script.aFiles)
            if (f.name == name) return m->reader(f.cFile);
    return std::nullopt;
}

std::optional<std::string> LoadResourceString(int nId) {
    for (const auto& m : modules())
        if (auto found = m->script.aStrings.find(nId); found != m->script.aStrings.end())
            return found->second;
    return std::nullopt;
}

}  // namespace kx::kit
