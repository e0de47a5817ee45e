#include "client_place.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "x11_display.h"

namespace volleon::qt {

namespace {

// WM_NORMAL_HINTS (WM_SIZE_HINTS): 18 cards, the flags first and the
// window's gravity last.
constexpr std::uint32_t kSizeHintsCards = 18;
constexpr std::size_t kGravityCard = 17;
constexpr std::uint32_t kGravityGiven = 1U << 9;  // PWinGravity

// Sets the window's gravity to static, keeping the rest of its size hints.
void makeGravityStatic(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsCards);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::array<std::uint32_t, kSizeHintsCards> hints{};
    if (reply != nullptr && reply->format == 32) {
        const std::size_t cards = std::min<std::size_t>(
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(std::uint32_t), kSizeHintsCards);
        std::memcpy(hints.data(), xcb_get_property_value(reply), cards * sizeof(std::uint32_t));
    }
    std::free(reply);
    hints[0] |= kGravityGiven;
    hints[kGravityCard] = XCB_GRAVITY_STATIC;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintsCards, hints.data());
}

class ClientPlaceKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    ClientPlaceKeeper(QWidget& window, xcb_connection_t* connection, xcb_window_t root)
        : QObject(&window),
          window_(window),
          connection_(connection),
          native_(static_cast<xcb_window_t>(window.winId())),
          root_(root) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        window.installEventFilter(this);
    }
    ClientPlaceKeeper(const ClientPlaceKeeper&) = delete;
    ClientPlaceKeeper& operator=(const ClientPlaceKeeper&) = delete;
    ~ClientPlaceKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // A window manager lets the window go: it goes back to where its client
    // area stood, and stays there when the next one frames it.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) {
            return false;
        }
        const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (reparent->window != native_ || reparent->parent != root_ || !place_) {
            return false;
        }
        makeGravityStatic(connection_, native_);
        if (reparent->x != place_->x() || reparent->y != place_->y()) {
            const std::array<std::uint32_t, 2> corner{static_cast<std::uint32_t>(place_->x()),
                                                      static_cast<std::uint32_t>(place_->y())};
            xcb_configure_window(connection_, native_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
        }
        xcb_flush(connection_);
        return false;
    }

    // Where the client area stands in its frame, each time Qt has taken a
    // move in. A client area with no frame around it is a window no window
    // manager holds, or one being let go.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Move) {
            const QPoint client = window_.geometry().topLeft();
            if (client != window_.frameGeometry().topLeft()) {
                place_ = client;
            }
        }
        return false;
    }

private:
    QWidget& window_;
    xcb_connection_t* connection_;
    xcb_window_t native_;
    xcb_window_t root_;
    std::optional<QPoint> place_;
};

}  // namespace

void keepClientPlaceAcrossWindowManagers(QWidget& window) {
    xcb_ewmh_connection_t* ewmh = x11Ewmh();
    if (ewmh == nullptr || !window.isWindow()) {
        return;
    }
    new ClientPlaceKeeper(window, ewmh->connection, ewmh->screens[x11ScreenNumber()]->root);  // owned by the window
}

}  // namespace volleon::qt
