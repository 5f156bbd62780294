/*
 * Keeps the numbered work areas in a map ordered by number, together with the current area number
 * and the settings and InArea handed to each new area. use opens a table before closing the area
 * it replaces, so a failed open changes nothing. close unlinks the area from every other area,
 * flushes it and erases it even when flushing fails, then raises that failure. Aliases are stored
 * and searched uppercased.
 */
#include "platform/db/workspace.h"

#include <cctype>
#include <exception>

#include "platform/db/engine_error.h"

namespace kx::db {
namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// C:\data\cust.dbf gives CUST. Everything from the first dot on is dropped, so a.b.dbf gives A.
std::string aliasFromPath(std::string_view windowsPath) {
    std::size_t nameStart = windowsPath.find_last_of("\\/:");
    std::string_view name = windowsPath.substr(nameStart == std::string_view::npos ? 0 : nameStart + 1);
    return upper(name.substr(0, name.find('.')));
}

}  // namespace

Workspace::~Workspace() {
    // Only EngineError is caught, because a destructor must not let it escape.
    try {
        closeAll();
    } catch (const EngineError&) {
        // Nobody is left to hear it; the indexes of a table that could not be written stay marked.
    }
}

// The map yields numbers in ascending order, so the first gap is the answer: with 1, 2 and 4 in
// use it is 3, and with none in use it is 1.
int Workspace::lowestFree() const {
    int number = 1;
    for (const auto& [used, area] : areas_) {
        if (used != number) break;
        ++number;
    }
    return number;
}

WorkArea& Workspace::use(std::string_view windowsPath, std::optional<std::string> alias, OpenOptions options,
                         bool newArea) {
    int number = newArea ? lowestFree() : current_;
    std::string name = upper(alias.value_or(aliasFromPath(windowsPath)));
    if (name.empty()) throw EngineError(GenCode::Open, "a work area needs an alias");
    // The alias may be held by the very area being reopened, since that area is about to be
    // closed.
    int holder = numberOf(name);
    if (holder != 0 && holder != number)
        throw EngineError(GenCode::DupAlias, "the alias " + name + " is already in use");
    std::unique_ptr<Table> table = Table::open(windowsPath, options);
    // If close raises, current_ stays unchanged and the newly opened table is released with its
    // local unique_ptr.
    close(number);
    current_ = number;
    auto area = std::make_unique<WorkArea>(number, name, std::move(table), settings_, inArea_);
    return *(areas_[number] = std::move(area));
}

void Workspace::select(int number) {
    // Selecting 0 picks the lowest free number without opening anything there.
    current_ = number == 0 ? lowestFree() : number;
}

bool Workspace::select(std::string_view alias) {
    int number = numberOf(alias);
    if (number == 0) return false;
    current_ = number;
    return true;
}

WorkArea* Workspace::area(int number) {
    auto found = areas_.find(number);
    return found == areas_.end() ? nullptr : found->second.get();
}

WorkArea* Workspace::area(std::string_view alias) {
    return area(numberOf(alias));
}

int Workspace::numberOf(std::string_view alias) const {
    // use stores aliases uppercased, so uppercasing the wanted alias makes the comparison
    // case-insensitive.
    std::string wanted = upper(alias);
    for (const auto& [number, area] : areas_) {
        if (area->alias() == wanted) return number;
    }
    return 0;
}

std::vector<int> Workspace::usedNumbers() const {
    std::vector<int> numbers;
    for (const auto& [number, area] : areas_)
        numbers.push_back(number);
    return numbers;
}

void Workspace::close(int number) {
    auto found = areas_.find(number);
    if (found == areas_.end()) return;
    // Every area, this one included, drops it as a child first, so no relation is left pointing at
    // an area that is about to be destroyed.
    for (auto& [other, area] : areas_)
        area->forgetChild(found->second.get());
    std::exception_ptr failure;
    try {
        // Only an EngineError is held back; the area is erased before that error is raised again.
        found->second->flush();
    } catch (const EngineError&) {
        failure = std::current_exception();
    }
    areas_.erase(found);
    if (failure) std::rethrow_exception(failure);
}

void Workspace::closeAll() {
    std::exception_ptr failure;
    // A close that raises an EngineError has still erased its area, so the loop keeps shrinking
    // until the map is empty.
    while (!areas_.empty()) {
        try {
            close(areas_.begin()->first);
        } catch (const EngineError&) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kx::db
