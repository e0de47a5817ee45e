// Where the main window's client area stands, kept across window managers.
// A window manager takes a window in by the window's gravity, which Qt sets
// to the north-west corner: the frame's corner goes where the window stood.
// One that ends without putting its windows back (a crash, a kill) leaves
// the client area where it stood, so that the next one would put the
// frame's corner there, one title bar higher than the client area stood,
// and each restart would move the window down by that.
#pragma once

class QWidget;

namespace volleon::qt {

// Whenever a window manager lets the top-level window go, the window is put
// back where its client area stood while that window manager framed it,
// with static gravity, so that the next one frames it there. Does nothing
// on other platforms; the watch ends with the window.
void keepClientPlaceAcrossWindowManagers(QWidget& window);

}  // namespace volleon::qt
