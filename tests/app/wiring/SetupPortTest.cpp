// The port set-up dialog with the start-up's wiring, over pseudo-terminals standing in for
// COM1, COM3 and COM5 while the other COM ports have no device, a real TCP server on 127.0.0.1
// and the real settings files.

#include "SetupTestSupport.h"
#include "sensors/SensorTestSupport.h"

#include "app/program/MainIni.h"
#include "app/program/TfrmSplash.h"
#include "app/window/TForm1.h"
#include "app/wiring/SetupPortWiring.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "platform/system/IniFile.h"
#include "sensors/ComPortControl.h"
#include "sensors/SensorHooks.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "sensors/TSetupPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <termios.h>

namespace {

// Ports are indexed from zero, so COMn is index n-1: COM5 is 4, and the TCP row of the port list
// follows the serial ports.
constexpr int Com1 = 0, Com2 = 1, Com3 = 2, Com5 = 4;
constexpr int TcpItem = 12;  // the monitor's item after COM12

// Types text into an edit as the keyboard would, replacing what it holds.
void Type(QLineEdit* edit, const QString& text)
{
    // Selecting everything first lets the first typed character replace the old text, as a key
    // press over a selection does.
    edit->selectAll();
    for (const QChar c : text) {
        // A key event that carries only text goes through the edit's own insertion, so its length
        // limit applies as it does to real typing; the TCP test expects "127.0.0.1.example.org" to
        // be cut to "127.0.0.1.examp".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

std::string FileText(const std::filesystem::path& path)
{
    // If the file cannot be opened, nothing is streamed and the result is an empty string.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The port set-up of a started program: COM1 and COM3 active and present, COM2 active but
// missing since the start (an unplugged adapter), COM5 present but not active.
class SetupPortTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        ResetSensorSide();
        // Every serial port first gets a device path in the test folder that does not exist, so
        // only the three pseudo-terminals set next can be opened.
        for (int port = 0; port < SerialPortCount; ++port)
            platform::SetSerialDevicePath(port, (folder / ("ttyMissing" + std::to_string(port))).string());
        for (const auto& [port, terminal] : {std::pair{Com1, &com1}, {Com3, &com3}, {Com5, &com5}})
            platform::SetSerialDevicePath(port, terminal->path());

        PortSettings ports;
        // COM2 is marked active although its path points nowhere, so the start-up sees an active
        // port that is missing.
        ports.active[Com1] = ports.active[Com2] = ports.active[Com3] = 1;
        // Baud index 1 is what the dialog shows as "9600" for COM3. COM1 keeps index 0, which
        // shows "4800".
        ports.baud[Com3] = 1;
        // Bits 0 and 2 set: the first test expects rows 0 and 2 of the sentence list to be
        // checked.
        ports.outputSentences = 1 | 4;
        ports.tcpAddress = "10.0.0.7";
        ports.tcpPort = 4001;
        // The settings are written before the form and the start-up run, because those read them
        // back from the file.
        WritePortSettings(ports);

        form = std::make_unique<TForm1>();
        Form1 = form.get();
        // Stopping this timer keeps its ticks from running during the test; the tests drive
        // reading and the monitor tick by hand.
        form->Timer2->stop();
        StartupDone = true;
        // The dialog is created before the wiring is installed. The ports open last, over the
        // paths and settings set above.
        SetupPort = new TSetupPort;
        WireSetupPort();
        OpenComPortsAtStart();
    }
    void TearDown() override
    {
        // The dialog is deleted before the form, and the ports are closed after both.
        delete SetupPort;
        SetupPort = nullptr;
        // frmSplash is null in every test but one, and deleting null does nothing.
        delete frmSplash;
        form.reset();
        Form1 = nullptr;
        CloseComPorts();
        for (int port = 0; port < SerialPortCount; ++port)
            platform::SetSerialDevicePath(port, "");
        // Default settings are written back so the next test does not find this test's file.
        WritePortSettings(PortSettings{});
        // The hook and the lost-port flags set by the start-up and the dialog are global.
        // Resetting them keeps one test from reporting into the next.
        SetupPortHook = {};
        ComPortError = false;
        ComPortOpenedAtStart = {};
        ComPortLostCheckPending = false;
        ResetSensorSide();
        SetupTest::TearDown();
    }

    TSetupPort& dialog() const { return *SetupPort; }

    // Shows the dialog as the user does, from the setup list, and lets the lost-port report
    // through; the list shows its title again.
    void showDialog() const
    {
        // The setup list's handler resets the list to index 0, which the line after checks.
        form->cmbSetup->setCurrentIndex(1);
        emit form->cmbSetup->activated(1);
        EXPECT_EQ(form->cmbSetup->currentIndex(), 0);
        // Events are processed here so that a lost-port report queued by the show is delivered
        // before the caller checks the message boxes.
        QCoreApplication::processEvents();
    }

    // Rows of the port list are indexed by port number, with TCP at row TcpPort.
    static bool itemEnabled(int port) { return SetupPort->cklPorts->item(port)->flags() & Qt::ItemIsEnabled; }
    static bool itemChecked(QListWidget* list, int row) { return list->item(row)->checkState() == Qt::Checked; }
    static std::vector<bool> openPorts()
    {
        std::vector<bool> open;
        // One flag per entry of ComPorts; the tests expect twelve entries, COM1 to COM12.
        for (const platform::SerialPort& port : ComPorts)
            open.push_back(port.isOpen());
        return open;
    }

    // Lines sent by the instrument on COM1, read by the 100 ms tick's reader and shown by the
    // monitor's timer.
    void monitorReceives(const std::string& text)
    {
        com1.send(text);
        // Waits until the pseudo-terminal has the bytes readable, so the read does not race the
        // write.
        ASSERT_TRUE(PseudoTerminal::waitFor(ComPorts[Com1], int(text.size())));
        ReadComPort(Com1);
        // The monitor tick is run directly instead of waiting for its timer.
        dialog().MonitorTimerTimer();
    }

    // The save dialog, when it opens, chooses path.
    void chooseLogFile(const std::string& path)
    {
        // The zero-delay timer fires at the next event loop pass, which comes after the click that
        // opens the save dialog. With SetupPort as context, the call is dropped if the dialog is
        // deleted first.
        QTimer::singleShot(0, SetupPort, [path] {
            SetupPort->SaveDialog->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(SetupPort->SaveDialog)->accept();  // the dialog's own accept, as its button
        });
    }

    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        // Tx holds the monitor's rows, fifteen of them by the Clear check in the sentence test.
        for (const QLabel* row : dialog().Tx)
            texts.push_back(row->text().toStdString());
        return texts;
    }

    PseudoTerminal com1, com3, com5;
    std::unique_ptr<TForm1> form;
};

TEST_F(SetupPortTest, OpeningShowsThePortsThereAndKeepsOnlyTheMonitoredOneOpen)
{
    // Before the dialog opens, COM1 and COM3 are open because they are both active and present.
    // COM2 is active but missing, and COM5 is present but not active.
    ASSERT_EQ(openPorts(), (std::vector<bool>{true, false, true, false, false, false, false, false,
                                              false, false, false, false}));
    showDialog();

    // Only ports with a device, and TCP, are enabled. COM2 stays disabled although it is active.
    for (int port = 0; port < PortCount; ++port)
        EXPECT_EQ(itemEnabled(port), port == Com1 || port == Com3 || port == Com5 || port == TcpPort) << port;
    // The checks follow the active flags, so rows 0 to 2 are checked, missing COM2 included.
    for (int port = 0; port < PortCount; ++port)
        EXPECT_EQ(itemChecked(dialog().cklPorts, port), port <= Com3) << port;
    // With the dialog shown, only the monitored port stays open: COM1, item 0 of the monitor's
    // list.
    EXPECT_EQ(openPorts(), (std::vector<bool>{true, false, false, false, false, false, false, false,
                                              false, false, false, false}));
    EXPECT_EQ(OwnShip.monitorPort, Com1);
    EXPECT_EQ(dialog().cmbPort->currentIndex(), 0);
    EXPECT_EQ(dialog().cmbBaud->currentText(), "4800");
    EXPECT_EQ(dialog().edTcpAdr->text(), "10.0.0.7");
    EXPECT_EQ(dialog().edTcpPort->text(), "4001");
    EXPECT_EQ((std::vector<bool>{itemChecked(dialog().cklXmit, 0), itemChecked(dialog().cklXmit, 1),
                                 itemChecked(dialog().cklXmit, 2), itemChecked(dialog().cklXmit, 3)}),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(dialog().MonitorTimer->isActive());
}

// The adapter of COM2 was unplugged before the start: it is reported once and stays active, so
// that it is used again once it is back; only the Clear button drops it.
TEST_F(SetupPortTest, AnActivePortMissingAtStartIsReportedOnceAndKeepsItsFlag)
{
    // The splash is shown so the test can see that the lost-port report removes it and leaves
    // frmSplash null.
    frmSplash = new TfrmSplash;
    frmSplash->show();
    showDialog();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Port COM2 lost.");
    EXPECT_EQ(boxes.shown[0].caption, "Communication");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(boxes.shown[0].topMost);
    EXPECT_TRUE(boxes.shown[0].taskModal);
    EXPECT_EQ(frmSplash, nullptr);

    // OK keeps COM2's active flag in memory and in the INI file although it has no device.
    dialog().Button1->click();
    EXPECT_EQ(Value(SetupParameters.PortActive[Com2]), 1);
    EXPECT_TRUE(platform::IniFile(MainIniPath()).readBool("PortActive", "2", false));

    // A second showing does not report COM2 again.
    showDialog();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(itemChecked(dialog().cklPorts, Com2));
    EXPECT_FALSE(itemEnabled(Com2));
    dialog().hide();

    PseudoTerminal com2;
    // With a device behind COM2, its row is enabled and hiding the dialog opens it.
    platform::SetSerialDevicePath(Com2, com2.path());
    showDialog();
    EXPECT_TRUE(itemEnabled(Com2));
    dialog().hide();
    EXPECT_TRUE(ComPorts[Com2].isOpen());

    platform::SetSerialDevicePath(Com2, (folder / "ttyMissing1").string());
    showDialog();
    // With COM2 missing again, Clear unchecks it but leaves the present COM1 checked. No new
    // report follows.
    dialog().btnClear->click();
    EXPECT_FALSE(itemChecked(dialog().cklPorts, Com2));
    EXPECT_TRUE(itemChecked(dialog().cklPorts, Com1));
    dialog().hide();
    EXPECT_EQ(Value(SetupParameters.PortActive[Com2]), 0);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(SetupPortTest, SixteenSentenceKindsTakeFourteenRowsAndTakeTurnsInTheLast)
{
    showDialog();
    auto kind = [](int k, const std::string& value = "1") {
        // For example, k = 2 gives "$YXQAC,1". Kinds 0 to 15 run from A to P.
        return "$YXQA" + std::string(1, char('A' + k)) + "," + value;
    };
    // The first fourteen kinds fill rows 0 to 13 in arrival order, and row 14 stays empty.
    for (int k = 0; k < 14; ++k)
        monitorReceives(kind(k) + "\r\n");
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(rows()[size_t(k)], kind(k)) << k;
    EXPECT_EQ(rows()[14], "");

    // Kinds 14 and 15 share row 14, which shows whichever came last.
    monitorReceives(kind(14) + "\r\n");
    EXPECT_EQ(rows()[14], kind(14));
    monitorReceives(kind(15) + "\r\n");
    EXPECT_EQ(rows()[14], kind(15));
    // A kind already given a row is updated in place: C's new value lands in row 2, and row 3 is
    // untouched.
    monitorReceives(kind(14, "2") + "\r\n" + kind(2, "2") + "\r\n");
    EXPECT_EQ(rows()[14], kind(14, "2"));
    EXPECT_EQ(rows()[2], kind(2, "2"));
    EXPECT_EQ(rows()[3], kind(3));

    // Clear empties all fifteen rows and forgets the kinds, so the next kind, H, takes row 0.
    dialog().btnClear->click();
    EXPECT_EQ(rows(), std::vector<std::string>(15, ""));
    monitorReceives(kind(7) + "\r\n");
    EXPECT_EQ(rows()[0], kind(7));
}

TEST_F(SetupPortTest, TheMonitorLogHasAHeaderForEachPortAndEveryLineShown)
{
    showDialog();
    const std::filesystem::path log = folder / "monitor.log";
    // The file choice is queued before the click that opens the save dialog.
    chooseLogFile(log.string());
    dialog().ckSave->click();
    ASSERT_TRUE(dialog().ckSave->isChecked());

    monitorReceives("$GPHDT,12.0,T\r\n$GPHDT,13.0,T\r\n");
    // Each change of the monitored port writes a header. TCP, item 12, is headed "COM 13".
    dialog().cmbPort->setCurrentIndex(Com3);
    dialog().cmbPortChange();
    dialog().cmbPort->setCurrentIndex(TcpItem);
    dialog().cmbPortChange();
    dialog().ckSave->click();  // unchecked: the log is closed
    // Logging stopped with the unchecked box, so this line is shown but not logged. The log ends
    // with five lines.
    dialog().cmbPort->setCurrentIndex(Com1);
    dialog().cmbPortChange();
    monitorReceives("$GPHDT,14.0,T\r\n");

    std::istringstream lines(FileText(log));
    std::vector<std::string> logged;
    for (std::string line; std::getline(lines, line);)
        logged.push_back(line);
    ASSERT_EQ(logged.size(), 5u);
    // "dddddd  hh:mm:ss", the long date as the US English locale writes it, then the port.
    auto isHeader = [](const std::string& line, int com) {
        // The pattern is anchored, so the whole line must match it.
        const QRegularExpression header(QRegularExpression::anchoredPattern(
            QStringLiteral(R"([A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4}  \d\d:\d\d:\d\d,  COM %1)").arg(com)));
        return header.match(QString::fromStdString(line)).hasMatch();
    };
    EXPECT_TRUE(isHeader(logged[0], 1)) << logged[0];
    EXPECT_EQ(logged[1], "$GPHDT,12.0,T");
    EXPECT_EQ(logged[2], "$GPHDT,13.0,T");
    EXPECT_TRUE(isHeader(logged[3], 3)) << logged[3];
    EXPECT_TRUE(isHeader(logged[4], 13)) << logged[4];
    EXPECT_EQ(boxes.shown.size(), 1u);  // the lost COM2 only
}

TEST_F(SetupPortTest, AMonitorLogThatCannotBeWrittenIsReportedAndStopped)
{
    showDialog();
    boxes.shown.clear();
    // Writing to /dev/full fails on Linux, so the first write into the log fails.
    chooseLogFile("/dev/full");
    dialog().ckSave->click();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The monitor log /dev/full could not be written; logging has stopped.");
    EXPECT_FALSE(dialog().ckSave->isChecked());
    // Logging stays off: further lines are shown without another report.
    monitorReceives("$GPHDT,12.0,T\r\n");
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(rows()[0], "$GPHDT,12.0,T");
}

// The monitored port's rate is set where it is watched; "alarm" puts the relay on it, and the
// relay port shows "alarm" whatever rate it was left with.
TEST_F(SetupPortTest, AlarmMakesTheMonitoredPortTheAlarmPortAndAnotherRateUndoesIt)
{
    // COM5 as the alarm port makes its rate show "alarm" when it is monitored.
    SetupParameters.AlarmPort = Com5;
    showDialog();
    dialog().cmbPort->setCurrentIndex(Com5);
    dialog().cmbPortChange();
    EXPECT_EQ(dialog().cmbBaud->currentText(), "alarm");
    dialog().cmbPort->setCurrentIndex(Com3);
    dialog().cmbPortChange();
    EXPECT_EQ(dialog().cmbBaud->currentText(), "9600");
    // Monitoring COM3 opens it and closes COM1.
    EXPECT_EQ(openPorts()[Com3], true);
    EXPECT_EQ(openPorts()[Com1], false);

    // Reads back the output speed the program set on COM3, through the pseudo-terminal's master
    // side.
    auto speed = [this] {
        termios line{};
        tcgetattr(com3.master(), &line);
        return cfgetospeed(&line);
    };
    // Each step gives the rate choice, the baud value stored, the alarm port expected and the line
    // speed. "alarm", index 3, makes COM3 the alarm port at 9600; another rate gives the port up.
    const std::tuple<int, uint8_t, uint8_t, speed_t> steps[] = {
        {3, 3, Com3, B9600},  // "alarm"
        {2, 2, NoAlarmPort, B38400},
        {3, 3, Com3, B9600},
        {0, 0, NoAlarmPort, B4800},
    };
    for (const auto& [choice, baud, alarmPort, rate] : steps) {
        dialog().cmbBaud->setCurrentIndex(choice);
        dialog().cmbBaudChange();
        EXPECT_EQ(Value(SetupParameters.PortBaud[Com3]), baud) << choice;
        EXPECT_EQ(Value(SetupParameters.AlarmPort), alarmPort) << choice;
        EXPECT_EQ(SensorSetup.alarmPort, alarmPort) << choice;
        // Changing the rate keeps the port open.
        EXPECT_TRUE(ComPorts[Com3].isOpen()) << choice;
        EXPECT_EQ(speed(), rate) << choice;
    }
}

// OK takes what the controls show, saves dta.res, and the hide reopens the active ports and
// writes the main INI file.
TEST_F(SetupPortTest, OkStoresTheControlsReopensTheActivePortsAndWritesBothFiles)
{
    {
        // The GPS port is set to COM1 with a fix, so the test can see both dropped once COM1 is
        // unchecked and OK closes it.
        const std::lock_guard lock(ComOutStateLock);
        OwnShip.gpsPort = Com1;
        OwnShip.lastFixLatitude = 54.0;
    }
    SetupParameters.TcpPort = 0;  // no TCP connection set up: the port edit shows 0
    showDialog();
    QListWidget* ports = dialog().cklPorts;
    ports->item(Com1)->setCheckState(Qt::Unchecked);
    ports->item(Com5)->setCheckState(Qt::Checked);
    // Rows 2 and 3 checked give bits 4 | 8 = 12, the value checked in dta.res and the INI file.
    for (int row = 0; row < 4; ++row)
        dialog().cklXmit->item(row)->setCheckState(row >= 2 ? Qt::Checked : Qt::Unchecked);  // RMC, RTE
    dialog().ckAutoRTE->click();
    // The route box acts at once, before OK.
    EXPECT_TRUE(SensorSetup.acceptRoutes);
    dialog().Button1->click();

    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(boxes.shown.size(), 1u);  // the lost COM2 only
    const std::vector<char> saved = FileBytes(folder / "dta.res");
    ASSERT_EQ(saved.size(), SetupImage::Size);
    // These thirteen bytes are the same values the INI read-back below expects as the active
    // flags: COM1 off, COM2 kept, COM3 and COM5 on.
    EXPECT_EQ(std::vector<char>(saved.begin() + 18008, saved.begin() + 18021),
              (std::vector<char>{0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    int32_t bits = 0;
    // memcpy reads the 32-bit value without an unaligned access into the byte buffer.
    std::memcpy(&bits, saved.data() + 18048, sizeof bits);
    EXPECT_EQ(bits, 12);
    EXPECT_EQ(saved[18188], 1);

    // COM3 and COM5 are reopened. COM2 stays closed because it has no device.
    EXPECT_EQ(openPorts(), (std::vector<bool>{false, false, true, false, true, false, false, false,
                                              false, false, false, false}));
    EXPECT_EQ(OwnShip.monitorPort, -1);
    EXPECT_FALSE(dialog().MonitorTimer->isActive());
    EXPECT_EQ(OwnShip.gpsPort, -1);
    EXPECT_EQ(OwnShip.lastFixLatitude, 0.0);

    // The record is cleared first, so the values checked next can only come from the INI file.
    SetupParameters = SetupParametersRecord{};
    LoadMainIni();
    const PortSettings read = ReadPortSettings();
    EXPECT_EQ(read.active, (std::array<uint8_t, PortCount>{0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.outputSentences, 12);
    EXPECT_EQ(read.baud[Com3], 1);
    EXPECT_EQ(read.tcpAddress, "10.0.0.7");
    EXPECT_EQ(read.tcpPort, 0);
}

// The address and port take effect when "TCP/IP" is checked again; the port must be 1..65535.
TEST_F(SetupPortTest, TheTcpAddressAndPortAreCheckedAndUsedWhenTcpIsCheckedAgain)
{
    QTcpServer server;
    // The server listens on a free loopback port, chosen by the system.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    showDialog();
    QListWidgetItem* tcp = dialog().cklPorts->item(TcpPort);
    tcp->setCheckState(Qt::Checked);
    EXPECT_EQ(Value(SetupParameters.PortActive[TcpPort]), 1);

    // Editing the address unchecks TCP and clears its active flag, so the new address takes effect
    // only when TCP is checked again.
    Type(dialog().edTcpAdr, QStringLiteral("127.0.0.1.example.org"));
    EXPECT_EQ(ReadPortSettings().tcpAddress, "127.0.0.1.examp");
    EXPECT_EQ(tcp->checkState(), Qt::Unchecked);
    EXPECT_EQ(Value(SetupParameters.PortActive[TcpPort]), 0);
    Type(dialog().edTcpAdr, QStringLiteral("127.0.0.1"));

    // An out-of-range value, zero and a non-number are each refused by OK. The dialog stays open
    // and the saved port stays 4001.
    for (const char* refused : {"70000", "0", "port"}) {
        Type(dialog().edTcpPort, QString::fromLatin1(refused));
        dialog().Button1->click();
        EXPECT_TRUE(dialog().isVisible()) << refused;
        EXPECT_EQ(ReadPortSettings().tcpPort, 4001) << refused;
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, "The TCP port must be a number from 1 to 65535.");
    }
    const size_t messages = boxes.shown.size();

    Type(dialog().edTcpPort, QString::number(server.serverPort()));
    // A valid port is saved as it is typed, but no connection is made until TCP is checked.
    EXPECT_EQ(ReadPortSettings().tcpPort, server.serverPort());
    EXPECT_EQ(form->ClientSocket1->state(), QAbstractSocket::UnconnectedState);
    tcp->setCheckState(Qt::Checked);
    // Waits until both the server has the connection and the form counts itself connected.
    ASSERT_TRUE(EventsUntil([&] { return server.hasPendingConnections() && form->SocketConnected; }));

    tcp->setCheckState(Qt::Unchecked);
    // Unchecking disconnects at once, with no events needed.
    EXPECT_FALSE(form->SocketConnected);
    EXPECT_EQ(form->ClientSocket1->state(), QAbstractSocket::UnconnectedState);

    // OK now passes the check and shows no message; the INI file holds the loopback address and
    // the server's port.
    dialog().Button1->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(boxes.shown.size(), messages);
    const platform::IniFile ini(MainIniPath());
    EXPECT_EQ(ini.readString("TCP/IP", "Adr", ""), "127.0.0.1");
    EXPECT_EQ(ini.readInteger("TCP/IP", "Port", 0), server.serverPort());
}

}  // namespace
