#include "tables/registration.h"

#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tables/data_location.h"
#include "tables/dbf_repair.h"
#include "tables/index_tags.h"
#include "tables/integrity_check.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/records.h"
#include "tables/table_open.h"
#include "tables/user_files.h"
#include "tables/views.h"
#include "tables/waits.h"

namespace kx::tables {
namespace {

using rt::Args;
using rt::Value;

using rt::argument;

std::string text(Args args, std::size_t i) {
    return argument(args, i).isString() ? argument(args, i).string() : std::string();
}

double number(Args args, std::size_t i, double fallback) {
    return argument(args, i).isNumber() ? argument(args, i).asDouble() : fallback;
}

bool logical(Args args, std::size_t i, bool fallback) {
    return argument(args, i).isLogical() ? argument(args, i).asLogical() : fallback;
}

std::optional<std::string> optionalText(Args args, std::size_t i) {
    if (!argument(args, i).isString()) return std::nullopt;
    return argument(args, i).string();
}

std::vector<std::string> texts(const Value& array) {
    std::vector<std::string> items;
    if (!array.isArray()) return items;
    for (const Value& item : array.array().items())
        items.push_back(item.isString() ? item.string() : std::string());
    return items;
}

// An array passed by reference: its elements become the texts.
void giveBack(Value array, const std::vector<std::string>& items) {
    if (!array.isArray()) return;
    if (array.array().size() < items.size()) array.array().resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        array.array().at(i + 1) = Value::string(items[i]);
}

template <class T>
std::optional<T> given(Args args, std::size_t i);
template <>
std::optional<std::string> given(Args args, std::size_t i) {
    return optionalText(args, i);
}
template <>
std::optional<bool> given(Args args, std::size_t i) {
    if (!argument(args, i).isLogical()) return std::nullopt;
    return argument(args, i).asLogical();
}

void registerOpening() {
    rt::registerFunction("LNETUSE", [](Args args) {
        NetUseOptions options{.lExclusive = logical(args, 1, false),
                              .nSeconds = number(args, 2, 1),
                              .cAlias = text(args, 3),
                              .lNewArea = logical(args, 6, true),
                              .nOrder = int(number(args, 7, 1))};
        return Value::logical(LNETUSE(text(args, 0), options));
    });
    rt::registerFunction("_DBUSEAREA", [](Args args) {
        return Value::logical(_DBUSEAREA(logical(args, 0, true), text(args, 1), text(args, 2), text(args, 3),
                                         logical(args, 4, true), logical(args, 5, false)));
    });
    rt::registerFunction("XDBSETDRIVER",
                         [](Args args) { return Value::string(XDBSETDRIVER(!argument(args, 0).isNil())); });
    rt::registerFunction("CHECKMDX", [](Args args) {
        CHECKMDX(text(args, 0));
        return Value();
    });
}

void registerLocks() {
    rt::registerFunction("LNETRECLOCK",
                         [](Args args) { return Value::logical(LNETRECLOCK(number(args, 0, 1))); });
    rt::registerFunction("LNETRECADD",
                         [](Args args) { return Value::logical(LNETRECADD(number(args, 0, 1))); });
    rt::registerFunction("FILLOCK", [](Args args) { return Value::logical(FILLOCK(number(args, 0, 0))); });
    rt::registerFunction("LNETQSTLOCK",
                         [](Args args) { return Value::logical(LNETQSTLOCK(texts(argument(args, 0)))); });
    rt::registerFunction("SEGUNDOS", [](Args args) {
        SEGUNDOS(number(args, 0, 0));
        return Value();
    });
}

void registerRecords() {
    rt::registerFunction("ACAMPOSLEE", [](Args) { return ACAMPOSLEE(); });
    rt::registerFunction("ACAMPOSGRABA",
                         [](Args args) { return Value::logical(ACAMPOSGRABA(argument(args, 0))); });
    rt::registerFunction("ACAMPOSBLANK", [](Args) { return ACAMPOSBLANK(); });
    rt::registerFunction("RECCOPY", [](Args args) { return Value::logical(RECCOPY(text(args, 0))); });
    rt::registerFunction("UGETCAMPO", [](Args args) { return UGETCAMPO(argument(args, 0)); });
    rt::registerFunction("UPUTCAMPO", [](Args args) {
        UPUTCAMPO(argument(args, 0), argument(args, 1));
        return Value();
    });
    rt::registerFunction("AGETFIELD", [](Args args) {
        return AGETFIELD(argument(args, 0), int(number(args, 1, 0)), text(args, 2));
    });
    rt::registerFunction("LIB_INDEXDATA", [](Args args) {
        return Value::logical(
            LIB_INDEXDATA(text(args, 0), text(args, 1), text(args, 2), logical(args, 3, false)));
    });
    rt::registerFunction("ASETSTATUS", [](Args args) { return ASETSTATUS(text(args, 0)).toArray(); });
    rt::registerFunction("GETSTATUS", [](Args args) {
        GETSTATUS(text(args, 0), PositionSnapshot::fromArray(argument(args, 1)));
        return Value();
    });
    rt::registerFunction("LDELRECORD", [](Args args) {
        if (!argument(args, 0).isObject()) return Value::logical(LDELRECORD(nullptr, logical(args, 1, true)));
        ObjectBrowse browse(argument(args, 0));
        return Value::logical(LDELRECORD(&browse, logical(args, 1, true)));
    });
    rt::registerFunction("DELVENDBF", [](Args args) {
        DELVENDBF(text(args, 0));
        return Value();
    });
    rt::registerFunction("DELIMPRDBF", [](Args args) {
        DELIMPRDBF(text(args, 0));
        return Value();
    });
}

void registerViews() {
    rt::registerFunction("VIEWBEGIN",
                         [](Args args) { return Value::logical(VIEWBEGIN(logical(args, 0, false))); });
    rt::registerFunction("VIEWADD", [](Args args) {
        std::string alias;
        ViewAddOptions options{.cMode = text(args, 3),
                               .lCompanyPath = logical(args, 4, false),
                               .lAutoIndex = logical(args, 5, false),
                               .cPath = optionalText(args, 6),
                               .lCompanyPath2 = logical(args, 7, false),
                               .cRdd = text(args, 8)};
        bool done = VIEWADD(text(args, 0), &alias, texts(argument(args, 2)), options);
        if (args.size() > 1) args[1] = Value::string(alias);
        return Value::logical(done);
    });
    rt::registerFunction("VIEWADDTEMP", [](Args args) {
        std::string alias;
        ViewAddTempOptions options{.lKeep = logical(args, 3, false),
                                   .aTagExprs = texts(argument(args, 4)),
                                   .cPath = optionalText(args, 5),
                                   .cRdd = text(args, 6)};
        bool done = VIEWADDTEMP(text(args, 0), &alias, text(args, 2), options);
        if (args.size() > 1) args[1] = Value::string(alias);
        return Value::logical(done);
    });
    rt::registerFunction("NOPENVIEW", [](Args args) {
        std::vector<std::string> aliases = texts(argument(args, 0));
        int id = NOPENVIEW(argument(args, 0).isArray() ? &aliases : nullptr, int(number(args, 1, 0)));
        giveBack(argument(args, 0), aliases);
        return Value::integer(id);
    });
    rt::registerFunction("RESTOREVIEW", [](Args args) {
        std::vector<std::string> aliases = texts(argument(args, 1));
        bool done = RESTOREVIEW(int(number(args, 0, 0)), argument(args, 1).isArray() ? &aliases : nullptr);
        giveBack(argument(args, 1), aliases);
        return Value::logical(done);
    });
    rt::registerFunction("CALLINDEX", [](Args args) {
        Value list = Value::newArray();
        for (const std::string& index : CALLINDEX(text(args, 0)))
            list.array().push(Value::string(index));
        return list;
    });
    rt::registerFunction("_A_ENTORNO", [](Args) { return _A_ENTORNO(); });
}

void registerDataLocation() {
    auto textAccessor = [](std::string (*accessor)(std::optional<std::string>)) {
        return [accessor](Args args) { return Value::string(accessor(given<std::string>(args, 0))); };
    };
    auto logicalAccessor = [](bool (*accessor)(std::optional<bool>)) {
        return [accessor](Args args) { return Value::logical(accessor(given<bool>(args, 0))); };
    };
    rt::registerFunction("LTABRIX", logicalAccessor(LTABRIX));
    rt::registerFunction("LNEWTABRX", logicalAccessor(LNEWTABRX));
    rt::registerFunction("CPATHDBF", textAccessor(CPATHDBF));
    rt::registerFunction("CPATHTMP", textAccessor(CPATHTMP));
    rt::registerFunction("CDBFTABRX", textAccessor(CDBFTABRX));
    rt::registerFunction("CDBFTABRX2", textAccessor(CDBFTABRX2));
    rt::registerFunction("CCODEMP", textAccessor(CCODEMP));
    rt::registerFunction("CCODEMP2", textAccessor(CCODEMP2));
    rt::registerFunction("NHANDLERS", [](Args args) {
        std::optional<int> n;
        if (argument(args, 0).isNumber()) n = int(argument(args, 0).asInteger());
        return Value::integer(NHANDLERS(n));
    });
    rt::registerFunction("NCHGFILES",
                         [](Args args) { return Value::integer(NCHGFILES(int(number(args, 0, 0)))); });
    rt::registerFunction("_N_FILES", [](Args) { return Value::integer(_N_FILES()); });
    rt::registerFunction("SETALIAS", [](Args args) {
        SETALIAS(argument(args, 0));
        return Value();
    });
}

void registerMaintenance() {
    rt::registerFunction("REWRITETABLEINFO",
                         [](Args args) { return REWRITETABLEINFO(text(args, 0)).toArray(); });
    rt::registerFunction("CHECKINTEGRITYDATA", [](Args args) {
        return Value::logical(CHECKINTEGRITYDATA(text(args, 0), logical(args, 1, false)));
    });
    rt::registerFunction("LACCEPTCHECKINTEGRITYDATA",
                         [](Args) { return Value::logical(LACCEPTCHECKINTEGRITYDATA()); });
    rt::registerFunction("__DUMMY_DBFREPAIR", [](Args) {
        __DUMMY_DBFREPAIR();
        return Value();
    });
}

}  // namespace

void registerFunctions() {
    registerOpening();
    registerLocks();
    registerRecords();
    registerViews();
    registerDataLocation();
    registerMaintenance();
}

}  // namespace kx::tables
