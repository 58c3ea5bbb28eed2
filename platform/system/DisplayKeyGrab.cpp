#include "platform/system/DisplayKeyGrab.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr uint32_t PrintKeySym = 0xff61;  // XK_Print
// Caps Lock and Num Lock (Mod2) change nothing about the combination: it is grabbed with each.
constexpr uint16_t LockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t ComboMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

uint32_t KeySymOf(Qt::Key key) { return key == Qt::Key_Print ? PrintKeySym : 0; }

uint16_t ModifierMask(Qt::KeyboardModifiers modifiers)
{
    return uint16_t((modifiers & Qt::ShiftModifier ? XCB_MOD_MASK_SHIFT : 0) |
                    (modifiers & Qt::ControlModifier ? XCB_MOD_MASK_CONTROL : 0) |
                    (modifiers & Qt::AltModifier ? XCB_MOD_MASK_1 : 0) |
                    (modifiers & Qt::MetaModifier ? XCB_MOD_MASK_4 : 0));
}

// The first key code whose keyboard mapping holds the key symbol; 0 for none.
uint8_t KeycodeOf(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int code = 0; code < count; ++code)
        for (int column = 0; column < mapping->keysyms_per_keycode; ++column)
            if (keysyms[code * mapping->keysyms_per_keycode + column] == keysym)
                return uint8_t(setup->min_keycode + code);
    return 0;
}

}  // namespace

DisplayKeyGrab::DisplayKeyGrab(xcb_connection_t* connection, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               std::function<void()> pressed)
    : connection_(connection), modifiers_(ModifierMask(modifiers)), pressed_(std::move(pressed))
{
    const uint32_t keysym = KeySymOf(key);
    keycode_ = connection_ && keysym ? KeycodeOf(connection_, keysym) : 0;
    if (keycode_ == 0)
        return;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screen.rem;
         xcb_screen_next(&screen)) {
        bool taken = true;
        for (const uint16_t lock : LockStates) {
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(connection_, 1, screen.data->root, uint16_t(modifiers_ | lock), keycode_,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                std::free(error);  // another program holds the combination
                taken = false;
            }
        }
        if (taken)
            roots_.push_back(screen.data->root);
        else
            xcb_ungrab_key(connection_, keycode_, screen.data->root, XCB_MOD_MASK_ANY);
    }
    xcb_flush(connection_);
}

DisplayKeyGrab::~DisplayKeyGrab()
{
    for (const uint32_t root : roots_)
        for (const uint16_t lock : LockStates)
            xcb_ungrab_key(connection_, keycode_, root, uint16_t(modifiers_ | lock));
    if (!roots_.empty())
        xcb_flush(connection_);
}

bool DisplayKeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (roots_.empty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != keycode_)
        return false;
    const bool atRoot = std::find(roots_.begin(), roots_.end(), key->event) != roots_.end();
    if (kind == XCB_KEY_RELEASE) {
        held_ = false;  // wherever the release goes (the focus may have come to the program meanwhile)
        return atRoot;
    }
    if (!atRoot || (key->state & ComboMask) != modifiers_)
        return false;
    if (!held_)
        pressed_();
    held_ = true;
    return true;
}

}  // namespace platform
