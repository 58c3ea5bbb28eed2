/*
 * Checks how a numbered message becomes a message box. The text is looked up in the language file
 * picked in the form's language list, then in english.lng, and otherwise shown as "Error:" plus
 * the number. A fatal message also stops the form's timers, marks the start-up as aborted and asks
 * once for the program to end. Each test builds a fresh main form with its first timer running,
 * and the test support records every box shown and every end request.
 */
#include "AppTestSupport.h"

#include "app/program/LngMessage.h"
#include "app/window/TForm1.h"
#include "frame/SharedTables.h"

#include <QComboBox>
#include <QTimer>

class LngMessageTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The message code works through this global form: its language list picks the file, and
        // its timers are what a fatal message stops, so it must exist before any ShowLngMessage
        // call.
        Form1 = new TForm1;
        // Timer1 is started so the fatal test can see it stopped; the information test expects
        // Timer2 active as well without starting it here.
        Form1->Timer1->start();
    }
    void TearDown() override
    {
        delete Form1;
        // Set back to null after the delete, so no later test finds a pointer to the freed form.
        Form1 = nullptr;
        AppTest::TearDown();
    }
};

TEST_F(LngMessageTest, AFatalMessageWithoutLanguageFileShowsTheNumberAndEndsTheProgram)
{
    // No language file exists, so message 4 falls back to "Error:4". The fatal kind returns true,
    // shows the stop icon system-modal and asks exactly once for the program to end.
    EXPECT_TRUE(ShowLngMessage("C-Map", 4, MessageFatal));

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Error:4");
    EXPECT_EQ(boxes.shown[0].caption, "C-Map");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(boxes.shown[0].systemModal);
    EXPECT_TRUE(StartupAbort);
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_FALSE(Form1->Timer2->isActive());
    EXPECT_EQ(programEndRequests, 1);
}

TEST_F(LngMessageTest, AnInformationMessageLetsTheProgramGoOn)
{
    // An information message returns false, uses the exclamation icon task-modal, and leaves the
    // start-up, both timers and the program running.
    EXPECT_FALSE(ShowLngMessage("C-Map", 11, MessageInformation));

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(boxes.shown[0].taskModal);
    EXPECT_FALSE(StartupAbort);
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_TRUE(Form1->Timer2->isActive());
    EXPECT_EQ(programEndRequests, 0);
}

// The language list shows file names as the system decodes them (LanguageFilesTest); the file of
// the chosen name is the one read.
TEST_F(LngMessageTest, ALanguageNamedWithAnAccentIsRead)
{
    writeFile("english.lng", "[C-Map]\r\n13=Chart engine restarted\r\n");
    writeFile("Español.lng", "[C-Map]\r\n13=Motor reiniciado\r\n");
    // Only the accented name is in the list, so index 0 selects it; the text read back proves the
    // file was opened under that name exactly as listed.
    Form1->cmbLanguage->addItem(QStringLiteral("Español"));
    Form1->cmbLanguage->setCurrentIndex(0);
    ShowLngMessage("C-Map", 13, MessageInformation);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Motor reiniciado");
}

TEST_F(LngMessageTest, TheTextComesFromTheSelectedLanguageElseFromEnglish)
{
    writeFile("english.lng", "[C-Map]\r\n13=Chart engine|restarts\r\n");
    // The German section header is lower case, so section names match without regard to case.
    writeFile("deutsch.lng", "[c-map]\r\n13=Neustart\r\n");

    ShowLngMessage("C-Map", 13, MessageInformation);
    // The first message came before any language was picked and so came from english.lng, keeping
    // its bar as read. Picking deutsch then gives its text for 13, and 14, which is in neither
    // file, falls back to Error:14.
    Form1->cmbLanguage->addItem("deutsch");
    Form1->cmbLanguage->setCurrentIndex(0);
    ShowLngMessage("C-Map", 13, MessageInformation);
    ShowLngMessage("C-Map", 14, MessageInformation);

    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, "Chart engine|restarts");  // shown as read
    EXPECT_EQ(boxes.shown[1].text, "Neustart");
    EXPECT_EQ(boxes.shown[2].text, "Error:14");
}
