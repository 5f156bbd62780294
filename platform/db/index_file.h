#pragma once
// One open compound index file (a bag) of a table: the file under the table's share mode, the cdx library's
// view of it, in shared use the lock that keeps the changes of several processes apart, and the mark that
// says on disk when the file may not match its table.
//
// The mark is a count in the file header (see cdx/README): an exclusive open raises it, durably, before its
// first change that may reach the disk, and lowers it once the table and the index pages it kept are both
// durable (flush); a shared open raises it around each write of the table, under the index lock. A file left
// marked (a killed process, a power cut, a failed write) is rebuilt at its next exclusive open.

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
    class Guard;

  public:
    // Opens an existing bag with the table's share mode; raises an open error (21) with the system's code.
    static std::unique_ptr<IndexFile> open(const std::filesystem::path& path, OpenOptions options);
    // Writes an empty bag, whole before it has its name (when another process made it meanwhile, opens that
    // one); raises a create error (20) with the system's code.
    static std::unique_ptr<IndexFile> create(const std::filesystem::path& path, OpenOptions options);

    // Closes the file; pages kept for a change that was not flushed are dropped and the file stays marked.
    ~IndexFile();
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file name without folder and extension, in capitals (ORDBAGNAME()).
    std::string bagName() const;

    // Whether a writer left the file marked: its tags may not match the table. An exclusive open cannot
    // tell a killed writer from a live one and trusts the marks of shared writers (see the README).
    bool mayNotMatch() const;

    // Runs a look at the file: in shared use under the shared index lock, after dropping the pages another
    // process changed. Damage and I/O failures leave as EngineErrors.
    template <class Action>
    auto read(Action&& action) {
        Guard guard(*this, false);
        return guarded([&] { return action(*index_); });
    }
    // Runs a change: in shared use under the exclusive index lock, in exclusive use after marking the file.
    // Positions taken before are stale after.
    template <class Action>
    auto change(Action&& action) {
        Guard guard(*this, true);
        mark();
        ++changes_;
        return guarded([&] { return action(*index_); });
    }
    // Counts this process's changes: a cursor kept from an earlier count must be positioned again.
    std::uint64_t changes() const { return changes_; }
    // When this open rebuilt the file and changed none of its tags since: the change counter the rebuild
    // left. A rebuild from the same records writes the file as it is with that counter (marking and
    // unmarking moved it since).
    std::optional<std::uint32_t> counterAsRebuilt() const;
    bool shared() const { return !options_.exclusive; }

    // Marks the file before a change of the table that its tags do not follow yet (exclusive use; in shared
    // use a Writing marks each write).
    void mark();

    // A write of the table whose keys may change: the file is marked before it, and in shared use the index
    // lock is held until the keys follow. done() once the record and its keys are written; a write that fails
    // before leaves the mark for the next exclusive open.
    class Writing {
      public:
        explicit Writing(IndexFile& file);
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        void done();

      private:
        IndexFile& file_;
        std::unique_ptr<Guard> guard_;
        bool raised_ = false;
    };

    // Marks an index file nobody has open as an exclusive writer that stopped would leave it (or lifts the
    // mark), without a sync: for an index on its way to replace another, until its table is in place. With a
    // counter, the file's change counter is set to it as well.
    static void markClosed(os::File& file, const std::string& name, bool unfinished,
                           std::optional<std::uint32_t> counter = std::nullopt);

    // Writes the kept pages and makes them durable, then lowers the mark: call once the table is durable.
    void flush();

    // Writes every tag anew (writeTags) into a new file that then takes this one's name, so that the old file
    // with all its tags stays whole until the new one is; exclusive use only. Tag handles taken before fail.
    void rebuild(const std::function<void(cdx::CompoundIndex&)>& writeTags);

  private:
    IndexFile(std::filesystem::path path, OpenOptions options, os::File file);
    void attach();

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
    std::uint32_t unfinishedAtOpen_ = 0;
    bool marked_ = false;  // exclusive use: this open's mark is on disk
    std::uint64_t changes_ = 0;
    std::uint64_t rebuiltAt_ = 0;  // changes_ when this open last rebuilt the file
    std::uint32_t rebuiltCounter_ = 0;
    int guards_ = 0;  // nested looks and changes take the lock once
};

}  // namespace kx::db
