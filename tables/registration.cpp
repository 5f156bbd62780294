/*
 * Makes this library callable by name from stored code: each register group hands the run time a
 * name and a lambda that reads positional Arguments, fills absent ones with defaults and calls the
 * typed function, and data-location settings go through defineSetting. Arguments passed by
 * reference are written back after the call, a single alias through Arguments::giveBack and alias
 * arrays through the local giveBack.
 */
#include "tables/registration.h"

#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "tables/data_location.h"
#include "tables/dbf_repair.h"
#include "tables/index_tags.h"
#include "tables/integrity_check.h"
#include "tables/library_reindex.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/records.h"
#include "tables/table_open.h"
#include "tables/user_files.h"
#include "tables/views.h"
#include "tables/waits.h"

namespace kx::tables {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// An array passed by reference: its elements become the texts.
void giveBack(const Value& array, const std::vector<std::string>& items) {
    // Anything but an array is left alone, so a caller that passed no array simply gets nothing
    // back.
    if (!array.isArray()) return;
    // The array only grows: item i lands at position i + 1, and elements beyond the last item keep
    // their old values.
    if (array.array().size() < items.size()) array.array().resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        array.array().at(i + 1) = Value::string(items[i]);
}

void registerOpening() {
    // Positions 4 and 5 are not read and lReadOnly keeps its false default; position 0 is the file
    // name.
    define("LNETUSE", [](Arguments& a) {
        const NetUseOptions options{.lExclusive = a.logical(1, false),
                                    .nSeconds = a.number(2, 1),
                                    .cAlias = std::string(a.text(3, "")),
                                    .lNewArea = a.logical(6, true),
                                    .nOrder = int(a.number(7, 1))};
        return LNETUSE(a.text(0, ""), options);
    });
    // The driver name at position 1 is passed on, though _DBUSEAREA ignores that parameter.
    define("_DBUSEAREA", [](Arguments& a) {
        return _DBUSEAREA(a.logical(0, true), a.text(1, ""), a.text(2, ""), a.text(3, ""), a.logical(4, true),
                          a.logical(5, false));
    });
    // Whether position 0 was given at all, not its value, decides the switch.
    define("XDBSETDRIVER", [](Arguments& a) { return XDBSETDRIVER(a.given(0)); });
    define("CHECKMDX", [](Arguments& a) { CHECKMDX(a.text(0, "")); });
}

void registerLocks() {
    // Record numbers default to 1, while FILLOCK's argument and the SEGUNDOS count default to 0.
    define("LNETRECLOCK", [](Arguments& a) { return LNETRECLOCK(a.number(0, 1)); });
    define("LNETRECADD", [](Arguments& a) { return LNETRECADD(a.number(0, 1)); });
    define("FILLOCK", [](Arguments& a) { return FILLOCK(a.number(0, 0)); });
    define("LNETQSTLOCK", [](Arguments& a) { return LNETQSTLOCK(a.texts(0)); });
    define("SEGUNDOS", [](Arguments& a) { SEGUNDOS(a.number(0, 0)); });
}

void registerRecords() {
    define("ACAMPOSLEE", [](Arguments&) { return ACAMPOSLEE(); });
    define("ACAMPOSGRABA", [](Arguments& a) { return ACAMPOSGRABA(a[0]); });
    define("ACAMPOSBLANK", [](Arguments&) { return ACAMPOSBLANK(); });
    define("RECCOPY", [](Arguments& a) { return RECCOPY(a.text(0, "")); });
    define("UGETCAMPO", [](Arguments& a) { return UGETCAMPO(a[0]); });
    define("UPUTCAMPO", [](Arguments& a) { UPUTCAMPO(a[0], a[1]); });
    define("AGETFIELD", [](Arguments& a) { return AGETFIELD(a[0], int(a.number(1, 0)), a.text(2, "")); });
    define("LIB_INDEXDATA", [](Arguments& a) {
        return LIB_INDEXDATA(a.text(0, ""), a.text(1, ""), a.text(2, ""), a.logical(3, false));
    });
    // The status leaves as an array; GETSTATUS below takes its snapshot back only in that form,
    // through PositionSnapshot::fromArray.
    define("ASETSTATUS", [](Arguments& a) { return ASETSTATUS(a.text(0, "")).toArray(); });
    define("GETSTATUS", [](Arguments& a) { GETSTATUS(a.text(0, ""), PositionSnapshot::fromArray(a[1])); });
    define("LDELRECORD", [](Arguments& a) {
        // Without a browse object LDELRECORD gets null; otherwise the object is wrapped in an
        // ObjectBrowse that lives only until this call returns.
        if (!a.is(0, rt::Type::Object)) return LDELRECORD(nullptr, a.logical(1, true));
        ObjectBrowse browse(a[0]);
        return LDELRECORD(&browse, a.logical(1, true));
    });
    define("DELVENDBF", [](Arguments& a) { DELVENDBF(a.text(0, "")); });
    define("DELIMPRDBF", [](Arguments& a) { DELIMPRDBF(a.text(0, "")); });
}

void registerViews() {
    define("VIEWBEGIN", [](Arguments& a) { return VIEWBEGIN(a.logical(0, false)); });
    // The alias (argument 2) is passed by reference.
    define("VIEWADD", [](Arguments& a) {
        // VIEWADD fills alias, which is written back to position 1; the index list is position 2
        // and the options are positions 3 to 8.
        std::string alias;
        const ViewAddOptions options{.cMode = std::string(a.text(3, "")),
                                     .lCompanyPath = a.logical(4, false),
                                     .lAutoIndex = a.logical(5, false),
                                     .cPath = a.optionalText(6),
                                     .lCompanyPath2 = a.logical(7, false),
                                     .cRdd = std::string(a.text(8, ""))};
        const bool done = VIEWADD(a.text(0, ""), &alias, a.texts(2), options);
        a.giveBack(1, Value::string(alias));
        return done;
    });
    define("VIEWADDTEMP", [](Arguments& a) {
        std::string alias;
        // Position 2 is the structure source, an alias or a queue position as text; the options
        // are positions 3 to 6.
        const ViewAddTempOptions options{.lKeep = a.logical(3, false),
                                         .aTagExprs = a.texts(4),
                                         .cPath = a.optionalText(5),
                                         .cRdd = std::string(a.text(6, ""))};
        const bool done = VIEWADDTEMP(a.text(0, ""), &alias, a.text(2, ""), options);
        a.giveBack(1, Value::string(alias));
        return done;
    });
    define("NOPENVIEW", [](Arguments& a) {
        // The pointer is passed only when position 0 really is an array; the filled vector is then
        // copied back, so each alias reaches the caller's array.
        std::vector<std::string> aliases = a.texts(0);
        const int id = NOPENVIEW(a.is(0, rt::Type::Array) ? &aliases : nullptr, int(a.number(1, 0)));
        giveBack(a[0], aliases);
        return id;
    });
    define("RESTOREVIEW", [](Arguments& a) {
        // Handled like NOPENVIEW, with the view id first and the array second.
        std::vector<std::string> aliases = a.texts(1);
        const bool done = RESTOREVIEW(int(a.number(0, 0)), a.is(1, rt::Type::Array) ? &aliases : nullptr);
        giveBack(a[1], aliases);
        return done;
    });
    define("CALLINDEX", [](Arguments& a) { return CALLINDEX(a.text(0, "")); });
    define("_A_ENTORNO", [](Arguments&) { return _A_ENTORNO(); });
}

void registerDataLocation() {
    // Each setting is bound to its accessor function directly, without a wrapping lambda.
    rt::defineSetting("LTABRIX", LTABRIX);
    rt::defineSetting("LNEWTABRX", LNEWTABRX);
    rt::defineSetting("CPATHDBF", CPATHDBF);
    rt::defineSetting("CPATHTMP", CPATHTMP);
    rt::defineSetting("CDBFTABRX", CDBFTABRX);
    rt::defineSetting("CDBFTABRX2", CDBFTABRX2);
    rt::defineSetting("CCODEMP", CCODEMP);
    rt::defineSetting("CCODEMP2", CCODEMP2);
    rt::defineSetting("NHANDLERS", NHANDLERS);
    define("NCHGFILES", [](Arguments& a) { return NCHGFILES(int(a.number(0, 0))); });
    define("_N_FILES", [](Arguments&) { return _N_FILES(); });
    define("SETALIAS", [](Arguments& a) { SETALIAS(a[0]); });
}

void registerMaintenance() {
    define("REWRITETABLEINFO", [](Arguments& a) { return REWRITETABLEINFO(a.text(0, "")).toArray(); });
    define("CHECKINTEGRITYDATA",
           [](Arguments& a) { return CHECKINTEGRITYDATA(a.text(0, ""), a.logical(1, false)); });
    define("LACCEPTCHECKINTEGRITYDATA", [](Arguments&) { return LACCEPTCHECKINTEGRITYDATA(); });
    define("__DUMMY_DBFREPAIR", [](Arguments&) { __DUMMY_DBFREPAIR(); });
    define("SDEINDEX", [](Arguments&) { SDEINDEX(); });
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
