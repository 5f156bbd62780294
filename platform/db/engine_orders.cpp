// The order commands of the run-time face (engine.h).

#include "platform/db/engine.h"
#include "platform/db/tag_keys.h"

namespace kx::db {
namespace {

// The command on the current area, when it holds a table.
template <class Command>
bool onCurrent(std::string_view operation, Command command) {
    // With no usable area the command is skipped and the result is false.
    WorkArea* area = usedArea(operation);
    return area && command(*area);
}

}  // namespace

bool createTag(WorkArea& area, std::string_view cTag, std::string_view cKeyExpression,
               std::string_view cForExpression, bool lUnique, bool lDescending, std::string_view cBag) {
    // Errors from the area are raised through guarded, under the operation name and the area's
    // alias.
    return guarded("ORDCREATE", area.alias(), [&] {
        area.createTag({std::string(cTag), std::string(cKeyExpression), std::string(cForExpression), lUnique,
                        lDescending, std::string(cBag)});
    });
}

bool reindex(WorkArea& area) {
    return guarded("ORDLISTREBUILD", area.alias(), [&] { area.reindex(); });
}

bool setOrder(WorkArea& area, const rt::Value& nOrderOrTagName) {
    return guarded("ORDSETFOCUS", area.alias(), [&] {
        if (nOrderOrTagName.isNumber())
            return area.setOrder(std::size_t(std::max<std::int64_t>(0, nOrderOrTagName.asInteger())));
        if (!nOrderOrTagName.isString())
            throw EngineError(GenCode::Argument, "an order is chosen by number or tag name");
        std::string name = nOrderOrTagName.string();
        // An empty or all-blank name, e.g. "   ", selects order 0 rather than being looked up.
        if (name.find_first_not_of(' ') == std::string::npos) return area.setOrder(0);
        std::size_t number = area.orderNamed(name);
        // An unknown tag name raises NoOrder instead of leaving the focus where it was.
        if (number == 0) throw EngineError(GenCode::NoOrder, "there is no tag " + name);
        area.setOrder(number);
    });
}

bool seek(WorkArea& area, const rt::Value& key, std::optional<bool> lSoft, bool lLast) {
    // found lives outside the lambda because guarded's own result is not the seek's outcome; if
    // the seek fails before assigning, found stays false.
    bool found = false;
    guarded("DBSEEK", area.alias(), [&] {
        // Order 0 has no keys to search, so a seek requires a tag to be selected.
        if (area.orderNumber() == 0) throw EngineError(GenCode::NoOrder, "a seek needs a controlling order");
        found = area.seek(seekKey(key), lSoft, lLast);
    });
    return found;
}

bool deleteTag(WorkArea& area, std::string_view cTag, std::string_view cBag) {
    return guarded("ORDDESTROY", area.alias(), [&] { area.deleteTag(cTag, cBag); });
}

// The current-area forms below each resolve the area through onCurrent, then delegate to the
// overload that takes the area.
bool createTag(std::string_view cTag, std::string_view cKeyExpression, std::string_view cForExpression,
               bool lUnique, bool lDescending, std::string_view cBag) {
    return onCurrent("ORDCREATE", [&](WorkArea& area) {
        return createTag(area, cTag, cKeyExpression, cForExpression, lUnique, lDescending, cBag);
    });
}

bool reindex() {
    return onCurrent("ORDLISTREBUILD", [](WorkArea& area) { return reindex(area); });
}

bool setOrder(const rt::Value& nOrderOrTagName) {
    return onCurrent("ORDSETFOCUS", [&](WorkArea& area) { return setOrder(area, nOrderOrTagName); });
}

bool seek(const rt::Value& key, std::optional<bool> lSoft, bool lLast) {
    return onCurrent("DBSEEK", [&](WorkArea& area) { return seek(area, key, lSoft, lLast); });
}

bool deleteTag(std::string_view cTag, std::string_view cBag) {
    return onCurrent("ORDDESTROY", [&](WorkArea& area) { return deleteTag(area, cTag, cBag); });
}

}  // namespace kx::db
