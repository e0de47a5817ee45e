/*
 * Under a compositing manager, a shaped piece window is made translucent so that the desktop shows
 * through outside its mask, and its painting is clipped to that mask.
 */
#include "compositor.h"

#include <QWidget>

#include "x11_display.h"

namespace volleon::qt {

// Any failure to reach X11 or read the compositing-manager owner counts as no compositor.
bool compositingManagerRuns() {
    xcb_ewmh_connection_t* ewmh = x11Ewmh();
    xcb_window_t owner = XCB_WINDOW_NONE;
    return ewmh != nullptr &&
           xcb_ewmh_get_wm_cm_owner_reply(ewmh, xcb_ewmh_get_wm_cm_owner(ewmh, x11ScreenNumber()), &owner,
                                          nullptr) != 0 &&
           owner != XCB_WINDOW_NONE;
}

void seeThroughOutsideMaskUnderCompositor(QWidget& window) {
    // Only before the native window exists, since a translucent background takes effect when the
    // window is created.
    if (!window.testAttribute(Qt::WA_WState_Created) && compositingManagerRuns()) {
        window.setAttribute(Qt::WA_TranslucentBackground);
    }
}

bool paintsOnlyInsideMask(const QWidget& window) {
    // An empty mask leaves painting unclipped.
    return window.testAttribute(Qt::WA_TranslucentBackground) && !window.mask().isEmpty();
}

}  // namespace volleon::qt
