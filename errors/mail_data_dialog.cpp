/*
 * Shows the mail-data dialog filled with the given recipient, subject and body. It returns the
 * edited values, or nothing when the user refuses.
 */
#include "errors/mail_data_dialog.h"

#include "errors/dialog_ids.h"
#include "foundation/messages.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/rt/text.h"

namespace kx::errors {

using namespace rt::literals;

std::optional<MailData> SHOWDATOSEMAIL(const MailData& data) {
    // The three Values are what the edit controls bind to; edits land in them and are read back
    // after the dialog closes.
    rt::Value cTo = rt::Value::string(data.cTo);
    rt::Value cSubject = rt::Value::string(data.cSubject);
    rt::Value cBody = rt::Value::string(data.cBody);
    auto dialog = kit::TDialog::New(kMailDataDialog);
    std::make_shared<kit::TGet>()->ReDefine(kMailTo, kit::SetGetBlock(cTo), dialog.get());
    std::make_shared<kit::TGet>()->ReDefine(kMailSubject, kit::SetGetBlock(cSubject), dialog.get());
    std::make_shared<kit::TMultiGet>()->ReDefine(kMailBody, kit::SetGetBlock(cBody), dialog.get());
    // Refusing shows an informational message before returning empty, so the caller need not
    // report the cancellation itself.
    if (!kit::RunAcceptOrRefuse(*dialog, kMailAccept, kMailCancel)) {
        foundation::MSGINFO(rt::Value::string("Operación cancelada"_cp), "Atención"_cp);
        return std::nullopt;
    }
    return MailData{std::string(cTo.text()), std::string(cSubject.text()), std::string(cBody.text())};
}

}  // namespace kx::errors
