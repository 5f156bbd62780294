#pragma once
// A seam for crash tests: the layer tells an observer before it changes a file's bytes or a folder's names,
// and after it made them durable, so that a test can cut the power or fail the disk at a chosen moment.
// Nothing observes outside tests; the cost is one test of a pointer per change.

#include <filesystem>

#include "platform/os/win_error.h"

namespace kx::os {

class FileObserver {
  public:
    virtual ~FileObserver() = default;
    // Before the bytes of an open file change (written, cut or emptied). A failure returned is reported in
    // place of the change, which is not made.
    virtual WinError beforeChange(int descriptor) = 0;
    // Before a name of the folder is made, replaced or removed; a failure returned is reported likewise.
    virtual WinError beforeNaming(const std::filesystem::path& folder) = 0;
    // After the file's bytes, or the folder's names (a folder's descriptor), were made durable.
    virtual void afterSync(int descriptor) = 0;
};

// Installs the observer for the whole process (nullptr: none).
void setFileObserver(FileObserver* observer);

// What the layer's own file code calls.
WinError noteChange(int descriptor);
WinError noteNaming(const std::filesystem::path& folder);
void noteSync(int descriptor);

}  // namespace kx::os
