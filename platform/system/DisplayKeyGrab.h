#pragma once
// A key combination taken for the program on the whole X display: pressed while another
// program's window has the focus, it comes to the program all the same (a passive grab on each
// screen's root window). While a window of the program has the focus the key goes its ordinary way
// through Qt, and this leaves it there. Held down, it runs once.

#include <QAbstractNativeEventFilter>

#include <functional>
#include <vector>

struct xcb_connection_t;

namespace platform {

class DisplayKeyGrab final : public QAbstractNativeEventFilter {
public:
    // Grabs on connection; nothing is grabbed for a key it has no key code for, or that another
    // program holds already (grabbed() is false then).
    DisplayKeyGrab(xcb_connection_t* connection, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   std::function<void()> pressed);
    ~DisplayKeyGrab() override;
    DisplayKeyGrab(const DisplayKeyGrab&) = delete;
    DisplayKeyGrab& operator=(const DisplayKeyGrab&) = delete;

    bool grabbed() const { return !roots_.empty(); }

    // Takes an X event of connection ("xcb_generic_event_t"): true for the grabbed key's press and
    // release that came to a root window.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    xcb_connection_t* connection_;
    uint8_t keycode_ = 0;
    uint16_t modifiers_ = 0;
    std::vector<uint32_t> roots_;  // where the key is grabbed
    std::function<void()> pressed_;
    bool held_ = false;
};

}  // namespace platform
