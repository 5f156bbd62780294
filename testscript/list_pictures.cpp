/*
 * Loads the pictures shown by the editor's item list and member lists. ListPictures keeps the
 * three slot pictures in a vector built on the first call. ListPictureSlot picks an item's 1-based
 * slot from its loop and mark flags, and GETBMP reads that vector at slot minus one. For other
 * kinds, GETBMP looks at the item's kit window: picture buttons give their first picture, bitmap
 * controls their image, and anything else gets the empty slot.
 */
#include "testscript/list_pictures.h"

#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/data_members.h"
#include "platform/kit/load_image.h"
#include "platform/kit/resources.h"
#include "testscript/test_partner.h"

namespace kx::testscript {
namespace {

std::shared_ptr<kit::Image> resourcePicture(const std::string& cName) {
    return kit::LoadResourceImage("BITMAP", kit::ResourceName(cName));
}

// A picture button's first picture: a resource name, else a file.
std::shared_ptr<kit::Image> firstPicture(const kit::TBtnBmp& button) {
    if (!button.cResName1.empty()) return resourcePicture(button.cResName1);
    if (button.cBmpFile1.empty()) return nullptr;
    return kit::BitmapOf(kit::LoadImage(button.cBmpFile1, kit::IMAGE_BITMAP, 0, 0, kit::LR_LOADFROMFILE));
}

}  // namespace

const std::vector<std::shared_ptr<kit::Image>>& ListPictures() {
    // The vector is allocated once and never deleted, so the returned reference stays valid for
    // the whole run, even while statics are destroyed.
    static const auto* pictures = new std::vector<std::shared_ptr<kit::Image>>{
        resourcePicture("check"), resourcePicture("nocheck"), resourcePicture("lbEmpty")};
    return *pictures;
}

int ListPictureSlot(const TTPItem& oItem) {
    if (oItem.lBucle) return kEmptySlot;
    return oItem.lChecked ? kCheckSlot : kNoCheckSlot;
}

std::shared_ptr<kit::Image> GETBMP(int nAt, int nKind, const TTestPartner& oTP) {
    const TTPItem* item = nAt >= 1 && nAt <= static_cast<int>(oTP.aItems.size())
                              ? oTP.aItems[static_cast<std::size_t>(nAt - 1)].get()
                              : nullptr;
    const auto& pictures = ListPictures();
    // Slots are 1-based, so a marked control (slot 1) reads element 0, "check". When nAt is
    // outside the list there is no item and the answer is nothing.
    if (nKind == 1) return item ? pictures[static_cast<std::size_t>(ListPictureSlot(*item) - 1)] : nullptr;
    // Statements (lBucle) have no control, so they fall through to the empty slot.
    kit::TWindow* window = item && !item->lBucle ? item->KitObject() : nullptr;
    if (auto* button = dynamic_cast<kit::TBtnBmp*>(window); button && item->cxClassName == "TBTNBMP")
        return firstPicture(*button);
    if (auto* bitmap = dynamic_cast<kit::TBitmap*>(window); bitmap && item->cxClassName == "TBITMAP")
        return bitmap->oImage;
    return pictures[kEmptySlot - 1];
}

std::vector<rt::Value> MemberKindPictures() {
    std::vector<rt::Value> aObjBmps;
    // These names give the order of aObjBmps, one object value per name.
    for (const char* cName : {"Array", "Block", "Chain", "Date", "Logic", "Number", "Memo", "Object",
                              "Undefined", "SmallBug", "NoInfo"})
        aObjBmps.push_back(kit::KitObjectValue("IMAGE", resourcePicture(cName)));
    return aObjBmps;
}

}  // namespace kx::testscript
