/*
 * Rearranges a dialog's children for the host's 2007 look. Each child is matched by the text it
 * shows, some are hidden, and the others are shifted right by a fixed amount.
 */
#include "looks/look07.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "host/hooks.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/window.h"
#include "platform/rt/text.h"

namespace kx::looks {
namespace {

using rt::literals::operator""_cp;

constexpr int kMove = 110;
constexpr int kFurther = 50;

std::string textOf(const kit::TWindow& child) {
    // Edit fields are matched by their text, and other controls by their caption.
    if (const auto* get = dynamic_cast<const kit::TGet*>(&child)) return get->cText();
    return child.cCaption;
}

// The prefix test runs backwards: an entry matches when it begins with cText. An empty text
// therefore matches every entry.
bool matches(const std::string& cText, std::initializer_list<std::string> entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return entry.starts_with(cText); });
}

}  // namespace

void HIDEFROMLOOK07(kit::TWindow& oDlg) {
    if (!host::hooks().LLOOK07()) return;
    for (const std::shared_ptr<kit::TWindow>& child : oDlg.aControls) {
        const std::string cText = textOf(*child);
        if (matches(cText, {" Estilo de listas", "Configurar", "&Líneas"_cp}) || child->nId == 300)
            child->Hide();
        int nMove = 0;
        // The three dialog buttons stay in place. For example, "C&olores" moves 110 + 50 = 160
        // pixels.
        if (!matches(cText, {"&Aceptar", "&Cancelar", "A&yuda"})) nMove = kMove;
        if (matches(cText, {"C&olores", "&Fuentes"})) nMove += kFurther;
        if (nMove) child->Move(child->nTop, child->nLeft + nMove);
    }
}

}  // namespace kx::looks
