// The order commands of the run-time face (engine.h).

#include "platform/db/engine.h"
#include "platform/db/tag_keys.h"

namespace kx::db {
namespace {

bool onArea(std::string_view operation, const std::function<void(WorkArea&)>& action) {
    WorkArea* area = usedArea(operation);
    if (!area) return false;
    return guarded(operation, area->alias(), [&] { action(*area); });
}

}  // namespace

bool createTag(std::string_view cTag, std::string_view cKeyExpression, std::string_view cForExpression,
               bool lUnique, bool lDescending, std::string_view cBag) {
    return onArea("ORDCREATE", [&](WorkArea& area) {
        area.createTag({std::string(cTag), std::string(cKeyExpression), std::string(cForExpression), lUnique,
                        lDescending, std::string(cBag)});
    });
}

bool reindex() {
    return onArea("ORDLISTREBUILD", [](WorkArea& area) { area.reindex(); });
}

bool setOrder(const rt::Value& nOrderOrTagName) {
    return onArea("ORDSETFOCUS", [&](WorkArea& area) {
        if (nOrderOrTagName.isNumber())
            return area.setOrder(std::size_t(std::max<std::int64_t>(0, nOrderOrTagName.asInteger())));
        if (!nOrderOrTagName.isString())
            throw EngineError(GenCode::Argument, "an order is chosen by number or tag name");
        std::string name = nOrderOrTagName.string();
        if (name.find_first_not_of(' ') == std::string::npos) return area.setOrder(0);
        std::size_t number = area.orderNamed(name);
        if (number == 0) throw EngineError(GenCode::NoOrder, "there is no tag " + name);
        area.setOrder(number);
    });
}

bool seek(const rt::Value& key, std::optional<bool> lSoft, bool lLast) {
    bool found = false;
    onArea("DBSEEK", [&](WorkArea& area) {
        if (area.orderNumber() == 0) throw EngineError(GenCode::NoOrder, "a seek needs a controlling order");
        found = area.seek(seekKey(key), lSoft, lLast);
    });
    return found;
}

bool deleteTag(std::string_view cTag, std::string_view cBag) {
    return onArea("ORDDESTROY", [&](WorkArea& area) { area.deleteTag(cTag, cBag); });
}

}  // namespace kx::db
