#pragma once
// Icons and cursors: from resources or files, or the system's own (the message-box icons 32513 stop, 32514
// question, 32515 exclamation, 32516 information, drawn by the kit; the hand and hourglass cursors).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/kit/geometry.h"
#include "platform/kit/resource_script.h"

namespace kx::kit {

class Image;
class Canvas;

inline constexpr int IDI_HAND = 32513;
inline constexpr int IDI_QUESTION = 32514;
inline constexpr int IDI_EXCLAMATION = 32515;
inline constexpr int IDI_ASTERISK = 32516;

class TIcon {
  public:
    // A system icon by number; nullptr for a number the system lacks.
    static std::shared_ptr<TIcon> System(int nIconId);
    static std::shared_ptr<TIcon> FromResource(const ResourceName& name);
    static std::shared_ptr<TIcon> FromFile(const std::filesystem::path& path);

    std::string cResName;  // resource name, file name or the system number as text
    int nSystemId = 0;
    std::shared_ptr<Image> oImage;
    void Draw(Canvas& canvas, int nRow, int nCol) const;
    void End() {}
};

// SizeWE and SizeNS: the double arrows of a bar dragged sideways or up and down.
enum class CursorShape { Arrow, Hand, Wait, IBeam, SizeWE, SizeNS, Image };

class TCursor {
  public:
    static std::shared_ptr<TCursor> Shape(CursorShape shape);
    // The resource "HAND" when it exists, else a cursor object without a cursor (the default shows).
    static std::shared_ptr<TCursor> FromResource(const ResourceName& name);

    CursorShape eShape = CursorShape::Arrow;
    std::string cResName;
    std::shared_ptr<Image> oImage;  // for CursorShape::Image
    Point hotSpot;
    bool lEmpty = false;  // a resource that was missing
};

}  // namespace kx::kit
