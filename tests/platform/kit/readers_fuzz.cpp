// Feeds arbitrary bytes to the resource-script parser and the picture readers (.bmp, .png, .ico, .cur):
// a script may fail with ResourceError and a picture may be refused, but nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kit/image.h"
#include "platform/kit/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        kx::kit::ParseResourceScript(bytes, "fuzz.rc");
    } catch (const kx::kit::ResourceError&) {
    }
    kx::kit::Point hotSpot;
    kx::kit::Image::FromBytes(bytes, &hotSpot);
    return 0;
}
