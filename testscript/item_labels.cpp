// The label of a field: the static text printed beside it, or above it, under the same parent; a field
// without one borrows an earlier field's with its distance. And the search magnifier beside a field.

#include "platform/kit/controls/bitmap.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/test_partner.h"
#include "testscript/tp_item.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

// How far a static beside a field may reach to its right, how wide and how far down one above it reaches.
constexpr int kBesideReach = 50;
constexpr int kAboveWidth = 30;
constexpr int kAboveReach = 30;
// How far left of its rectangle a magnifier picture reaches towards its field.
constexpr int kMagnifierReach = 50;

// The label as the script writes it: quoted when it holds a blank, "." or "/".
std::string scriptLabel(std::string_view text) {
    std::string label(rt::rtrim(text));
    if (label.find_first_of(" ./") != std::string::npos) return "'" + label + "'";
    return label;
}

}  // namespace

std::string TTPItem::GetLabel() const {
    if (cxClassName != "TGET" && cxClassName != "TCOMBOBOX") return "";
    if (KitObject() == nullptr) return "";
    std::optional<kit::Rect> field = kit::GetWindowRect(oObject);
    if (!field) return "";
    const std::vector<kit::Handle>& statics = oTestPartner->StaticsOf(kit::GetParent(oObject));
    for (int pass = 1; pass <= 2; ++pass) {
        for (kit::Handle label : statics) {
            std::optional<kit::Rect> reach = kit::GetWindowRect(label);
            if (!reach) continue;
            if (pass == 1) {
                reach->right += kBesideReach;
            } else {
                reach->right = reach->left + kAboveWidth;
                reach->bottom += kAboveReach;
            }
            if (INTERSECTRECT(*reach, *field)) return scriptLabel(kit::GetWindowText(label));
        }
    }
    return "";
}

std::string TTPItem::GetIndexLabel() const {
    const auto& items = oTestPartner->aItems;
    std::size_t own = 0;
    while (own < items.size() && !(items[own]->KitObject() != nullptr && items[own]->oObject == oObject))
        ++own;
    if (own == items.size()) return "";
    int count = 0;
    for (std::size_t k = own + 1; k-- > 0;) {
        ++count;
        if (items[k]->cxClassName != cxClassName) return "";
        if (!items[k]->cLabel.empty()) return items[k]->cLabel + " Index=" + std::to_string(count);
    }
    return "";
}

bool TTPItem::lTieneLupa() const {
    kit::TWindow* window = KitObject();
    if (window == nullptr || window->oWnd == nullptr || window->oWnd->aControls.empty()) return false;
    std::optional<kit::Rect> field = kit::GetWindowRect(oObject);
    if (!field) return false;
    for (const auto& control : window->oWnd->aControls) {
        auto* picture = dynamic_cast<kit::TBitmap*>(control.get());
        if (picture == nullptr || picture->cResName.empty() || rt::upper(picture->cResName) != "LUPA")
            continue;
        std::optional<kit::Rect> reach = kit::GetWindowRect(picture->hWnd);
        if (!reach) continue;
        reach->left -= kMagnifierReach;
        if (INTERSECTRECT(*reach, *field) && kit::GetParent(picture->hWnd) == kit::GetParent(oObject))
            return true;
    }
    return false;
}

}  // namespace kx::testscript
