#pragma once
// The process's work areas: numbered from 1, each with a case-insensitive alias, one of them current.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/scope_guard.h"
#include "platform/db/settings.h"
#include "platform/db/work_area.h"

namespace kx::db {

class Workspace {
  public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Settings& settings() { return settings_; }
    // How areas opened from now on make themselves current for their key expressions.
    void setInArea(InArea inArea) { inArea_ = std::move(inArea); }

    // Opens a table in the lowest free area (newArea) or in the current one, closing what was there, and
    // makes that area current. The alias defaults to the file name without folder and extension; an alias
    // another area uses is an error. Open failures raise as Table::open does, with the areas as they were.
    WorkArea& use(std::string_view windowsPath, std::optional<std::string> alias, OpenOptions options,
                  bool newArea = true);

    // Makes an area current by number (0: the lowest free area) or by alias; false for an unknown alias.
    void select(int number);
    bool select(std::string_view alias);
    int currentNumber() const { return current_; }
    WorkArea* currentArea() { return area(current_); }
    WorkArea* area(int number);
    WorkArea* area(std::string_view alias);
    // The number of the area with that alias, 0 when none.
    int numberOf(std::string_view alias) const;
    std::vector<int> usedNumbers() const;

    // Runs action with another area current, then makes the previous one current again, also on errors.
    template <class Action>
    auto evaluateIn(int number, Action&& action) {
        ScopeGuard restore([this, previous = current_] { current_ = previous; });
        current_ = number;
        return action();
    }

    // Writes what an area holds (WorkArea::flush) and closes it; a failure to write is raised once the area
    // is closed all the same (its files released, its indexes left marked for a rebuild).
    void close(int number);
    void closeCurrent() { close(current_); }
    // Closes every area; the first failure is raised after the last area closed.
    void closeAll();

  private:
    int lowestFree() const;

    Settings settings_;
    InArea inArea_;
    std::map<int, std::unique_ptr<WorkArea>> areas_;
    int current_ = 1;
};

}  // namespace kx::db
