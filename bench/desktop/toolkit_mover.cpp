// The least a Qt Widgets program can do to move the game's ball on X11: one
// round, override-redirect 67 x 67 window moved by the ball's serve step
// every 50 ms from a precise QTimer, each move one ConfigureWindow flushed
// at once, and the echoes of the moves (ConfigureNotify, PropertyNotify) not
// selected once the window is mapped. The ratio benchmark measures it beside
// the game: what the toolkit's event loop and the round window cost before
// the game does anything of its own.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <xcb/xcb.h>

namespace {

constexpr int kSize = 67;
// The ball's serve at 96 DPI: 400 twips across, up to 300 twips down a tick.
constexpr int kStepX = 27;
constexpr int kStepY = 20;

// Leaves only the input and exposure events selected once the window is
// mapped, as the game does for its pieces.
class QuietOnceMapped final : public QAbstractNativeEventFilter {
public:
    QuietOnceMapped(xcb_connection_t* connection, xcb_window_t window) : connection_(connection), window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window_) {
            const std::uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                       XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE;
            xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection_);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return 1;   // not on X11
    }
    QWidget ball(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::X11BypassWindowManagerHint);
    ball.setFixedSize(kSize, kSize);
    ball.setAutoFillBackground(true);
    ball.setPalette(QPalette(Qt::red));
    ball.setMask(QRegion(0, 0, kSize, kSize, QRegion::Ellipse));
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(ball.winId());
    QuietOnceMapped quiet(connection, window);
    application.installNativeEventFilter(&quiet);
    ball.show();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    int x = 0, y = 0, dx = kStepX, dy = kStepY;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // It turns before an edge, as the ball does: a window that left the
        // screen in part would be sent an Expose for that part on its return.
        if (x + dx < 0 || x + dx + kSize > screen.width()) dx = -dx;
        if (y + dy < 0 || y + dy + kSize > screen.height()) dy = -dy;
        x += dx;
        y += dy;
        const std::uint32_t place[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(connection);
    });
    timer.start(50);
    return application.exec();
}
