#include "testscript/tw_capture.h"

#include "platform/kit/recorder_functions.h"

namespace kx::testscript {

TWCapture& TWCapture::New(const std::optional<std::string>& cTitle) {
    if (cTitle) {
        WCapture(*cTitle);
        return *this;
    }
    lCaptured = false;
    hWnd = 0;
    return *this;
}

bool TWCapture::WCapture(const std::string& cTitle) {
    hWnd = kit::FINDWINDOW(cTitle);
    lCaptured = hWnd != 0;
    return lCaptured;
}

// The held window keeps what the kit remembers of it (its last focus) when this object goes.
TWCapture::~TWCapture() {
    hWnd = 0;
}

}  // namespace kx::testscript
