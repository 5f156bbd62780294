/*
 * Loads the start of the report file and shows it in a dialog. lastReportText reads at most one
 * byte beyond the shown limit and trims the text. MOSTRARULTIMOERROR binds that text to a
 * multi-line get and a close button, both taken by ID from the viewer dialog, then activates the
 * dialog centred.
 */
#include "errors/report_viewer.h"

#include <fstream>
#include <iterator>

#include "errors/dialog_ids.h"
#include "errors/report_file.h"
#include "platform/kit/binding.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/rt/strings.h"

namespace kx::errors {
namespace {

constexpr std::size_t kShownCharacters = 15000;
constexpr char kEndOfFile = '\x1A';

}  // namespace

std::string lastReportText(const std::filesystem::path& report) {
    std::ifstream file(report, std::ios::binary);
    if (!file) return {};
    std::string text;
    // One byte more than is shown is read, to tell a file of exactly 15000 bytes from a longer
    // one.
    text.resize(kShownCharacters + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    bool wholeFile = text.size() <= kShownCharacters;
    // The end mark is dropped only when the whole file fit. A 15001-byte report ending in 0x1A
    // loses the mark anyway, when it is cut to 15000.
    if (wholeFile && !text.empty() && text.back() == kEndOfFile) text.pop_back();
    if (text.size() > kShownCharacters) text.resize(kShownCharacters);
    return std::string(rt::rtrim(rt::ltrim(text)));
}

void MOSTRARULTIMOERROR() {
    rt::Value cText = rt::Value::string(lastReportText(reportPath()));
    auto dialog = kit::TDialog::New(kReportViewerDialog);
    auto text = std::make_shared<kit::TMultiGet>();
    // The get edits cText through the block; the final true is passed on to the kit's ReDefine.
    text->ReDefine(kViewerText, kit::SetGetBlock(cText), dialog.get(), nullptr, true);
    text->SetColor(0, kit::GetSysColor(kit::COLOR_BTNFACE));
    std::make_shared<kit::TButton>()->ReDefine(
        kViewerClose, [&] { dialog->End(); }, dialog.get());
    dialog->Activate({.lCentered = true});
}

}  // namespace kx::errors
