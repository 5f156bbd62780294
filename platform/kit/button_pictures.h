#pragma once
// Where picture buttons get their pictures: a store that loads each name once (a name with "." is a bitmap
// file, a number a bitmap resource id, any other name a bitmap resource), gives it a number, and draws it
// masked (the colour of its top-left pixel is transparent), stretched to the button, or greyed for a
// disabled button. A later subsystem installs a store of its own (picture strips) in its place.

#include <memory>
#include <string>

#include "platform/kit/colour.h"
#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;

class ButtonPictures {
  public:
    virtual ~ButtonPictures() = default;
    // The picture's number (1, 2, ...); a name that gives no picture still gets one, which draws nothing.
    virtual int Load(const std::string& cName) = 0;
    virtual Size PictureSize(int nPicture) = 0;
    virtual void Paint(Canvas& canvas, int nPicture, const Rect& dest) = 0;
    virtual void PaintDisabled(Canvas& canvas, int nPicture, const Rect& dest, Colour nBackground) = 0;
};

// The store in force (the kit's own until another is installed).
ButtonPictures& CurrentButtonPictures();
// Installs a store (nullptr: the kit's own again) and returns the previous one.
std::unique_ptr<ButtonPictures> SetButtonPictures(std::unique_ptr<ButtonPictures> store);

}  // namespace kx::kit
