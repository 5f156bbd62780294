/*
 * Maps a kit cursor to a wx cursor by its shape. The arrow stands for nullptr, for Arrow, and for
 * an Image cursor that has no image.
 */
#include "platform/kit/backend/wx/cursor.h"

#include "platform/kit/backend/wx/image_conversion.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"

namespace kx::kit::wx {

wxCursor ToWxCursor(const TCursor* cursor) {
    if (!cursor) return wxCursor(wxCURSOR_ARROW);
    switch (cursor->eShape) {
        case CursorShape::Hand:
            return wxCursor(wxCURSOR_HAND);
        case CursorShape::Wait:
            return wxCursor(wxCURSOR_WAIT);
        case CursorShape::IBeam:
            return wxCursor(wxCURSOR_IBEAM);
        case CursorShape::SizeWE:
            return wxCursor(wxCURSOR_SIZEWE);
        case CursorShape::SizeNS:
            return wxCursor(wxCURSOR_SIZENS);
        case CursorShape::Image:
            if (cursor->oImage) {
                wxImage image = ToWxImage(cursor->oImage->Surface());
                // The hot spot travels as image options, which wxCursor reads when built from a
                // wxImage.
                image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor->hotSpot.x);
                image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor->hotSpot.y);
                return wxCursor(image);
            }
            break;
        case CursorShape::Arrow:
            break;
    }
    return wxCursor(wxCURSOR_ARROW);
}

}  // namespace kx::kit::wx
