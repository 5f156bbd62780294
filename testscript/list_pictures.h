#pragma once
// The pictures of the editor's lists: the mark of each line of the item list, and the member kinds kept for
// the member lists.

#include <memory>
#include <vector>

#include "platform/kit/image.h"
#include "platform/rt/value.h"

namespace kx::testscript {

class TTestPartner;
class TTPItem;

// The list's picture slots: a marked control, an unmarked one, a statement.
inline constexpr int kCheckSlot = 1;
inline constexpr int kNoCheckSlot = 2;
inline constexpr int kEmptySlot = 3;

// The item list's pictures in slot order ("check", "nocheck", "lbEmpty"), loaded once.
const std::vector<std::shared_ptr<kit::Image>>& ListPictures();
// The slot of an item's line.
int ListPictureSlot(const TTPItem& oItem);
// Kind 1: the picture of the line at nAt; any other kind: slot 3, or a picture button's first picture, or a
// bitmap control's picture. Nothing when the resource is missing.
std::shared_ptr<kit::Image> GETBMP(int nAt, int nKind, const TTestPartner& oTP);
// The member kinds' pictures (aObjBmps) as object values.
std::vector<rt::Value> MemberKindPictures();

}  // namespace kx::testscript
