/*
 * Keeps one process-wide observer pointer and forwards each note to it; with none installed,
 * changes and namings go ahead and syncs go unreported.
 */
#include "platform/os/file_observer.h"

namespace kx::os {
namespace {
FileObserver* observer = nullptr;
}

void setFileObserver(FileObserver* installed) {
    observer = installed;
}

WinError noteChange(int descriptor) {
    return observer ? observer->beforeChange(descriptor) : WinError::None;
}

WinError noteNaming(const std::filesystem::path& folder) {
    return observer ? observer->beforeNaming(folder) : WinError::None;
}

void noteSync(int descriptor) {
    if (observer) observer->afterSync(descriptor);
}

}  // namespace kx::os
