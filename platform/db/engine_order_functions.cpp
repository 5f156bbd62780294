// DBSEEK(), ORDSETFOCUS(), ORDCREATE() and the other order functions in the registry.

#include "platform/db/cdx/key_encoding.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/tag_order.h"
#include "platform/rt/arguments.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

using rt::Value;

// The current work area, or null when none is selected; every caller here checks for null before
// use.
WorkArea* current() {
    return workspace().currentArea();
}

// The order an argument names: a number, a tag name, or (nothing) the controlling order; 0 when none.
std::size_t orderOf(WorkArea& area, const Value& which) {
    // Negative numbers clamp to 0, and a number above orderCount also gives 0, so ORDKEY(5) with
    // three orders yields "" rather than failing.
    if (which.isNumber()) {
        auto number = std::size_t(std::max<std::int64_t>(0, which.asInteger()));
        return number <= area.orderCount() ? number : 0;
    }
    if (which.isString()) return area.orderNamed(which.text());
    // Any other argument, NIL included, means the controlling order; a missing tag name also ends
    // up as 0 through orderNamed.
    return area.orderNumber();
}

// A text about an order of the current area, "" without area or order.
Value aboutOrder(const Value& which, const std::function<std::string(WorkArea&, std::size_t)>& about) {
    WorkArea* area = current();
    // With no area or no matching order, `about` is never called, so it only ever sees an order
    // number from 1 to orderCount.
    std::size_t number = area ? orderOf(*area, which) : 0;
    return Value::string(number ? about(*area, number) : std::string());
}

// The orders of one bag (by name), or of all open bags.
std::vector<std::size_t> ordersIn(WorkArea& area, const Value& bag) {
    std::vector<std::size_t> numbers;
    for (std::size_t n = 1; n <= area.orderCount(); ++n) {
        const IndexFile* file = area.bagOf(n);
        // A non-string or empty bag keeps every order. Otherwise the argument's stem is
        // upper-cased, so "c:\data\Sales.cdx" matches a bag whose bagName is SALES; an order with
        // no bag file is kept only when there is no filter.
        if (!bag.isString() || bag.text().empty() ||
            (file && file->bagName() == rt::upper(std::filesystem::path(bag.string()).stem().string())))
            numbers.push_back(n);
    }
    return numbers;
}

Value scopeValue(TagOrder& order, const std::optional<Key>& key) {
    // No bound gives NIL.
    if (!key) return {};
    // Numeric keys are decoded back to a number shown with 2 decimals; logical keys hold "T" for
    // true.
    if (order.keys().type() == cdx::KeyType::Numeric) return Value::decimal(cdx::decodeNumericKey(*key), 2);
    if (order.keys().type() == cdx::KeyType::Logical) return Value::logical(*key == "T");
    return Value::string(*key);
}

}  // namespace

void registerOrderFunctions() {
    using rt::Arguments;
    using rt::define;
    // The key, then soft seek (left unset when not passed), then last, which defaults to false.
    define("DBSEEK", [](Arguments& a) { return seek(a[0], a.optionalLogical(1), a.logical(2, false)); });
    // With no argument, order 0 is chosen, the same as ORDSETFOCUS(0).
    define("DBSETORDER", [](Arguments& a) { setOrder(a.given(0) ? a[0] : Value::integer(0)); });
    define("ORDSETFOCUS", [](Arguments& a) {
        // The name is read before the change, so ORDSETFOCUS returns the order that had focus
        // before the call.
        Value previous =
            aboutOrder(Value(), [](WorkArea& area, std::size_t n) { return area.order(n).name(); });
        if (a.given(0)) setOrder(a[0]);
        return previous;
    });
    define("INDEXORD", [](Arguments&) { return std::int64_t(current() ? current()->orderNumber() : 0); });
    define("ORDCREATE", [](Arguments& a) {
        const std::string bag(a.text(0, ""));
        std::string tag(a.text(1, ""));
        // The tag defaults to the bag's file stem, e.g. "orders.cdx" gives tag "orders". The
        // arguments map as 2 key, 5 for, 4 unique, 6 descending.
        if (tag.empty()) tag = std::filesystem::path(bag).stem().string();
        createTag(tag, a.text(2, ""), a.text(5, ""), a.logical(4, false), a.logical(6, false), bag);
    });
    define("ORDLISTREBUILD", [](Arguments&) { reindex(); });
    define("ORDDESTROY", [](Arguments& a) { deleteTag(a.text(0, ""), a.text(1, "")); });
    define("ORDNAME", [](Arguments& a) {
        WorkArea* area = current();
        if (!area) return std::string();
        // A first argument that is not a number returns the controlling order's name.
        if (!a.is(0, rt::Type::Number)) return area->controllingOrder().name();
        const std::vector<std::size_t> numbers = ordersIn(*area, a[1]);
        // Positions count from 1 within the orders of the bag named by the second argument, e.g.
        // ORDNAME(2, "sales") is the second tag of SALES; any position outside the list gives "".
        const auto nth = std::size_t(std::max<std::int64_t>(0, a.integer(0)));
        return nth >= 1 && nth <= numbers.size() ? area->order(numbers[nth - 1]).name() : std::string();
    });
    define("ORDKEY", [](Arguments& a) {
        return aboutOrder(a[0], [](WorkArea& area, std::size_t n) { return area.order(n).keyExpression(); });
    });
    define("INDEXKEY", [](Arguments& a) {
        // INDEXKEY(0) becomes NIL, so orderOf picks the controlling order instead of rejecting
        // number 0. The -1 default keeps a missing argument from being read as 0.
        const Value which = a.integer(0, -1) == 0 ? Value() : a[0];
        return aboutOrder(which, [](WorkArea& area, std::size_t n) { return area.order(n).keyExpression(); });
    });
    define("ORDFOR", [](Arguments& a) {
        return aboutOrder(a[0], [](WorkArea& area, std::size_t n) { return area.order(n).forExpression(); });
    });
    define("ORDBAGNAME", [](Arguments& a) {
        return aboutOrder(a[0], [](WorkArea& area, std::size_t n) {
            const IndexFile* bag = area.bagOf(n);
            return bag ? bag->bagName() : std::string();
        });
    });
    define("ORDCOUNT",
           [](Arguments& a) { return std::int64_t(current() ? ordersIn(*current(), a[0]).size() : 0); });
    define("ORDLISTADD", [](Arguments& a) {
        // Without an area the call does nothing; addIndex runs inside guarded, with the bag as the
        // subject of any error.
        WorkArea* area = usedArea("ORDLISTADD");
        const std::string bag(a.text(0, ""));
        if (area) guarded("ORDLISTADD", bag, [&] { area->addIndex(bag); });
    });
    define("ORDLISTCLEAR", [](Arguments&) {
        if (WorkArea* area = current()) area->clearIndexes();
    });
    // ORDSCOPE(0 top | 1 bottom, [value]): the previous bound; NIL clears the bound.
    define("ORDSCOPE", [](Arguments& a) {
        WorkArea* area = current();
        // Only a TagOrder controlling order carries scopes; any other order, or no area, returns
        // NIL and changes nothing.
        auto* order = area ? dynamic_cast<TagOrder*>(&area->controllingOrder()) : nullptr;
        if (!order) return Value();
        // Any first argument other than 1 means the top bound.
        const bool bottom = a.integer(0, 0) == 1;
        Value previous = scopeValue(*order, bottom ? order->scopeBottom() : order->scopeTop());
        // A single argument only queries the bound. A second argument passed as NIL clears it,
        // because given(1) is then false and the bound stays empty.
        if (a.size() >= 2) {
            guarded("ORDSCOPE", area->alias(), [&] {
                std::optional<Key> bound;
                if (a.given(1)) bound = seekKey(a[1]);
                // The bound on the other end is passed back unchanged.
                bottom ? order->setScope(order->scopeTop(), bound)
                       : order->setScope(bound, order->scopeBottom());
            });
        }
        return previous;
    });
}

}  // namespace kx::db
