// kx_lock_holder: holds files and byte-range locks in a process of its own, for tests of sharing between
// processes. Reads one command per line on standard input and answers each with "ok" or "error <code>"
// (a Windows code) on standard output:
//   open exclusive|shared read|write <path>   opens a file; it becomes the current file
//   create exclusive|shared <path>            creates or empties a file; it becomes the current file
//   use <n>                                   makes the n-th file opened (from 1) the current one
//   lock shared|exclusive <offset> <length>   locks a byte range of the current file without waiting
//   unlock <offset> <length>
//   close                                     closes the current file
//   erase <path>
//   exit                                      ends, releasing everything
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/file.h"

namespace {

using kx::os::WinError;

struct Holder {
    std::vector<kx::os::File> files;
    std::size_t current = 0;

    WinError keep(kx::os::Result<kx::os::File> opened) {
        if (!opened) return opened.error();
        files.push_back(std::move(*opened));
        current = files.size() - 1;
        return WinError::None;
    }

    kx::os::File* currentFile() { return current < files.size() ? &files[current] : nullptr; }
};

std::string restOf(std::istringstream& line) {
    std::string rest;
    std::getline(line >> std::ws, rest);
    return rest;
}

WinError run(Holder& holder, const std::string& command, std::istringstream& line) {
    std::string mode;
    std::string access;
    if (command == "open" && line >> mode >> access) {
        auto share = mode == "exclusive" ? kx::os::Share::Exclusive : kx::os::Share::Shared;
        auto accessMode = access == "write" ? kx::os::Access::ReadWrite : kx::os::Access::ReadOnly;
        return holder.keep(kx::os::File::open(restOf(line), accessMode, share));
    }
    if (command == "create" && line >> mode) {
        auto share = mode == "exclusive" ? kx::os::Share::Exclusive : kx::os::Share::Shared;
        return holder.keep(kx::os::File::create(restOf(line), share));
    }
    if (command == "erase") return kx::os::eraseFile(restOf(line));
    std::size_t number = 0;
    if (command == "use" && line >> number && number >= 1 && number <= holder.files.size()) {
        holder.current = number - 1;
        return WinError::None;
    }
    kx::os::File* file = holder.currentFile();
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    if (file && command == "lock" && line >> mode >> offset >> length) {
        return file->lock(offset, length,
                          mode == "exclusive" ? kx::os::LockKind::Exclusive : kx::os::LockKind::Shared);
    }
    if (file && command == "unlock" && line >> offset >> length) return file->unlock(offset, length);
    if (file && command == "close") {
        file->close();
        return WinError::None;
    }
    return WinError::InvalidParameter;
}

}  // namespace

int main() {
    Holder holder;
    std::string text;
    while (std::getline(std::cin, text)) {
        std::istringstream line(text);
        std::string command;
        line >> command;
        if (command == "exit") break;
        WinError error = run(holder, command, line);
        if (error == WinError::None) {
            std::cout << "ok" << std::endl;
        } else {
            std::cout << "error " << kx::os::code(error) << std::endl;
        }
    }
    return 0;
}
