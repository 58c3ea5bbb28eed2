/*
 * Tests turning a Windows-style message box style into a platform request, a recording service
 * that answers from presets, and the Qt service showing real boxes. RecordingTest installs its
 * recorder as the global service before each test and removes it afterwards. The Qt tests reach a
 * blocking box from inside the modal loop it runs, through a polling timer, while a posted box is
 * inspected as soon as post returns.
 */
#include "platform/system/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

using namespace platform;

namespace {

TEST(MessageBox, RequestFromStyleTranslatesWindowsFlags)
{
    struct Case {
        unsigned style;
        MsgIcon icon;
        MsgButtons buttons;
        bool taskModal, systemModal, topMost;
    };
    // The styles follow the Windows MessageBox bits: the lowest hex digit picks the buttons and
    // the next the icon. 0x1000 asks for system modality, and 0x42030 adds task modality (0x2000)
    // and topmost (0x40000) to an exclamation box with Ok.
    const Case cases[] = {
        {0x00000, MsgIcon::None, MsgButtons::Ok, false, false, false},
        {0x00010, MsgIcon::Stop, MsgButtons::Ok, false, false, false},
        {0x42030, MsgIcon::Exclamation, MsgButtons::Ok, true, false, true},
        {0x00024, MsgIcon::Question, MsgButtons::YesNo, false, false, false},
        {0x00043, MsgIcon::Information, MsgButtons::YesNoCancel, false, false, false},
        {0x01015, MsgIcon::Stop, MsgButtons::RetryCancel, false, true, false},
        {0x00001, MsgIcon::None, MsgButtons::OkCancel, false, false, false},
        {0x00002, MsgIcon::None, MsgButtons::AbortRetryIgnore, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const MessageBoxRequest r = RequestFromStyle("text", "caption", c.style);
        EXPECT_EQ(r.text, "text");
        EXPECT_EQ(r.caption, "caption");
        // RequestFromStyle sets no owner; a test that wants one sets it on the request afterwards.
        EXPECT_EQ(r.owner, nullptr);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.taskModal, c.taskModal);
        EXPECT_EQ(r.systemModal, c.systemModal);
        EXPECT_EQ(r.topMost, c.topMost);
    }
}

class RecordingTest : public testing::Test {
protected:
    void SetUp() override { InstallMessageBoxService(&recorder_); }
    void TearDown() override { InstallMessageBoxService(nullptr); }
    RecordingMessageBoxService recorder_;
};

TEST_F(RecordingTest, RecordsRequestsAndAnswersPresetAnswersFirst)
{
    // The two presets are used up in order by the first two shows. After that each box is answered
    // with the first button of its set, as the remaining pairs show: Ok, Yes, Retry or Abort.
    recorder_.presetAnswers = {MsgAnswer::No, MsgAnswer::Cancel};
    const std::pair<MsgButtons, MsgAnswer> expected[] = {
        {MsgButtons::YesNo, MsgAnswer::No},         {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::Ok, MsgAnswer::Ok},            {MsgButtons::OkCancel, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgAnswer::Yes},        {MsgButtons::YesNoCancel, MsgAnswer::Yes},
        {MsgButtons::RetryCancel, MsgAnswer::Retry},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
    };
    for (const auto& [buttons, answer] : expected) {
        MessageBoxRequest request;
        request.text = "Halvmark missing";
        request.caption = "No 2D/3D";
        request.buttons = buttons;
        EXPECT_EQ(ShowMessageBox(request), answer);
    }
    // Every show is recorded in call order, eight in all.
    ASSERT_EQ(recorder_.shown.size(), std::size(expected));
    EXPECT_EQ(recorder_.shown[0].text, "Halvmark missing");
    EXPECT_EQ(recorder_.shown[0].caption, "No 2D/3D");
    EXPECT_EQ(recorder_.shown[7].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_TRUE(recorder_.presetAnswers.empty());
}

// What a real box looked like while it was up.
struct ShownBox {
    MsgAnswer answer = MsgAnswer::Ok;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    QMessageBox::StandardButtons buttons;
};

// Shows request through the Qt service; a timer inspects the box, then act closes it.
ShownBox ShowWithQt(const MessageBoxRequest& request, const std::function<void(QMessageBox*)>& act)
{
    ShownBox shown;
    QTimer poll;
    // show runs its own modal loop, so the timer must be started before show is called and fires
    // inside that loop. It stops at the first tick that finds a QMessageBox as the active modal
    // widget, records the box, and only then lets act close it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        shown.text = box->text();
        shown.caption = box->windowTitle();
        shown.icon = box->icon();
        shown.flags = box->windowFlags();
        shown.modality = box->windowModality();
        shown.parent = box->parentWidget();
        shown.buttons = box->standardButtons();
        act(box);
    });
    poll.start(10);
    shown.answer = QtMessageBoxService().show(request);
    return shown;
}

TEST(QtMessageBoxService, ShowsConvertedTextWithIconFlagsAndButtons)
{
    // The single-byte text is expected back as the UTF-8 string compared below. The style asks for
    // a warning icon, Yes/No/Cancel, task modality and topmost.
    const MessageBoxRequest request =
        RequestFromStyle("Wind 12\xB0 \x80", "Weather Error", 0x30 | 0x03 | 0x2000 | 0x40000);
    const ShownBox shown =
        ShowWithQt(request, [](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(shown.answer, MsgAnswer::No);
    EXPECT_EQ(shown.text, QString::fromUtf8("Wind 12° €"));
    EXPECT_EQ(shown.caption, "Weather Error");
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_TRUE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    // Task modality with no owner shows as application modality.
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    EXPECT_EQ(shown.parent, nullptr);
    EXPECT_EQ(shown.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST(QtMessageBoxService, OwnedBoxBlocksItsOwnerAndClosingRefuses)
{
    QWidget owner;
    owner.show();
    const std::pair<MsgButtons, MsgAnswer> cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
    };
    for (const auto& [buttons, refusal] : cases) {
        // 0x20 asks for the question icon; the owner and the buttons are then set on the request
        // directly.
        MessageBoxRequest request = RequestFromStyle("Delete?", "Route", 0x20);
        request.owner = &owner;
        request.buttons = buttons;
        // Closing the box instead of pressing a button gives the refusing answer: Cancel where the
        // set has one, No for YesNo, and Ok for a lone Ok.
        const ShownBox shown = ShowWithQt(request, [](QMessageBox* box) { box->close(); });
        EXPECT_EQ(shown.answer, refusal);
        EXPECT_EQ(shown.parent, &owner);
        // With an owner, the box blocks only that window and is not kept on top.
        EXPECT_EQ(shown.modality, Qt::WindowModal);
        EXPECT_FALSE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    }
}

// A posted box is up when the call returns, with the modality asked for, and goes when its
// button is pressed.
TEST(QtMessageBoxService, PostedBoxIsUpAtOnceAndGoesOnItsButton)
{
    QtMessageBoxService().post(RequestFromStyle("to MMSI 1 unsuccessful", "Send AIS message", 0x30 | 0x2000 | 0x40000));
    // The test expects post to have shown the box before returning, so the active modal widget is
    // already this box. The QPointer turns null once the box is destroyed.
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "to MMSI 1 unsuccessful");
    EXPECT_EQ(box->windowTitle(), "Send AIS message");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    box->button(QMessageBox::Ok)->click();
    // The click is expected to schedule the box's deletion. Sending the pending DeferredDelete
    // events here destroys it without an event loop, and the null QPointer shows that it went.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(box);
}

}  // namespace
