// The display-wide hot key on a real X server (Xvfb), pressed by xdotool while no window of the
// grabbing client has the focus; skipped where either program is missing.

#include "platform/system/DisplayKeyGrab.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace platform;

namespace {

class DisplayKeyGrabTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both programs must be on the path. GTEST_SKIP leaves the rest of SetUp and the test body
        // unrun, so TearDown then finds connection_ still null.
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        // With -displayfd 1, Xvfb picks a free display number itself and writes it to its standard
        // output once it accepts clients, so runs side by side do not collide on a fixed display.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "320x240x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server_.waitForStarted());
        // Waits up to ten seconds for that number. readLine then gets it, and the colon in front
        // makes the display name.
        ASSERT_TRUE(server_.waitForReadyRead(10000));
        display_ = ":" + QString::fromLatin1(server_.readLine()).trimmed().toStdString();
        connection_ = xcb_connect(display_.c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    }

    void TearDown() override
    {
        if (connection_)
            xcb_disconnect(connection_);
        server_.terminate();
        server_.waitForFinished();
    }

    // Presses keys on the display as a user does (XTEST).
    void press(const char* keys)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // xdotool sends its keys to the display named by DISPLAY, so the test's own server gets
        // them and not the desktop the test runs under.
        environment.insert("DISPLAY", QString::fromStdString(display_));
        xdotool.setProcessEnvironment(environment);
        xdotool.start("xdotool", {"key", keys});
        ASSERT_TRUE(xdotool.waitForFinished());
        ASSERT_EQ(xdotool.exitCode(), 0);
    }

    // Hands the connection's events to the grab for a while, as Qt's event loop does.
    void deliver(DisplayKeyGrab& grab)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            // The loop polls for 300 ms, sleeping 5 ms whenever no event is queued. Each event is
            // handed over with the type name Qt's xcb platform uses. It is then released with
            // free, since xcb_poll_for_event leaves its events to the caller.
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            grab.nativeEventFilter("xcb_generic_event_t", event, nullptr);
            std::free(event);
        }
    }

    QProcess server_;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
};

TEST_F(DisplayKeyGrabTest, CtrlPrintComesToTheProgramWhateverWindowHasTheFocus)
{
    int presses = 0;
    DisplayKeyGrab grab(connection_, Qt::Key_Print, Qt::ControlModifier, [&] { ++presses; });
    ASSERT_TRUE(grab.grabbed());
    press("ctrl+Print");
    deliver(grab);
    EXPECT_EQ(presses, 1);
    press("ctrl+Print");
    deliver(grab);
    EXPECT_EQ(presses, 2) << "released, it runs again";
    // Both presses come before a single delivery, so a count still at 2 shows that neither reached
    // the callback.
    press("Print");
    press("ctrl+shift+Print");
    deliver(grab);
    EXPECT_EQ(presses, 2) << "other modifiers are not the combination";
}

TEST_F(DisplayKeyGrabTest, ACombinationAnotherProgramHoldsIsNotTaken)
{
    // A second client connection on the same display takes the combination first. The X server
    // lets one client hold a given key grab, so the grab on connection_ reports failure.
    xcb_connection_t* other = xcb_connect(display_.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    DisplayKeyGrab first(other, Qt::Key_Print, Qt::ControlModifier, [] {});
    ASSERT_TRUE(first.grabbed());
    DisplayKeyGrab second(connection_, Qt::Key_Print, Qt::ControlModifier, [] {});
    EXPECT_FALSE(second.grabbed());
    xcb_disconnect(other);
}

}  // namespace
