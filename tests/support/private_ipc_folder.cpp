/*
 * Sets KX_IPC_DIR to an ipc path inside a fresh temporary root, overwriting any earlier value; the
 * folder itself is not created here.
 */
#include "tests/support/private_ipc_folder.h"

#include <cstdlib>

namespace kxtest {

PrivateIpcFolder::PrivateIpcFolder() : folder_(root_.path() / "ipc") {
    setenv("KX_IPC_DIR", folder_.c_str(), 1);
}

}  // namespace kxtest
