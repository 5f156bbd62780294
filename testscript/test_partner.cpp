#include "testscript/test_partner.h"

#include <algorithm>

#include "platform/kit/messages.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/text.h"

namespace kx::testscript {
namespace {

// The reading-order grid: cells of 12 by 18 pixels, the first one starting 2 pixels above and left of the
// client area.
constexpr int kCellWidth = 12;
constexpr int kCellHeight = 18;
constexpr int kGridShift = 2;
// Control ids an item may have.
constexpr int kLastItemId = 65534;

}  // namespace

std::shared_ptr<TTestPartner> TTestPartner::New(kit::TWindow& oWnd) {
    auto partner = std::make_shared<TTestPartner>();
    LookupsKept kept(*partner);
    partner->oDlg = oWnd.hWnd;
    partner->first_ = TTPItem::New(oWnd.hWnd, partner.get());
    return partner;
}

void TTestPartner::Fill(kit::Handle hWnd) {
    kit::TWindow* window = kit::WindowFromHandle(hWnd);
    if (window == nullptr) return;
    std::vector<kit::Handle> visible;
    for (const auto& child : window->Children())
        if (child->IsVisible()) visible.push_back(child->hWnd);
    std::vector<std::shared_ptr<TTPItem>> found;
    for (kit::Handle handle : SortItems(hWnd, visible)) {
        if (rt::upper(kit::GetClassName(handle)) == "STATIC") {
            aStatics.push_back({handle, hWnd});
            staticsByParent_[hWnd].push_back(handle);
            continue;
        }
        int id = kit::GetDlgCtrlID(handle);
        if (id > 0 && id <= kLastItemId) found.push_back(TTPItem::New(handle, this));
    }
    aItems.insert(aItems.end(), found.begin(), found.end());
    // Every field takes its label once the statics of its parent are known: the fields listed before were
    // labelled by their own parent's Fill, and statics of other parents never label them.
    for (const auto& item : found)
        if (item->KitObject() != nullptr && (item->cxClassName == "TGET" || item->cxClassName == "TCOMBOBOX"))
            item->cLabel = item->GetLabel();
}

std::vector<kit::Handle> TTestPartner::SortItems(kit::Handle hWnd,
                                                 const std::vector<kit::Handle>& aHandles) const {
    std::optional<kit::Rect> client = kit::GetClientRect(hWnd);
    if (!client) return {};
    int columns = client->width() / kCellWidth;
    int rows = client->height() / kCellHeight;
    // Each handle's cell, found from its corner at once: the same order as walking the cells one by one and
    // taking, in each, the handles in their given order.
    struct Placed {
        long cell;
        kit::Handle handle;
    };
    std::vector<Placed> placed;
    for (kit::Handle handle : aHandles) {
        std::optional<kit::Rect> outer = kit::GetWindowRect(handle);
        if (!outer) continue;
        std::optional<kit::Point> corner = kit::ScreenToClient(hWnd, {outer->left, outer->top});
        if (!corner) continue;
        int x = corner->x + kGridShift;
        int y = corner->y + kGridShift;
        if (x < 0 || y < 0) continue;
        int column = x / kCellWidth;
        int row = y / kCellHeight;
        if (column >= columns || row >= rows) continue;
        placed.push_back({static_cast<long>(row) * columns + column, handle});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
    std::vector<kit::Handle> ordered;
    ordered.reserve(placed.size());
    for (const Placed& p : placed)
        ordered.push_back(p.handle);
    return ordered;
}

const std::vector<kit::Handle>& TTestPartner::StaticsOf(kit::Handle hParent) const {
    static const std::vector<kit::Handle> none;
    auto found = staticsByParent_.find(hParent);
    return found == staticsByParent_.end() ? none : found->second;
}

const TTestPartner::ItemPlaces& TTestPartner::Places() {
    if (lookupsKept_ > 0 && places_ && places_->labelled.size() == aItems.size()) return *places_;
    ItemPlaces& places = places_.emplace();
    places.labelled.reserve(aItems.size());
    for (std::size_t at = 0; at < aItems.size(); ++at) {
        const TTPItem& item = *aItems[at];
        if (item.KitObject() != nullptr) places.first.try_emplace(item.oObject, at);
        std::size_t labelled = ItemPlaces::kNone;
        if (!item.cLabel.empty()) {
            labelled = at;
        } else if (at > 0 && aItems[at - 1]->cxClassName == item.cxClassName) {
            labelled = places.labelled[at - 1];
        }
        places.labelled.push_back(labelled);
    }
    return places;
}

TTestPartner::LookupsKept::LookupsKept(TTestPartner& partner) : partner_(partner) {
    ++partner_.lookupsKept_;
}

TTestPartner::LookupsKept::~LookupsKept() {
    if (--partner_.lookupsKept_ > 0) return;
    partner_.labelReachesByParent_.clear();
    partner_.magnifiersByOwner_.clear();
    partner_.places_.reset();
}

}  // namespace kx::testscript
