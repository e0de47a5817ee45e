#include "twips.h"

#include <windows.h>

namespace volleon::win32 {

namespace {

int screenCaps(int index) {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return value;
}

// The logical DPI of the screen, read once: a process that is aware of the
// system DPI is given the DPI of its start until it ends, and each read
// takes a device context.
struct ScreenDpi {
    int x = screenCaps(LOGPIXELSX);
    int y = screenCaps(LOGPIXELSY);
};

const ScreenDpi& screenDpi() {
    static const ScreenDpi dpi;
    return dpi;
}

}  // namespace

Twips Twips::ofScreen() { return Twips(perPixelAt(screenDpi().x), perPixelAt(screenDpi().y)); }

int logicalDpiY() { return screenDpi().y; }

float screenWidthTwips() { return Twips::ofScreen().fromPixelsX(GetSystemMetrics(SM_CXSCREEN)); }

float screenHeightTwips() { return Twips::ofScreen().fromPixelsY(GetSystemMetrics(SM_CYSCREEN)); }

}  // namespace volleon::win32
