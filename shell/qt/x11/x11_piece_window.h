// X11 details of the piece windows that Qt does not offer to set.
#pragma once

class QWidget;

namespace volleon::qt {

// On an X11 display, for a piece window that has its native window:
// - gives it the screen's default colormap instead of the private one Qt
//   makes, since an X server draws a shaped window with a private colormap
//   as its full rectangle, which would show the ball square;
// - leaves its title empty where Qt would show the application name;
// - asks the X server not to echo its moves (see the .cpp file).
// Does nothing on other platforms.
void adjustX11PieceWindow(QWidget& window, bool emptyTitle);

// Moves a piece window that adjustX11PieceWindow has adjusted on the X
// server itself, to that outer top-left corner on the desktop; returns false
// where it cannot (not X11), for the caller to move it through Qt. Qt's own
// move of a top-level window also rewrites its size hints and posts it a
// move event, each time: a piece moves up to twenty times a second, bypasses
// the window manager, and only the program itself asks where it stands.
// The request waits in the connection's buffer until sendX11PieceMoves.
bool moveX11PieceWindow(QWidget& window, int x, int y);

// Sends the X server the moves that moveX11PieceWindow made, in one write.
void sendX11PieceMoves();

// To be called before the piece window is destroyed.
void forgetX11PieceWindow(QWidget& window);

}  // namespace volleon::qt
