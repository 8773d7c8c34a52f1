/*
 * Tracks through xcb whether watched windows are fully obscured. watch() enters the window's X id
 * in a map shared by all calls and asks the server for its visibility events; the native event
 * filter updates that entry, and isCovered() only reads it, without a round trip to the server.
 * Without xcb, at build time or at run time, the calls do nothing and isCovered() answers false.
 */
#include "gui/platform/X11Visibility.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

#ifdef FERRY_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#ifdef FERRY_HAVE_XCB

// The covered state of each watched X window, kept up to date from the server's events.
class VisibilityFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event sent by another client, so it is masked off:
        // 143 & 0x7f gives 15, the same type as a plain 15.
        if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        const auto found = covered.find(notify->window);
        if (found != covered.end()) found->second = notify->state == XCB_VISIBILITY_FULLY_OBSCURED;
        // False lets Qt go on handling the event; the filter only observes.
        return false;
    }

    std::unordered_map<xcb_window_t, bool> covered;
};

VisibilityFilter* filter() {
    static VisibilityFilter* installed = [] {
        auto* made = new VisibilityFilter;
        QCoreApplication::instance()->installNativeEventFilter(made);
        return made;
    }();
    return installed;
}

xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t nativeOf(const QWidget* window) {
    const QWindow* surface = window->windowHandle();
    return surface ? xcb_window_t(surface->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

#endif

}  // namespace

void X11Visibility::watch(QWidget* window) {
#ifdef FERRY_HAVE_XCB
    xcb_connection_t* x = connection();
    const xcb_window_t native = x ? nativeOf(window) : xcb_window_t(XCB_WINDOW_NONE);
    if (native == XCB_WINDOW_NONE) return;
    // The mask Qt chose stays; the visibility events are added to it.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, native), nullptr);
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    // The entry comes before the request because the filter updates known ids only. A window
    // already watched keeps its last state, as emplace does not overwrite.
    filter()->covered.emplace(native, false);
    xcb_change_window_attributes(x, native, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests, so without the flush the new mask could wait unsent.
    xcb_flush(x);
#else
    (void)window;
#endif
}

void X11Visibility::forget(QWidget* window) {
#ifdef FERRY_HAVE_XCB
    // The entry is found by the current native id, so this must run while the window still has the
    // one it was watched with.
    if (connection()) filter()->covered.erase(nativeOf(window));
#else
    (void)window;
#endif
}

bool X11Visibility::isCovered(const QWidget* window) {
#ifdef FERRY_HAVE_XCB
    if (!connection()) return false;
    const auto found = filter()->covered.find(nativeOf(window));
    return found != filter()->covered.end() && found->second;
#else
    (void)window;
    return false;
#endif
}
