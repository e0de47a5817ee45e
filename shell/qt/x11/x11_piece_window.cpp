#include "x11_piece_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include "x11_display.h"

namespace volleon::qt {

#if QT_CONFIG(xcb)

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

const xcb_screen_t* screenWithRoot(xcb_connection_t* connection, xcb_window_t root) {
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0; xcb_screen_next(&it)) {
        if (it.data->root == root) {
            return it.data;
        }
    }
    return nullptr;
}

void useDefaultColormap(xcb_connection_t* connection, xcb_window_t window, const xcb_query_tree_reply_t& tree,
                        const xcb_get_window_attributes_reply_t& attributes) {
    const xcb_screen_t* screen = screenWithRoot(connection, tree.root);
    // The default colormap only fits a window of the screen's own visual.
    if (screen == nullptr || attributes.visual != screen->root_visual) {
        return;
    }
    const std::uint32_t colormap = screen->default_colormap;
    xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
}

void selectEvents(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask) {
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

void clearTitle(xcb_connection_t* connection, xcb_window_t window) {
    if (const xcb_ewmh_connection_t* ewmh = x11Ewmh(); ewmh != nullptr) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, ewmh->_NET_WM_NAME, ewmh->UTF8_STRING, 8, 0,
                            "");
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
}

// Every move of a top-level window comes back from the X server as a
// ConfigureNotify, which Qt would answer with a round trip to the server, and
// a change of the window's properties comes back as a PropertyNotify. A piece
// moves up to twenty times a second, and the program knows where it put it:
// those echoes only cost time, and waking two threads for each costs more. So
// the server is asked not to send them: a piece window selects no property
// changes from the start, and no structure changes once Qt has seen it mapped
// (Qt counts a window as shown from its MapNotify). What the server sent
// before that is dropped here. Nothing else moves a piece: it has no window
// manager (it bypasses it) and no frame.
class MoveEchoFilter final : public QAbstractNativeEventFilter {
public:
    // `mask`: the events Qt selected for the window.
    void add(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask) {
        if (windows_.empty()) {
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        connection_ = connection;
        windows_[window] = mask & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
        selectEvents(connection, window, windows_[window]);
    }

    bool contains(xcb_window_t window) const { return windows_.contains(window); }

    xcb_connection_t* connection() const { return connection_; }

    void remove(xcb_window_t window) {
        if (windows_.erase(window) > 0 && windows_.empty()) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            return windows_.contains(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
        case XCB_PROPERTY_NOTIFY:
            return windows_.contains(reinterpret_cast<const xcb_property_notify_event_t*>(event)->window);
        case XCB_MAP_NOTIFY:
            stopStructureEvents(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            return false;
        default:
            return false;
        }
    }

private:
    void stopStructureEvents(xcb_window_t window) {
        const auto found = windows_.find(window);
        if (found == windows_.end() || (found->second & XCB_EVENT_MASK_STRUCTURE_NOTIFY) == 0) {
            return;
        }
        found->second &= ~std::uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        selectEvents(connection_, window, found->second);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_ = nullptr;
    // The piece windows, each with the events it selects.
    std::map<xcb_window_t, std::uint32_t> windows_;
};

MoveEchoFilter& moveEchoFilter() {
    static MoveEchoFilter filter;
    return filter;
}

}  // namespace

void adjustX11PieceWindow(QWidget& window, bool emptyTitle) {
    xcb_connection_t* connection = x11Connection();
    // No connection: not X11, or the offscreen platform, which answers without
    // a display.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    const auto native = static_cast<xcb_window_t>(window.winId());
    const auto treeAsked = xcb_query_tree(connection, native);
    const auto attributesAsked = xcb_get_window_attributes(connection, native);
    const auto tree = owned(xcb_query_tree_reply(connection, treeAsked, nullptr));
    const auto attributes = owned(xcb_get_window_attributes_reply(connection, attributesAsked, nullptr));
    if (tree && attributes) {
        useDefaultColormap(connection, native, *tree, *attributes);
    }
    if (attributes) {
        moveEchoFilter().add(connection, native, attributes->your_event_mask);
    }
    if (emptyTitle) {
        clearTitle(connection, native);
    }
    xcb_flush(connection);
}

bool moveX11PieceWindow(QWidget& window, int x, int y) {
    const MoveEchoFilter& filter = moveEchoFilter();
    const auto native = static_cast<xcb_window_t>(window.internalWinId());
    if (native == XCB_WINDOW_NONE || !filter.contains(native)) {
        return false;
    }
    // The X server reads both as 16-bit signed numbers.
    const std::uint32_t place[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    xcb_configure_window(filter.connection(), native, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    return true;
}

void sendX11PieceMoves() {
    if (xcb_connection_t* connection = moveEchoFilter().connection(); connection != nullptr) {
        xcb_flush(connection);
    }
}

void forgetX11PieceWindow(QWidget& window) {
    if (x11Connection() != nullptr && window.testAttribute(Qt::WA_WState_Created)) {
        moveEchoFilter().remove(static_cast<xcb_window_t>(window.winId()));
    }
}

#else

void adjustX11PieceWindow(QWidget&, bool) {}
bool moveX11PieceWindow(QWidget&, int, int) { return false; }
void sendX11PieceMoves() {}
void forgetX11PieceWindow(QWidget&) {}

#endif

}  // namespace volleon::qt
