// DBSEEK(), ORDSETFOCUS(), ORDCREATE() and the other order functions in the registry.

#include "platform/db/cdx/key_encoding.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/tag_order.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

using rt::Args;
using rt::argument;
using rt::Value;

WorkArea* current() {
    return workspace().currentArea();
}

std::string text(const Value& value) {
    return value.isString() ? value.string() : std::string();
}

// The order an argument names: a number, a tag name, or (nothing) the controlling order; 0 when none.
std::size_t orderOf(WorkArea& area, const Value& which) {
    if (which.isNumber()) {
        auto number = std::size_t(std::max<std::int64_t>(0, which.asInteger()));
        return number <= area.orderCount() ? number : 0;
    }
    if (which.isString()) return area.orderNamed(which.text());
    return area.orderNumber();
}

// A text about an order of the current area, "" without area or order.
Value aboutOrder(const Value& which, const std::function<std::string(WorkArea&, std::size_t)>& about) {
    WorkArea* area = current();
    std::size_t number = area ? orderOf(*area, which) : 0;
    return Value::string(number ? about(*area, number) : std::string());
}

// The orders of one bag (by name), or of all open bags.
std::vector<std::size_t> ordersIn(WorkArea& area, const Value& bag) {
    std::vector<std::size_t> numbers;
    for (std::size_t n = 1; n <= area.orderCount(); ++n) {
        const IndexFile* file = area.bagOf(n);
        if (!bag.isString() || bag.text().empty() ||
            (file && file->bagName() == rt::upper(std::filesystem::path(bag.string()).stem().string())))
            numbers.push_back(n);
    }
    return numbers;
}

Value scopeValue(TagOrder& order, const std::optional<Key>& key) {
    if (!key) return {};
    if (order.keys().type() == cdx::KeyType::Numeric) return Value::decimal(cdx::decodeNumericKey(*key), 2);
    if (order.keys().type() == cdx::KeyType::Logical) return Value::logical(*key == "T");
    return Value::string(*key);
}

}  // namespace

void registerOrderFunctions() {
    auto add = [](const char* name, rt::Function function) {
        rt::registerFunction(name, std::move(function));
    };

    add("DBSEEK", [](Args args) {
        std::optional<bool> soft;
        if (argument(args, 1).isLogical()) soft = argument(args, 1).asLogical();
        return Value::logical(
            seek(argument(args, 0), soft, argument(args, 2).isLogical() && argument(args, 2).asLogical()));
    });
    add("DBSETORDER", [](Args args) {
        setOrder(argument(args, 0).isNil() ? Value::integer(0) : argument(args, 0));
        return Value();
    });
    add("ORDSETFOCUS", [](Args args) {
        Value previous =
            aboutOrder(Value(), [](WorkArea& area, std::size_t n) { return area.order(n).name(); });
        if (!argument(args, 0).isNil()) setOrder(argument(args, 0));
        return previous;
    });
    add("INDEXORD",
        [](Args) { return Value::integer(current() ? std::int64_t(current()->orderNumber()) : 0); });
    add("ORDCREATE", [](Args args) {
        std::string bag = text(argument(args, 0));
        std::string tag = text(argument(args, 1));
        if (tag.empty()) tag = std::filesystem::path(bag).stem().string();
        createTag(tag, text(argument(args, 2)), text(argument(args, 5)),
                  argument(args, 4).isLogical() && argument(args, 4).asLogical(),
                  argument(args, 6).isLogical() && argument(args, 6).asLogical(), bag);
        return Value();
    });
    add("ORDLISTREBUILD", [](Args) {
        reindex();
        return Value();
    });
    add("ORDDESTROY", [](Args args) {
        deleteTag(text(argument(args, 0)), text(argument(args, 1)));
        return Value();
    });
    add("ORDNAME", [](Args args) {
        WorkArea* area = current();
        if (!area) return Value::string("");
        std::vector<std::size_t> numbers = ordersIn(*area, argument(args, 1));
        std::size_t nth = argument(args, 0).isNumber()
                              ? std::size_t(std::max<std::int64_t>(0, argument(args, 0).asInteger()))
                              : 0;
        if (!argument(args, 0).isNumber()) return Value::string(area->controllingOrder().name());
        return Value::string(nth >= 1 && nth <= numbers.size() ? area->order(numbers[nth - 1]).name() : "");
    });
    add("ORDKEY", [](Args args) {
        return aboutOrder(argument(args, 0),
                          [](WorkArea& area, std::size_t n) { return area.order(n).keyExpression(); });
    });
    add("INDEXKEY", [](Args args) {
        Value which =
            argument(args, 0).isNumber() && argument(args, 0).asInteger() == 0 ? Value() : argument(args, 0);
        return aboutOrder(which, [](WorkArea& area, std::size_t n) { return area.order(n).keyExpression(); });
    });
    add("ORDFOR", [](Args args) {
        return aboutOrder(argument(args, 0),
                          [](WorkArea& area, std::size_t n) { return area.order(n).forExpression(); });
    });
    add("ORDBAGNAME", [](Args args) {
        return aboutOrder(argument(args, 0), [](WorkArea& area, std::size_t n) {
            const IndexFile* bag = area.bagOf(n);
            return bag ? bag->bagName() : std::string();
        });
    });
    add("ORDCOUNT", [](Args args) {
        return Value::integer(current() ? std::int64_t(ordersIn(*current(), argument(args, 0)).size()) : 0);
    });
    add("ORDLISTADD", [](Args args) {
        WorkArea* area = usedArea("ORDLISTADD");
        if (area)
            guarded("ORDLISTADD", text(argument(args, 0)), [&] { area->addIndex(text(argument(args, 0))); });
        return Value();
    });
    add("ORDLISTCLEAR", [](Args) {
        if (WorkArea* area = current()) area->clearIndexes();
        return Value();
    });
    // ORDSCOPE(0 top | 1 bottom, [value]): the previous bound; NIL clears the bound.
    add("ORDSCOPE", [](Args args) {
        WorkArea* area = current();
        auto* order = area ? dynamic_cast<TagOrder*>(&area->controllingOrder()) : nullptr;
        if (!order) return Value();
        bool bottom = argument(args, 0).isNumber() && argument(args, 0).asInteger() == 1;
        Value previous = scopeValue(*order, bottom ? order->scopeBottom() : order->scopeTop());
        if (args.size() >= 2) {
            guarded("ORDSCOPE", area->alias(), [&] {
                std::optional<Key> bound;
                if (!argument(args, 1).isNil()) bound = seekKey(argument(args, 1));
                bottom ? order->setScope(order->scopeTop(), bound)
                       : order->setScope(bound, order->scopeBottom());
            });
        }
        return previous;
    });
}

}  // namespace kx::db
