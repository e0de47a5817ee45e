/*
 * Win32 form of a game piece: a hidden popup window that paints itself and keeps its own copy of
 * its outer rectangle. The core::PieceWindow base works through the native overrides here, and
 * nativePosition and nativeSize read rect_ rather than asking the system. The window procedure
 * finds its object through GWLP_USERDATA, which WM_NCCREATE fills from the pointer handed to
 * CreateWindowExW. closeNative clears that pointer before destroying the window, so later messages
 * take the default path instead of reaching the object.
 */
#include "piece_window.h"

#include "colours.h"
#include "text.h"
#include "twips.h"
#include "window_class.h"
#include "window_styles.h"

namespace volleon::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VolleonPiece";

}  // namespace

PieceWindow::PieceWindow(const design::WindowDesign& design, HINSTANCE instance)
    : core::PieceWindow(design), design_(design), style_(styleOf(design)) {
    registerWindowClass(instance, kClassName, &PieceWindow::windowProc, {});
    const Twips twips = Twips::ofScreen();
    const SIZE outer = outerSize(style_, twips.toPixelsX(design.clientWidth), twips.toPixelsY(design.clientHeight));
    // Never activated: a click on a piece leaves the keyboard with the main
    // window.
    hwnd_ = CreateWindowExW(style_.exStyle | WS_EX_NOACTIVATE, kClassName, widen(design.title).c_str(), style_.style,
                            0, 0, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    keepCornersSquare(hwnd_);
    // Seeds rect_ with the created window's rectangle; from here on only WM_WINDOWPOSCHANGED
    // updates it.
    GetWindowRect(hwnd_, &rect_);
}

PieceWindow::~PieceWindow() { closeNative(); }

core::PixelPosition PieceWindow::nativePosition() const { return {rect_.left, rect_.top}; }

core::PixelSize PieceWindow::nativeSize() const { return {rect_.right - rect_.left, rect_.bottom - rect_.top}; }

void PieceWindow::moveNative(core::PixelPosition position) {
    SetWindowPos(hwnd_, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PieceWindow::isVisible() const { return IsWindowVisible(hwnd_) != FALSE; }

void PieceWindow::showNative() { ShowWindow(hwnd_, SW_SHOWNOACTIVATE); }

void PieceWindow::round(int right, int bottom) {
    // The ellipse is in window coordinates from the top-left corner, so right and bottom are the
    // window's width and height; the region is not deleted here because SetWindowRgn hands it to
    // the window, and TRUE redraws it.
    HRGN region = CreateEllipticRgn(0, 0, right, bottom);
    SetWindowRgn(hwnd_, region, TRUE);
}

void PieceWindow::closeNative() {
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
}

void PieceWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    // A designed colour needs a brush made and deleted within this paint; the system colour brush
    // is shared and is never deleted.
    HBRUSH back = design_.backColour ? CreateSolidBrush(toColorRef(*design_.backColour))
                                     : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, back);
    if (design_.backColour) {
        DeleteObject(back);
    }
    if (const auto& outlined = shape(); outlined && shapeOutlinePixels() > 0) {
        // The outline lies inside the shape's box, like a border drawn inside
        // its control.
        const Twips twips = Twips::ofScreen();
        HPEN pen = CreatePen(PS_INSIDEFRAME, shapeOutlinePixels(), GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        const int left = twips.toPixelsX(outlined->left);
        const int top = twips.toPixelsY(outlined->top);
        Ellipse(dc, left, top, left + twips.toPixelsX(outlined->width), top + twips.toPixelsY(outlined->height));
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK PieceWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<PieceWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The click still reaches the piece, but its window does not become active.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole window
    case WM_WINDOWPOSCHANGED:
        if (self != nullptr) {
            // A piece has no parent: the place is on the desktop.
            const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
            if ((place->flags & SWP_NOMOVE) == 0) {
                // Shifts the rectangle and keeps its size: (10,20)-(60,70) moved to (100,40) is
                // offset by (90,20), giving (100,40)-(150,90).
                OffsetRect(&self->rect_, place->x - self->rect_.left, place->y - self->rect_.top);
            }
            if ((place->flags & SWP_NOSIZE) == 0) {
                // Builds on the left and top just updated, so a move and a resize in one message
                // both land.
                self->rect_.right = self->rect_.left + place->cx;
                self->rect_.bottom = self->rect_.top + place->cy;
            }
        }
        break;
    case WM_PAINT:
        if (self != nullptr) {
            self->paint();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace volleon::win32
