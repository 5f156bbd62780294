#pragma once
// A recording device with metrics a test can compute by hand: every character advances half the font's
// height, and a text is as high as the font. The sheet is A4 without margins.

#include <memory>
#include <string>

#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/device_metrics.h"

namespace kxtest {

class FixedMetrics final : public kx::print::DeviceMetrics {
  public:
    kx::kit::Size TextExtent(std::string_view cText, const kx::kit::TFont& oFont) const override {
        int height = std::abs(oFont.nHeight());
        return {static_cast<int>(cText.size()) * (height / 2), height};
    }
};

inline const FixedMetrics& fixedMetrics() {
    static const FixedMetrics metrics;
    return metrics;
}

inline std::shared_ptr<kx::print::TPrinter> recordingDevice(int nPpi = 600,
                                                            const std::string& cDocument = "") {
    kx::print::Paper a4;
    return std::make_shared<kx::print::TPrinter>(cDocument, a4, nullptr, true, nPpi, &fixedMetrics());
}

// A font of the given height (the fixed metrics: half of it per character).
inline std::shared_ptr<kx::kit::TFont> fixedFont(int nHeight) {
    return kx::kit::TFont::New("Courier New", 0, -nHeight);
}

}  // namespace kxtest
