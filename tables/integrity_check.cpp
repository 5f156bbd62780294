/*
 * Asks the user through the warning dialog unless told not to, then lists the folder's "*.dbf"
 * entries and repairs each header in place.
 */
#include "tables/integrity_check.h"

#include <string>

#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/os/file_listing.h"
#include "platform/rt/strings.h"
#include "tables/dbf_repair.h"
#include "tables/dialog_ids.h"
#include "tables/foundation_calls.h"

namespace kx::tables {

bool CHECKINTEGRITYDATA(std::string_view cDir, bool lNoAsk) {
    if (!lNoAsk && !LACCEPTCHECKINTEGRITYDATA()) return false;
    std::string folder(rt::alltrim(cDir));
    // A missing trailing backslash is added, so "c:\kx" and "c:\kx\" both give "c:\kx\"; a blank
    // cDir becomes "\".
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    // When the listing fails nothing is repaired and true is still returned; folders and zero-byte
    // files are skipped, and each repair's result is ignored.
    if (auto entries = os::listFiles(folder + "*.dbf")) {
        for (const os::FileEntry& entry : *entries) {
            if (!entry.folder && entry.size != 0) REWRITETABLEINFO(folder + entry.name);
        }
    }
    return true;
}

bool LACCEPTCHECKINTEGRITYDATA() {
    auto dialog = kit::TDialog::New(kIntegrityWarningDialog, nullptr, dialogFont());
    auto boldFont = dialogFont(true, 2);
    // Texts 90 to 95 are redefined in dark red, in the bold font two units taller.
    for (int nId = 90; nId <= 95; ++nId)
        std::make_shared<kit::TSay>()->ReDefine(nId, nullptr, dialog.get(), "", kDarkRed, std::nullopt, false,
                                                boldFont);
    return kit::RunAcceptOrRefuse(*dialog, 400, 401);
}

}  // namespace kx::tables
