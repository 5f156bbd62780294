// The editor's changes to the item list: statements inserted and removed, items moved between levels and
// places, every mark set at once.

#include <algorithm>

#include "testscript/test_partner.h"

namespace kx::testscript {
namespace {

bool opensBlock(const std::string& cKind) {
    return cKind == "FOR" || cKind == "DOWHILE" || cKind == "IF";
}

bool closesBlock(const std::string& cKind) {
    return cKind == "NEXT" || cKind == "LOOP" || cKind == "ENDIF";
}

// Levels never go below 0, whatever the statements around them.
void shift(TTPItem& item, int nBy, int nFloor = 0) {
    item.nNivel = std::max(nFloor, item.nNivel + nBy);
}

}  // namespace

void TTestPartner::InsertLabel(int nAt, const std::string& cKind) {
    const int nCount = static_cast<int>(aItems.size());
    if (nCount == 0 || nAt < 1 || nAt > nCount) return;
    std::size_t at = static_cast<std::size_t>(nAt - 1);
    TTPItem& current = *aItems[at];
    if (current.lBucle) {
        // A closing statement is removed with its opening one.
        if (current.lFin) return;
        int nLevel = current.nNivel;
        aItems.erase(aItems.begin() + static_cast<std::ptrdiff_t>(at));
        if (cKind == "ELSE") return;
        for (std::size_t i = at; i < aItems.size(); ++i) {
            TTPItem& item = *aItems[i];
            if (item.lBucle && item.lFin && item.nNivel == nLevel) {
                aItems.erase(aItems.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
            shift(item, -1, 1);
        }
        return;
    }
    int nLevel = 1;
    if (opensBlock(cKind)) {
        nLevel = nAt == 1 ? 1 : aItems[at - 1]->nNivel;
    } else if (nAt != 1 && nAt != nCount) {
        nLevel = std::max(1, current.nNivel - 1);
    }
    auto statement = TTPItem::New2({.cType = cKind, .oTestPartner = this, .nNivel = nLevel});
    aItems.insert(aItems.begin() + static_cast<std::ptrdiff_t>(at), statement);
    int nBy = opensBlock(cKind) ? 1 : closesBlock(cKind) ? -1 : 0;
    if (nBy == 0) return;
    for (std::size_t i = at + 1; i < aItems.size(); ++i)
        shift(*aItems[i], nBy);
}

void TTestPartner::GoLeft(int nAt) {
    for (std::size_t i = 0; i < aItems.size(); ++i)
        if (aItems[i]->lSelected || static_cast<int>(i) + 1 == nAt) shift(*aItems[i], -1, 1);
}

void TTestPartner::GoRight(int nAt) {
    for (std::size_t i = 0; i < aItems.size(); ++i)
        if (aItems[i]->lSelected || static_cast<int>(i) + 1 == nAt) shift(*aItems[i], 1);
}

int TTestPartner::GoUp(int nAt) {
    return swapWith(nAt, nAt - 1);
}

int TTestPartner::GoDown(int nAt) {
    return swapWith(nAt, nAt + 1);
}

int TTestPartner::swapWith(int nAt, int nOther) {
    const int nCount = static_cast<int>(aItems.size());
    if (nAt < 1 || nAt > nCount || nOther < 1 || nOther > nCount) return nAt;
    auto& current = aItems[static_cast<std::size_t>(nAt - 1)];
    auto& other = aItems[static_cast<std::size_t>(nOther - 1)];
    // The neighbour takes the current place with the current level; the moved item keeps its own.
    other->nNivel = current->nNivel;
    std::swap(current, other);
    return nOther;
}

void TTestPartner::MarkAll(bool lChecked) {
    for (const auto& item : aItems)
        item->lChecked = lChecked;
}

}  // namespace kx::testscript
