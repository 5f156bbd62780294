#pragma once
// Writes a picture as a Windows bitmap file (".bmp": 24 bits a pixel, rows from the bottom, each padded to
// four bytes). The file is whole or not there: it is written beside its place and renamed over it, so a
// folder that cannot be written leaves nothing behind.

#include <filesystem>

#include "platform/kit/gdi_objects.h"

namespace kx::kit {

class Image;

bool SaveBmp(const Image& image, const std::filesystem::path& path);
// A bitmap by handle (HImage); false for an unknown handle.
bool SaveBitmapFile(HGdi hBitmap, const std::filesystem::path& path);

}  // namespace kx::kit
