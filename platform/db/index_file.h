#pragma once
// One open compound index file (a bag) of a table: the file under the table's share mode, the cdx library's
// view of it, and in shared use the lock that keeps the changes of several processes apart.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/cdx/compound_index.h"
#include "platform/db/engine_error.h"
#include "platform/db/table.h"
#include "platform/os/file.h"

namespace kx::db {

class IndexFile {
  public:
    // Opens an existing bag with the table's share mode; raises an open error (21) with the system's code.
    static std::unique_ptr<IndexFile> open(const std::filesystem::path& path, OpenOptions options);
    // Writes an empty bag; raises a create error (20), 32 when another open holds the file.
    static std::unique_ptr<IndexFile> create(const std::filesystem::path& path, OpenOptions options);

    // Writes the index pages still in memory; a failure here was reported by no earlier write.
    ~IndexFile();
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file name without folder and extension, in capitals (ORDBAGNAME()).
    std::string bagName() const;

    // Runs a look at the file: in shared use under the shared index lock, after dropping the pages another
    // process changed. Damage and I/O failures leave as EngineErrors.
    template <class Action>
    auto read(Action&& action) {
        Guard guard(*this, false);
        return guarded([&] { return action(*index_); });
    }
    // Runs a change: in shared use under the exclusive index lock. Positions taken before are stale after.
    template <class Action>
    auto change(Action&& action) {
        Guard guard(*this, true);
        ++changes_;
        return guarded([&] { return action(*index_); });
    }
    // Counts this process's changes: a cursor kept from an earlier count must be positioned again.
    std::uint64_t changes() const { return changes_; }
    bool shared() const { return !options_.exclusive; }
    // Writes the changed pages an exclusive open keeps in memory (as a table flush writes its own pages).
    void flush();

    // Empties the file and runs writeTags on it, all under the exclusive lock in shared use; tag handles
    // taken before fail after.
    void rewrite(const std::function<void(cdx::CompoundIndex&)>& writeTags);

  private:
    IndexFile(std::filesystem::path path, OpenOptions options, os::File file);
    void attach(bool empty);

    class Guard {
      public:
        Guard(IndexFile& file, bool exclusive);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        IndexFile& file_;
        bool locked_ = false;
    };
    friend class Guard;

    template <class Action>
    auto guarded(Action&& action) {
        try {
            return action();
        } catch (const cdx::CdxError& failure) {
            throw translated(failure);
        }
    }
    EngineError translated(const cdx::CdxError& failure) const;

    std::filesystem::path path_;
    OpenOptions options_;
    os::File file_;
    std::optional<cdx::CompoundIndex> index_;
    std::uint64_t changes_ = 0;
    int guards_ = 0;  // nested looks and changes take the lock once
};

}  // namespace kx::db
