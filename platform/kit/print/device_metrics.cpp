/*
 * Gives callers one shared metrics object, built on first use and kept for the program's life,
 * that measures text by asking the font itself.
 */
#include "platform/kit/print/device_metrics.h"

#include <string>

#include "platform/kit/font.h"

namespace kx::print {
namespace {

class MeasuredByFont final : public DeviceMetrics {
  public:
    kit::Size TextExtent(std::string_view cText, const kit::TFont& oFont) const override {
        return oFont.TextExtent(std::string(cText));
    }
};

}  // namespace

const DeviceMetrics& FontMetrics() {
    static const MeasuredByFont metrics;
    return metrics;
}

}  // namespace kx::print
