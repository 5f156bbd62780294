/*
 * Loads the users lists' two state-mark bitmaps and picks, for each row, which of them shows
 * whether its user is logged in.
 */
#include "users/state_marks.h"

#include "looks/alias_fields.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"

namespace kx::users {
namespace {

std::shared_ptr<kit::Image> mark(const char* cName) {
    auto image = kit::LoadResourceImage("BITMAP", kit::ResourceName(cName));
    // The top-left pixel's colour is made see-through; a bitmap that fails to load leaves a null
    // entry.
    return image ? image->WithTransparentColour(image->PixelAt(0, 0)) : nullptr;
}

}  // namespace

std::vector<std::shared_ptr<kit::Image>> StateMarks() {
    return {mark("BMPVERDE"), mark("BMPROJO")};
}

rt::Value LoggedInMark(const std::string& cAlias) {
    const rt::Value lActive = looks::FieldOf(cAlias, "LACTIVO");
    // A logical true LACTIVO gives 2; false or a non-logical value gives 1.
    return rt::Value::integer(lActive.isLogical() && lActive.asLogical() ? 2 : 1);
}

}  // namespace kx::users
