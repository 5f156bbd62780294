// The memo editor of the browses: a modal dialog with a multi-line edit over a copy of the text; only
// "Aceptar" gives the copy back.

#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"

namespace kx::kit {

bool TWBrowse::MemoEdit(std::string& cText, const std::string& cTitle, TWindow* oOwner) {
    auto dialog = TDialog::NewInMemory(0, 0, 300, 420, cTitle, nullptr, true, kMemoryDialogStyle, oOwner);
    rt::Value copy = rt::Value::memo(cText);
    auto edit = std::make_shared<TMultiGet>();
    edit->New(8, 8, SetGetBlock(copy), dialog.get(), 396, 220);
    bool accepted = false;
    auto accept = std::make_shared<TButton>();
    accept->New(
        238, 216, "&Aceptar", dialog.get(),
        [&] {
            if (edit->lChanged) edit->Assign();
            edit->lChanged = false;
            accepted = true;
            dialog->End(IDOK);
        },
        90, 25);
    auto cancel = std::make_shared<TButton>();
    cancel->New(
        238, 314, "&Cancelar", dialog.get(), [&] { dialog->End(IDCANCEL); }, 90, 25);
    dialog->Activate({.lCentered = true});
    if (accepted) cText = copy.string();
    return accepted;
}

}  // namespace kx::kit
