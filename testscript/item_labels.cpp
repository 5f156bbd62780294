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
    kit::Handle parent = kit::GetParent(oObject);
    const TTestPartner::LabelReaches& reaches = oTestPartner->LabelReachesOf(parent);
    for (const RectIndex* pass : {&reaches.beside, &reaches.above})
        if (std::optional<std::size_t> first = pass->firstMeeting(*field))
            return scriptLabel(kit::GetWindowText(oTestPartner->StaticsOf(parent)[*first]));
    return "";
}

const TTestPartner::LabelReaches& TTestPartner::LabelReachesOf(kit::Handle hParent) {
    if (lookupsKept_ == 0) labelReachesByParent_.clear();
    const std::vector<kit::Handle>& statics = StaticsOf(hParent);
    LabelReaches& reaches = labelReachesByParent_[hParent];
    if (reaches.nStatics == statics.size() && !statics.empty()) return reaches;
    reaches = LabelReaches{};
    reaches.nStatics = statics.size();
    for (std::size_t n = 0; n < statics.size(); ++n) {
        std::optional<kit::Rect> label = kit::GetWindowRect(statics[n]);
        if (!label) continue;
        kit::Rect beside = *label;
        beside.right += kBesideReach;
        reaches.beside.add(beside, n);
        kit::Rect above = *label;
        above.right = above.left + kAboveWidth;
        above.bottom += kAboveReach;
        reaches.above.add(above, n);
    }
    return reaches;
}

std::string TTPItem::GetIndexLabel() const {
    const TTestPartner::ItemPlaces& places = oTestPartner->Places();
    auto own = places.first.find(oObject);
    if (own == places.first.end()) return "";
    std::size_t labelled = places.labelled[own->second];
    if (labelled == TTestPartner::ItemPlaces::kNone) return "";
    return oTestPartner->aItems[labelled]->cLabel + " Index=" + std::to_string(own->second - labelled + 1);
}

bool TTPItem::lTieneLupa() const {
    kit::TWindow* window = KitObject();
    if (window == nullptr || window->oWnd == nullptr) return false;
    std::optional<kit::Rect> field = kit::GetWindowRect(oObject);
    if (!field) return false;
    for (kit::Handle picture : oTestPartner->MagnifiersOf(*window->oWnd)) {
        std::optional<kit::Rect> reach = kit::GetWindowRect(picture);
        if (!reach) continue;
        reach->left -= kMagnifierReach;
        if (INTERSECTRECT(*reach, *field) && kit::GetParent(picture) == kit::GetParent(oObject)) return true;
    }
    return false;
}

const std::vector<kit::Handle>& TTestPartner::MagnifiersOf(const kit::TWindow& owner) {
    if (lookupsKept_ == 0) magnifiersByOwner_.clear();
    auto [slot, added] = magnifiersByOwner_.try_emplace(owner.hWnd);
    if (!added) return slot->second;
    for (const auto& control : owner.aControls) {
        if (control->ClassName() != "TBITMAP") continue;
        const auto& picture = static_cast<const kit::TBitmap&>(*control);
        if (rt::upper(picture.cResName) == "LUPA") slot->second.push_back(picture.hWnd);
    }
    return slot->second;
}

}  // namespace kx::testscript
