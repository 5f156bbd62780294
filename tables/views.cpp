/*
 * Keeps all view bookkeeping in one process-wide ViewState. VIEWADD and VIEWADDTEMP append Entry
 * records to the queue; NOPENVIEW opens or creates them in queue order, recording each in
 * registry, or in reused when borrowed from a parent view, and RESTOREVIEW undoes every record of
 * one id. Alias numbers come from per-base counters and the freed list, view ids from freeIds and
 * activeIds. The valid flag, set by VIEWBEGIN, turns false at the first failure and ends the open
 * loop; NOPENVIEW empties the queue every time.
 */
#include "tables/views.h"

#include <algorithm>

#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/busy_cursor.h"
#include "tables/data_location.h"
#include "tables/foundation_calls.h"
#include "tables/index_tags.h"
#include "tables/open_messages.h"
#include "tables/table_open.h"

namespace kx::tables {
namespace {

// One queued table; its alias, number and base are fixed at queue time, so the caller knows the
// alias before anything opens.
struct Entry {
    bool temporary = false;
    std::string path;
    std::string alias;
    std::string base;  // the upper-case alias base its number belongs to
    int aliasNumber = 0;
    std::vector<std::string> indexes;
    bool exclusive = false;
    std::string driver;
    // Temporary tables only.
    std::string source;
    bool keep = false;
    std::vector<std::string> tagExprs;
};

// A table a view opened itself; closing the view subtracts handles from the file count and gives
// aliasNumber under base back to freed.
struct Registered {
    int view = 0;
    std::string alias;
    std::string path;
    int handles = 0;
    int aliasNumber = 0;
    std::string base;
};

// A table borrowed from the parent view, with the record and order to put back when this view
// closes instead of closing it.
struct Reused {
    int view = 0;
    std::string alias;
    std::uint32_t record = 0;
    std::size_t order = 0;
};

struct ViewState {
    std::vector<Entry> queue;
    // Without any VIEWBEGIN it is false, so NOPENVIEW opens nothing and returns 0.
    bool valid = false;
    bool messages = false;
    std::vector<std::pair<int, std::string>> counters;  // {count, base}
    std::vector<std::pair<int, std::string>> freed;     // {number, base}
    std::vector<Registered> registry;
    std::vector<std::pair<int, std::vector<std::string>>> savedAliases;
    std::vector<Reused> reused;
    std::vector<std::pair<std::string, std::string>> temporaries;  // {path, alias}
    std::vector<int> freeIds;
    std::vector<int> activeIds;
};

// Created on first use; resetViews replaces it wholesale.
ViewState& state() {
    static ViewState views;
    return views;
}

// The base followed by its next number: a number a closed view gave back, else the base's counter + 1.
std::string newAlias(std::string_view base, int& number, std::string& upperBase) {
    ViewState& views = state();
    // Numbering is per upper-case base, so "Usuarios" and "USUARIOS" share one counter while the
    // alias keeps the caller's spelling: the first two calls give "Usuarios1" and "Usuarios2", and
    // once a view holding "Usuarios1" closes the next call gives "Usuarios1" again.
    upperBase = rt::upper(base);
    auto freed = std::find_if(views.freed.begin(), views.freed.end(),
                              [&](const auto& item) { return item.second == upperBase; });
    if (freed != views.freed.end()) {
        number = freed->first;
        views.freed.erase(freed);
    } else {
        auto counter = std::find_if(views.counters.begin(), views.counters.end(),
                                    [&](const auto& item) { return item.second == upperBase; });
        if (counter == views.counters.end()) {
            views.counters.push_back({1, upperBase});
            number = 1;
        } else {
            number = ++counter->first;
        }
    }
    return std::string(base) + std::to_string(number);
}

std::string tablePath(std::string_view cFile, const ViewAddOptions& options) {
    // Precedence: an explicit path, then the company folder when LTABRIX holds (code "01" gives
    // "EMP01\Usuarios01"), then the company path flags, then CPATHDBF.
    if (options.cPath) return *options.cPath + std::string(cFile);
    if (LTABRIX()) return "EMP" + CCODEMP() + "\\" + std::string(cFile) + CCODEMP();
    bool lCompanyPath2 = options.lCompanyPath2;
    if (options.lCompanyPath || lCompanyPath2) {
        std::string folder = lCompanyPath2 ? CDBFTABRX2() : CDBFTABRX();
        if (LNEWTABRX()) return folder + std::string(cFile);
        return folder + std::string(cFile) + (lCompanyPath2 ? CCODEMP2() : CCODEMP());
    }
    return CPATHDBF() + std::string(cFile);
}

std::string tempFolder(const ViewAddTempOptions& options) {
    if (options.cPath) {
        std::string folder(rt::alltrim(*options.cPath));
        // A trailing backslash is added when missing, so " c:\tmp " becomes "c:\tmp\" and a blank
        // path becomes "\".
        if (folder.empty() || folder.back() != '\\') folder += '\\';
        return folder;
    }
    if (LTABRIX()) return "EMP" + CCODEMP() + "\\";
    return CPATHTMP();
}

int allocateId() {
    ViewState& views = state();
    // Oldest freed id first, else one above the highest active id, else 1: with 1, 2 and 3 active
    // and 2 closed, the next view gets 2 and the one after it 4.
    int id = 1;
    if (!views.freeIds.empty()) {
        id = views.freeIds.front();
        views.freeIds.erase(views.freeIds.begin());
    } else if (!views.activeIds.empty()) {
        id = *std::max_element(views.activeIds.begin(), views.activeIds.end()) + 1;
    }
    views.activeIds.push_back(id);
    return id;
}

void closeAlias(std::string_view alias) {
    int number = db::workspace().numberOf(alias);
    if (number != 0) db::workspace().close(number);
}

// Every file a temporary table may have beside it.
void eraseTableFiles(const std::string& path) {
    for (const char* extension : {".Dbf", ".Ntx", ".Mdx", ".Cdx", ".Fpt"})
        os::deleteFile(path + extension);
}

// The first free "KX<n>" file of the folder: in the network edition numbers whose table another user still
// holds stay taken; elsewhere 0. Bounded, so a folder full of held files cannot hang the program.
std::optional<std::string> temporaryFile(const std::string& path) {
    constexpr int kMaxNumbers = 1000;
    // Outside the network edition the name is always "KX0"; only its .Cdx is deleted beforehand.
    if (!largestEdition()) {
        os::deleteFile(path + "KX0.Cdx");
        return path + "KX0";
    }
    for (int n = 0; n < kMaxNumbers; ++n) {
        std::string candidate = path + "KX" + std::to_string(n);
        // A deleted .dbf means no one held it, so its .Cdx and .Fpt go too; a .dbf still present
        // afterwards is held elsewhere and its number is skipped, e.g. KX0 held and KX1 absent
        // gives "…KX1".
        if (os::deleteFile(candidate + ".dbf") == os::WinError::None) {
            os::deleteFile(candidate + ".Cdx");
            os::deleteFile(candidate + ".Fpt");
        }
        if (!os::fileExists(candidate + ".dbf")) return candidate;
    }
    return std::nullopt;
}

void tellOpen(bool creating, const std::string& path) {
    // The code is read before any message and cleared even in quiet mode, so a later open never
    // reports this failure.
    std::optional<int> code = openFailureCode();
    if (state().messages) {
        if (creating) {
            tellViewCreateFailure(code.value_or(0), path);
        } else {
            tellViewOpenFailure(code.value_or(0), path);
        }
    }
    clearOpenFailureCode();
}

// Opens a queued table; the handles it used, or nothing when it failed.
std::optional<int> openTable(const Entry& entry) {
    // Always a new area, shared unless exclusive, never read-only.
    if (!_DBUSEAREA(true, entry.driver, entry.path, entry.alias, !entry.exclusive, false)) {
        closeAlias(entry.alias);
        tellOpen(false, entry.path);
        return std::nullopt;
    }
    int handles = 1;
    if (!entry.indexes.empty()) {
        // Single-key index files count one handle each; a compound index is one file for all its tags.
        handles += rt::equalIgnoringCase(entry.driver, "DBFNTX") ? int(entry.indexes.size()) : 1;
        db::WorkArea* area = db::workspace().currentArea();
        if (area && area->orderCount() >= 1) area->setOrder(1);
    }
    db::workspace().currentArea()->goTop();
    return handles;
}

// Tag j of the entry at queue position n is "Tag" + n + j, over its live rows.
void buildTemporaryTags(const Entry& entry, std::size_t position) {
    // Queue position 2 with three expressions gives "Tag21", "Tag22" and "Tag23"; afterwards order
    // 1 is selected.
    for (std::size_t j = 1; j <= entry.tagExprs.size(); ++j) {
        std::string tag = "Tag" + std::to_string(position) + std::to_string(j);
        LIB_INDEXDATA(tag, entry.alias, entry.tagExprs[j - 1]);
    }
    db::setOrder(rt::Value::integer(1));
}

std::optional<int> createTemporary(Entry& entry, std::size_t position, const std::string& sourceAlias) {
    std::optional<std::string> file = temporaryFile(entry.path);
    rt::Value structure;
    // The structure is read from the source only when that alias is open.
    if (file && db::workspace().numberOf(sourceAlias) != 0) {
        structure = db::evaluateInArea(rt::Value::string(sourceAlias), [] { return db::structure(); });
    }
    if (!file || !structure.isArray() || !db::createTable(*file, structure) || db::netErr()) {
        tellOpen(true, entry.path);
        return std::nullopt;
    }
    // From here the entry carries the real KX file path, so registry, temporaries and later
    // erasing use it.
    entry.path = *file;
    if (!_DBUSEAREA(true, entry.driver, entry.path, entry.alias, false, false)) {
        closeAlias(entry.alias);
        eraseTableFiles(entry.path);
        tellOpen(false, entry.path);
        return std::nullopt;
    }
    if (!entry.tagExprs.empty()) buildTemporaryTags(entry, position);
    if (!entry.keep) state().temporaries.push_back({entry.path, entry.alias});
    // One handle for the table, plus one when tags were built.
    return entry.tagExprs.empty() ? 1 : 2;
}

// A source written as a queue position names that entry's alias, whether or not the caller asked for the
// aliases.
std::string sourceAlias(const std::string& source) {
    std::string_view digits = rt::alltrim(source);
    const std::vector<Entry>& queue = state().queue;
    // Only an all-digit source counts as a position; at most nine digits are parsed so stoul stays
    // in range, and a position outside 1..queue size leaves the source as an alias: with three
    // entries " 2 " names the second entry, "7" stays "7".
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return source;
    std::size_t position = std::stoul(std::string(digits.substr(0, 9)));
    return position >= 1 && position <= queue.size() ? queue[position - 1].alias : source;
}

}  // namespace

bool VIEWBEGIN(bool lQuiet) {
    ViewState& views = state();
    // Only the queue is cleared; views already open stay in the registry.
    views.queue.clear();
    views.valid = true;
    views.messages = !lQuiet;
    return true;
}

bool VIEWADD(std::string_view cFile, std::string* cAlias, std::vector<std::string> aIndexes,
             const ViewAddOptions& options) {
    Entry entry;
    entry.path = tablePath(cFile, options);
    // lAutoIndex replaces the given list, and every index path is built by the same rules as the
    // table path.
    if (options.lAutoIndex) aIndexes = CALLINDEX(cFile);
    for (const std::string& index : aIndexes)
        entry.indexes.push_back(tablePath(index, options));
    entry.exclusive = rt::equalIgnoringCase(options.cMode, "EXCLUSIVE");
    entry.driver = options.cRdd.empty() ? std::string(db::kDriverName) : options.cRdd;
    entry.alias = newAlias(cFile, entry.aliasNumber, entry.base);
    if (cAlias) *cAlias = entry.alias;
    state().queue.push_back(std::move(entry));
    return true;
}

bool VIEWADDTEMP(std::string_view cName, std::string* cAlias, std::string_view uSource,
                 const ViewAddTempOptions& options) {
    Entry entry;
    entry.temporary = true;
    // The trimmed user code is appended before numbering: "Lista" with user " 07 " gives the file
    // name "Lista07" and the alias "Lista071".
    std::string name = std::string(cName) + std::string(rt::alltrim(sharedStateUserCode()));
    entry.path = tempFolder(options) + name;
    entry.source = std::string(uSource);
    entry.keep = options.lKeep;
    entry.tagExprs = options.aTagExprs;
    entry.driver = options.cRdd.empty() ? std::string(db::kDriverName) : options.cRdd;
    entry.alias = newAlias(name, entry.aliasNumber, entry.base);
    if (cAlias) *cAlias = entry.alias;
    state().queue.push_back(std::move(entry));
    return true;
}

int NOPENVIEW(std::vector<std::string>* aAliases, int nParentView) {
    ViewState& views = state();
    // The id is taken before anything opens so the failure path can hand it to RESTOREVIEW and
    // free it again.
    int id = allocateId();
    int previousArea = db::workspace().currentNumber();
    if (aAliases) views.savedAliases.push_back({id, *aAliases});
    std::string firstAlias;
    std::optional<BusyCursor> busy(std::in_place);
    for (std::size_t i = 0; i < views.queue.size() && views.valid; ++i) {
        Entry& entry = views.queue[i];
        // Sixteen handles are kept in reserve: with NHANDLERS 100 the loop stops once more than 84
        // files are counted.
        if (_N_FILES() > NHANDLERS() - 16) {
            tellTooManyFiles();
            views.valid = false;
            break;
        }
        bool reused = false;
        // Only ordinary tables are borrowed, matched by exact path string with a table the parent
        // view opened itself; temporaries are always created anew.
        if (nParentView != 0 && !entry.temporary) {
            auto parent = std::find_if(
                views.registry.begin(), views.registry.end(),
                [&](const Registered& r) { return r.view == nParentView && r.path == entry.path; });
            if (parent != views.registry.end()) {
                entry.alias = parent->alias;
                reused = true;
            }
        }
        std::optional<int> handles;
        if (entry.temporary) {
            // A queue position as source names that entry's table.
            handles = createTemporary(entry, i + 1, sourceAlias(entry.source));
        } else if (!reused) {
            handles = openTable(entry);
        }
        if (!reused && !handles) {
            views.valid = false;
            break;
        }
        if (aAliases) {
            if (aAliases->size() <= i) aAliases->resize(i + 1);
            (*aAliases)[i] = entry.alias;
        }
        if (reused) {
            db::WorkArea* area = db::workspace().area(entry.alias);
            // Not registered, so closing this view puts back this record and order instead of
            // closing the table; 0 is recorded when the alias has no area.
            views.reused.push_back(
                {id, entry.alias, area ? area->recno() : 0, area ? area->orderNumber() : 0});
        } else {
            NCHGFILES(*handles);
            views.registry.push_back({id, entry.alias, entry.path, *handles, entry.aliasNumber, entry.base});
        }
        if (firstAlias.empty()) firstAlias = entry.alias;
    }
    bool valid = views.valid;
    // On success the first entry's area is selected; on failure, or when nothing was queued, the
    // area current before the call is selected again.
    if (valid && !firstAlias.empty()) {
        db::workspace().select(firstAlias);
    } else {
        db::workspace().select(previousArea);
    }
    busy.reset();
    // Closes what this call opened, restores the saved aliases and frees the id; the caller gets
    // 0.
    if (!valid) RESTOREVIEW(id);
    views.queue.clear();
    return valid ? id : 0;
}

bool RESTOREVIEW(int nView, std::vector<std::string>* aAliases) {
    ViewState& views = state();
    // Ids below 1 and ids already in freeIds are refused, so closing a view twice returns false
    // the second time.
    if (nView < 1 || std::find(views.freeIds.begin(), views.freeIds.end(), nView) != views.freeIds.end())
        return false;
    for (auto saved = views.savedAliases.begin(); saved != views.savedAliases.end();) {
        if (saved->first != nView) {
            ++saved;
            continue;
        }
        if (aAliases) {
            if (aAliases->size() < saved->second.size()) aAliases->resize(saved->second.size());
            std::copy(saved->second.begin(), saved->second.end(), aAliases->begin());
        }
        saved = views.savedAliases.erase(saved);
    }
    for (auto entry = views.registry.begin(); entry != views.registry.end();) {
        if (entry->view != nView) {
            ++entry;
            continue;
        }
        closeAlias(entry->alias);
        NCHGFILES(-entry->handles);
        auto temporary = std::find_if(views.temporaries.begin(), views.temporaries.end(),
                                      [&](const auto& t) { return t.first == entry->path; });
        // A non-kept temporary is erased and its alias number is not returned; every other table
        // gives its number back to freed for newAlias.
        if (temporary != views.temporaries.end()) {
            eraseTableFiles(entry->path);
            views.temporaries.erase(temporary);
        } else {
            views.freed.push_back({entry->aliasNumber, entry->base});
        }
        entry = views.registry.erase(entry);
    }
    for (auto reused = views.reused.begin(); reused != views.reused.end();) {
        if (reused->view != nView) {
            ++reused;
            continue;
        }
        if (db::WorkArea* area = db::workspace().area(reused->alias)) {
            area->goTo(reused->record);
            if (reused->order <= area->orderCount()) area->setOrder(reused->order);
        }
        reused = views.reused.erase(reused);
    }
    views.freeIds.push_back(nView);
    std::erase(views.activeIds, nView);
    return true;
}

std::vector<std::string> CALLINDEX(std::string_view cFile) {
    std::vector<std::string> indexes;
    // The host function is looked up at each call; without it, or when it returns no array, there
    // are no indexes.
    const rt::Function* chains = rt::findFunction("AINDEXCHAIN");
    if (!chains) return indexes;
    rt::Value list = (*chains)({});
    if (!list.isArray()) return indexes;
    std::string wanted = rt::upper(rt::alltrim(cFile));
    for (const rt::Value& chain : list.array().items()) {
        // A chain belongs to the file when it starts with the trimmed name in any case, then a
        // comma and the index names: "USUARIOS,Usu1, Usu2" gives {"Usu1", "Usu2"} for "usuarios".
        if (!chain.isString() || rt::upper(chain.text().substr(0, wanted.size())) != wanted) continue;
        std::size_t comma = chain.text().find(',');
        // The first matching chain ends the search, even without a comma, which yields no indexes.
        if (comma == std::string_view::npos) return indexes;
        std::string rest;
        for (char c : chain.text().substr(comma + 1))
            if (c != ' ') rest += c;
        std::size_t start = 0;
        for (;;) {
            std::size_t next = rest.find(',', start);
            indexes.push_back(rest.substr(start, next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
        return indexes;
    }
    return indexes;
}

rt::Value _A_ENTORNO() {
    rt::Value rows = rt::Value::newArray();
    // Only tables a view opened itself are listed; borrowed ones and the alias base are not.
    for (const Registered& entry : state().registry) {
        rows.array().push(rt::Value::arrayOf(
            {rt::Value::integer(entry.view), rt::Value::string(entry.alias), rt::Value::string(entry.path),
             rt::Value::integer(entry.handles), rt::Value::integer(entry.aliasNumber)}));
    }
    return rows;
}

void resetViews() {
    // Open work areas and files are left as they are; only this bookkeeping is forgotten.
    state() = ViewState{};
}

}  // namespace kx::tables
