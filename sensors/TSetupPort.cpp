/*
 * Runs the port set-up dialog: which ports are used, which sentences are transmitted, baud rates,
 * the TCP address and port, and a live monitor of one port's lines. Each control change reads the
 * port settings record, changes its own field and writes the whole record back. While the dialog
 * shows, only the monitored serial port is open; on hiding it stores the controls, reopens every
 * active serial port, resets the sensor input and runs the hooks. Monitor lines arrive through
 * ShowMonitorLine into a bounded queue that the 100 ms timer moves into rows keyed by header and
 * appends to the optional log file.
 */
#include "sensors/TSetupPort.h"

#include "frame/DateTimeText.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "platform/system/NarrowControlStyle.h"
#include "sensors/ComPortControl.h"
#include "sensors/OwnShipState.h"
#include "sensors/SentenceParser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>
#include <mutex>
#include <span>
#include <vector>

// Each hook is called only when it is set, through RunHook or an explicit test.
SetupPortHooks SetupPortHook;

namespace {

constexpr const char* Caption = "Communication";
// TCP is the item after the serial ports, at the same index in the use list and the port combo.
constexpr int TcpItem = TcpPort;
// Baud index 3 is not a rate: choosing it makes the port the alarm port.
constexpr int AlarmBaudIndex = 3;
constexpr int BaudChoices = 5;
constexpr int HeaderLength = 6;
// Rows searched for a line's header; a header not among them goes to the last row.
constexpr int SearchedRows = MonitorRows - 1;
// Lines the monitor keeps for its timer; more are dropped, the oldest first.
constexpr size_t PendingLineLimit = 4096;
constexpr int MonitorInterval = 100;  // ms

const char* const PortNames[PortCount] = {"COM1", "COM2",  "COM3",  "COM4", "COM5",
                                          "COM6", "COM7",  "COM8",  "COM9", "COM10",
                                          "COM11", "COM12", "TCP/IP"};
// The index, not the rate, is stored as a port's baud, so the order of these names keeps each
// stored value's meaning.
const char* const BaudNames[BaudChoices] = {"4800", "9600", "38400", "alarm", "19200"};
// Bit i of outputSentences is the i-th name here.
const char* const OutputNames[] = {"APB", "RMB", "RMC", "RTE"};  // bits 1, 2, 4, 8
constexpr int OutputCount = int(std::size(OutputNames));

// Shown without waiting: the monitor's timer raises some of these.
void ShowMessage(QWidget* owner, const std::string& text)
{
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = Caption;
    request.icon = platform::MsgIcon::Exclamation;
    request.topMost = true;
    request.taskModal = true;
    platform::PostMessageBox(request);
}

// A TCP port the edit may hold: a whole number 1..65535.
bool TcpPortOf(const QString& text, int32_t& port)
{
    bool ok = false;
    // Surrounding blanks are trimmed, so " 80 " is accepted; "0", "65536" or "abc" is refused and
    // port is left as it was.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

// The active COM ports that did not open as the program started.
std::vector<int> PortsLostSinceStart()
{
    // Only the serial ports are checked; the TCP connection is not.
    const PortSettings ports = ReadPortSettings();
    std::vector<int> lost;
    for (int port = 0; port < SerialPortCount; ++port)
        if (ports.active[size_t(port)] != 0 && !ComPortOpenedAtStart[size_t(port)])
            lost.push_back(port);
    return lost;
}

void SetMonitorPort(int32_t port)
{
    // The sentence parser reads monitorPort, so it is changed under the same lock.
    const std::lock_guard lock(ComOutStateLock);
    OwnShip.monitorPort = port;
}

void RunHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

QListWidget* CheckList(QWidget* owner, const char* name, std::span<const char* const> items)
{
    auto* list = new QListWidget(owner);
    list->setObjectName(QString::fromLatin1(name));
    platform::UseNarrowControlStyle(list);
    // Every entry shows without scrolling, whatever font the list is given.
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const char* text : items) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// The constructor only builds the widgets; the settings are loaded into them by FormShow.
TSetupPort::TSetupPort(QWidget* owner) : FormDialog(owner)
{
    setObjectName(QStringLiteral("SetupPort"));
    setWindowTitle(QStringLiteral("Setup Ports"));

    cklPorts = CheckList(this, "cklPorts", PortNames);
    txUse = Named(new QLabel(QStringLiteral("<-- Use"), this), "txUse");
    cklXmit = CheckList(this, "cklXmit", OutputNames);
    txTransmit = Named(new QLabel(QStringLiteral("<-- Tramsmit"), this), "txTransmit");

    gbTest = Named(new QGroupBox(QStringLiteral("Test"), this), "gbTest");
    cmbPort = Named(new QComboBox(gbTest), "cmbPort");
    for (const char* name : PortNames)
        cmbPort->addItem(QString::fromLatin1(name));
    cmbBaud = Named(new QComboBox(gbTest), "cmbBaud");
    for (const char* name : BaudNames)
        cmbBaud->addItem(QString::fromLatin1(name));
    ckSave = Named(new QCheckBox(QStringLiteral("Save to file"), gbTest), "ckSave");
    btnClear = Named(new QPushButton(QStringLiteral("Clear"), gbTest), "btnClear");
    auto* testLayout = new QGridLayout(gbTest);
    testLayout->addWidget(cmbPort, 0, 0);
    testLayout->addWidget(cmbBaud, 0, 1);
    testLayout->addWidget(ckSave, 1, 0);
    testLayout->addWidget(btnClear, 1, 1);

    SaveDialog = Named(new QFileDialog(this), "SaveDialog");
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);

    ckAutoRTE = Named(new QCheckBox(QStringLiteral("Auto RTE route"), this), "ckAutoRTE");

    gbTcp = Named(new QGroupBox(QStringLiteral("TCP / IP"), this), "gbTcp");
    txAdr = Named(new QLabel(QStringLiteral("adr."), gbTcp), "txAdr");
    edTcpAdr = Named(new QLineEdit(gbTcp), "edTcpAdr");
    edTcpAdr->setMaxLength(int(TcpAddressMaxLength));
    txPort = Named(new QLabel(QStringLiteral("port"), gbTcp), "txPort");
    edTcpPort = Named(new QLineEdit(gbTcp), "edTcpPort");
    // Five digits hold every port up to 65535.
    edTcpPort->setMaxLength(5);
    auto* tcpLayout = new QGridLayout(gbTcp);
    tcpLayout->addWidget(txAdr, 0, 0);
    tcpLayout->addWidget(edTcpAdr, 0, 1);
    tcpLayout->addWidget(txPort, 1, 0);
    tcpLayout->addWidget(edTcpPort, 1, 1);

    Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");

    auto* monitor = Named(new QFrame(this), "pnMonitor");
    monitor->setFrameShape(QFrame::StyledPanel);
    // The window colour of the display mode: white by day, dark at night.
    monitor->setAutoFillBackground(true);
    monitor->setBackgroundRole(QPalette::Base);
    auto* rows = new QVBoxLayout(monitor);
    rows->setSpacing(2);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int row = 0; row < MonitorRows; ++row) {
        QLabel*& label = Tx[size_t(row)];
        label = new QLabel(monitor);
        label->setObjectName(QStringLiteral("Tx%1").arg(row + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFont(fixed);
        // Each row is wide enough for 82 characters of the fixed font.
        label->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(82, QLatin1Char('M'))));
        rows->addWidget(label);
    }

    auto* portColumn = new QGridLayout;
    portColumn->addWidget(cklPorts, 0, 0);
    portColumn->addWidget(txUse, 0, 1, Qt::AlignTop);
    portColumn->addWidget(cklXmit, 1, 0);
    portColumn->addWidget(txTransmit, 1, 1, Qt::AlignTop);
    auto* settingsColumn = new QVBoxLayout;
    settingsColumn->addWidget(gbTest);
    settingsColumn->addWidget(ckAutoRTE);
    settingsColumn->addWidget(gbTcp);
    settingsColumn->addStretch();
    settingsColumn->addWidget(Button1);
    auto* top = new QHBoxLayout;
    top->addLayout(portColumn);
    top->addLayout(settingsColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(monitor);

    MonitorTimer = new QTimer(this);
    MonitorTimer->setObjectName(QStringLiteral("MonitorTimer"));
    // The timer runs only while the dialog shows: FormShow starts it and FormHide stops it.
    MonitorTimer->setInterval(MonitorInterval);

    // activated fires on user choices only, so FormShow's setCurrentIndex does not run the
    // handler; FormShow calls cmbPortChange itself.
    connect(cmbPort, &QComboBox::activated, this, [this] { cmbPortChange(); });
    connect(cmbBaud, &QComboBox::activated, this, [this] { cmbBaudChange(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(ckSave, &QCheckBox::clicked, this, [this] { ckSaveClick(); });
    connect(ckAutoRTE, &QCheckBox::clicked, this, [this] { ckAutoRTEClick(); });
    // textEdited rather than textChanged, so showSettings filling the edits does not drop the TCP
    // connection.
    connect(edTcpAdr, &QLineEdit::textEdited, this, [this] { edTcpAdrChange(); });
    connect(edTcpPort, &QLineEdit::textEdited, this, [this] { edTcpPortChange(); });
    // itemChanged also fires on check states set in code, which is why those changes are made
    // under a QSignalBlocker and cklPortsClick ignores a hidden dialog.
    connect(cklPorts, &QListWidget::itemChanged, this, [this] { cklPortsClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(MonitorTimer, &QTimer::timeout, this, [this] { MonitorTimerTimer(); });
}

TSetupPort::~TSetupPort()
{
    closeLog();
}

// Every serial port is tried: one that opens now is shown available. A port that is active but
// missing keeps its flag, shown checked and unavailable, so that an unplugged adapter is used
// again once it is back.
void TSetupPort::FormShow()
{
    // All ports are closed before the probe and again after it, so none of the probe's openings
    // stays open; cmbPortChange then opens only the monitored port.
    CloseComPorts();
    {
        const QSignalBlocker blocker(cklPorts);
        for (int port = 0; port < SerialPortCount; ++port) {
            QListWidgetItem* item = cklPorts->item(port);
            const Qt::ItemFlags flags = item->flags();
            // The probe changes only whether an item is enabled; its check state, the active flag,
            // is left alone.
            item->setFlags(OpenComPort(port) ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
        }
    }
    CloseComPorts();
    cmbPort->setCurrentIndex(0);

    if (ComPortLostCheckPending) {
        // The flag is cleared at once, so the lost ports are reported on the first showing only.
        ComPortLostCheckPending = false;
        // Reported once the dialog is up: a message box's own event loop must not run while the
        // dialog is still being shown.
        QTimer::singleShot(0, this, [this, lost = PortsLostSinceStart()] {
            for (const int port : lost) {
                // The splash is closed before each message so the message is not hidden behind it.
                RunHook(SetupPortHook.closeSplash);
                ShowMessage(this, "Port COM" + std::to_string(port + 1) + " lost.");
            }
        });
    }

    showSettings();
    // Shows port 0's baud, opens that port and clears the monitor.
    cmbPortChange();
    MonitorTimer->start();
}

void TSetupPort::FormHide()
{
    // The controls are stored first, so the ports reopened below are the ones checked in the
    // dialog.
    storeControls();
    CloseComPorts();
    const PortSettings ports = ReadPortSettings();
    for (int port = 0; port < SerialPortCount; ++port)
        if (ports.active[size_t(port)] != 0)
            OpenComPort(port);
    MonitorTimer->stop();
    // With no monitored port the parser stops handing lines to the monitor before the queue is
    // drained.
    SetMonitorPort(-1);
    MonitorTimerTimer();  // the lines still waiting reach the log
    closeLog();
    ckSave->setChecked(false);
    {
        // The active ports may have changed: the GPS source is chosen again from what arrives.
        const std::lock_guard lock(ComOutStateLock);
        ResetSensorInput();
    }
    RunHook(SetupPortHook.saveMainIni);
    // The settings are saved to the ini before the hook that reports the change.
    RunHook(SetupPortHook.settingsChanged);
}

void TSetupPort::showSettings()
{
    const PortSettings ports = ReadPortSettings();
    edTcpAdr->setText(QString::fromLatin1(ports.tcpAddress));
    edTcpPort->setText(QString::number(ports.tcpPort));
    // Kept for edTcpPortChange, which falls back to it while the edit holds no valid port.
    shownTcpPort_ = ports.tcpPort;
    {
        // Blocked so that setting each check does not store a half-filled list through
        // cklPortsClick.
        const QSignalBlocker blocker(cklPorts);
        for (int port = 0; port < PortCount; ++port)
            cklPorts->item(port)->setCheckState(ports.active[size_t(port)] != 0 ? Qt::Checked : Qt::Unchecked);
    }
    for (int bit = 0; bit < OutputCount; ++bit)
        cklXmit->item(bit)->setCheckState((ports.outputSentences & (1 << bit)) != 0 ? Qt::Checked : Qt::Unchecked);
    ckAutoRTE->setChecked(ports.automaticRte != 0);
}

// The active flags and the output bits as the controls show them.
void TSetupPort::storeControls()
{
    // Read first so the fields the controls do not show, such as bauds and the TCP address, are
    // written back unchanged.
    PortSettings ports = ReadPortSettings();
    for (int port = 0; port < PortCount; ++port)
        ports.active[size_t(port)] = cklPorts->item(port)->checkState() == Qt::Checked ? 1 : 0;
    ports.outputSentences = 0;
    for (int bit = 0; bit < OutputCount; ++bit)
        if (cklXmit->item(bit)->checkState() == Qt::Checked)
            ports.outputSentences |= 1 << bit;
    WritePortSettings(ports);
}

bool TSetupPort::tcpChecked() const
{
    return cklPorts->item(TcpItem)->checkState() == Qt::Checked;
}

void TSetupPort::dropTcpConnection()
{
    // The socket is switched off, then TCP is unchecked with signals blocked so cklPortsClick does
    // not switch it on again.
    if (SetupPortHook.setClientSocketActive)
        SetupPortHook.setClientSocketActive(false);
    {
        const QSignalBlocker blocker(cklPorts);
        cklPorts->item(TcpItem)->setCheckState(Qt::Unchecked);
    }
    storeControls();
}

void TSetupPort::reopenMonitoredPort()
{
    CloseComPorts();
    const int port = cmbPort->currentIndex();
    // For the TCP item no serial port is opened, so every serial port stays closed.
    if (port < SerialPortCount)
        OpenComPort(port);
}

void TSetupPort::cmbPortChange()
{
    const int port = cmbPort->currentIndex();
    SetMonitorPort(port);
    const PortSettings ports = ReadPortSettings();
    const uint8_t baud = ports.baud[size_t(port)];
    // The alarm port shows index 3; a stored baud outside 0..4, such as 7, shows index 0, "4800".
    cmbBaud->setCurrentIndex(port == ports.alarmPort ? AlarmBaudIndex : baud < BaudChoices ? baud : 0);
    // The TCP item disables the baud choice, so cmbBaudChange never stores a baud for it.
    cmbBaud->setEnabled(port < SerialPortCount);  // the TCP connection has no line to set
    reopenMonitoredPort();
    clearMonitor();
    // A new header marks the port change in an open log.
    if (log_)
        writeLogHeader();
}

void TSetupPort::cmbBaudChange()
{
    const int port = cmbPort->currentIndex();
    if (port >= SerialPortCount)
        return;
    PortSettings ports = ReadPortSettings();
    const auto baud = uint8_t(cmbBaud->currentIndex());
    ports.baud[size_t(port)] = baud;
    // There is one alarm port: choosing alarm moves it to this port, and choosing a rate for the
    // current alarm port leaves no alarm port.
    if (baud == AlarmBaudIndex)
        ports.alarmPort = uint8_t(port);
    else if (ports.alarmPort == port)
        ports.alarmPort = NoAlarmPort;
    WritePortSettings(ports);
    RunHook(SetupPortHook.settingsChanged);
    reopenMonitoredPort();
    clearMonitor();
}

void TSetupPort::clearMonitor()
{
    for (int row = 0; row < MonitorRows; ++row) {
        Tx[size_t(row)]->clear();
        // The header slots are cleared with the texts, so rows are handed out afresh.
        slots_[size_t(row)].clear();
    }
    pendingLines_.clear();
}

void TSetupPort::btnClearClick()
{
    clearMonitor();
    // The parser's partial line is dropped as well, so the next monitored line starts cleanly.
    StopMonitorLine();
    {
        const QSignalBlocker blocker(cklPorts);
        for (int port = 0; port < PortCount; ++port) {
            QListWidgetItem* item = cklPorts->item(port);
            // Ports found unavailable lose their active flag here, the one place where a checked
            // but missing port is dropped.
            if (!(item->flags() & Qt::ItemIsEnabled))
                item->setCheckState(Qt::Unchecked);
        }
    }
    storeControls();
}

void TSetupPort::ckSaveClick()
{
    if (!ckSave->isChecked()) {
        closeLog();
        return;
    }
    SaveDialog->setDirectory(QString::fromStdString(ProgramFolder.string()));
    // A cancelled dialog or no chosen file unchecks the box and leaves any open log as it was.
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) {
        ckSave->setChecked(false);
        return;
    }
    // Any open log is closed before the new file is opened; "w" empties an existing file, and the
    // dialog does not ask first.
    closeLog();
    logPath_ = SaveDialog->selectedFiles().front().toStdString();
    log_ = std::fopen(logPath_.c_str(), "w");
    if (!log_) {
        ckSave->setChecked(false);
        ShowMessage(this, "The monitor log " + logPath_ + " could not be opened.");
        return;
    }
    writeLogHeader();
}

// The moment, as "dddddd  hh:mm:ss" shows it, and the monitored port by its number; the TCP
// text, the item after COM12, is "COM 13".
void TSetupPort::writeLogHeader()
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::string moment = LongDateText(now) + "  " + now.toString(QStringLiteral("hh:mm:ss")).toStdString();
    // Port index 0 is written "COM 1".
    writeLog(moment + ",  COM " + std::to_string(cmbPort->currentIndex() + 1) + "\n");
}

// A log that cannot be written is closed and the user told, so that no one relies on a log
// that stopped.
void TSetupPort::writeLog(const std::string& text)
{
    if (!log_)
        return;
    // Each write is flushed, so the file holds every line written so far.
    if (std::fputs(text.c_str(), log_) >= 0 && std::fflush(log_) == 0)
        return;
    closeLog();
    ckSave->setChecked(false);
    ShowMessage(this, "The monitor log " + logPath_ + " could not be written; logging has stopped.");
}

void TSetupPort::closeLog()
{
    if (log_)
        std::fclose(log_);
    // Null after closing, so a later closeLog or writeLog does nothing.
    log_ = nullptr;
}

void TSetupPort::ckAutoRTEClick()
{
    PortSettings ports = ReadPortSettings();
    ports.automaticRte = ckAutoRTE->isChecked() ? 1 : 0;
    WritePortSettings(ports);
    RunHook(SetupPortHook.settingsChanged);
}

void TSetupPort::edTcpAdrChange()
{
    dropTcpConnection();
    PortSettings ports = ReadPortSettings();
    // The address is stored as Latin-1 bytes.
    ports.tcpAddress = edTcpAdr->text().toLatin1().toStdString();
    WritePortSettings(ports);
}

// Only a port 1..65535 is stored: while the edit holds anything else the port stays the one the
// dialog opened with, and the OK button refuses the text.
void TSetupPort::edTcpPortChange()
{
    dropTcpConnection();
    PortSettings ports = ReadPortSettings();
    // "70000" or an empty edit stores the port shown when the dialog opened.
    if (!TcpPortOf(edTcpPort->text(), ports.tcpPort))
        ports.tcpPort = shownTcpPort_;
    WritePortSettings(ports);
}

void TSetupPort::cklPortsClick()
{
    // Item changes made while the dialog is hidden store nothing.
    if (!isVisible())
        return;
    storeControls();
    if (SetupPortHook.setClientSocketActive)
        SetupPortHook.setClientSocketActive(tcpChecked());
}

// A TCP port typed outside 1..65535 is refused; one left as shown (0 while no TCP connection
// was ever set up) is not.
void TSetupPort::Button1Click()
{
    int32_t port = 0;
    // An unmodified edit passes whatever it holds, even 0.
    if (edTcpPort->isModified() && !TcpPortOf(edTcpPort->text(), port)) {
        ShowMessage(this, "The TCP port must be a number from 1 to 65535.");
        edTcpPort->setFocus();
        return;
    }
    storeControls();
    RunHook(SetupPortHook.saveSetupParameters);
    hide();
}

void TSetupPort::ShowMonitorLine(const char* line)
{
    // At 4096 waiting lines the oldest is dropped before the new one is added.
    if (pendingLines_.size() >= PendingLineLimit)
        pendingLines_.pop_front();
    pendingLines_.emplace_back(line);
}

void TSetupPort::MonitorTimerTimer()
{
    if (pendingLines_.empty())
        return;
    // The lines are gathered into one string, so there is one write and at most one failure
    // message per tick.
    std::string logged;
    for (const std::string& line : pendingLines_) {
        placeMonitorLine(line);
        if (log_)
            logged += line + "\n";
    }
    pendingLines_.clear();
    // writeLog returns at once when no log is open.
    writeLog(logged);
}

// One row per sentence kind: the row of the same header, else the first free row, else the last.
void TSetupPort::placeMonitorLine(const std::string& line)
{
    // The first six characters, such as "$GPGGA"; a shorter line is its own header.
    const std::string header = line.substr(0, HeaderLength);
    int row = SearchedRows;
    // Rows fill in order from the top and are cleared together, so a used row with the same header
    // always comes before the first empty row.
    for (int i = 0; i < SearchedRows; ++i) {
        if (slots_[size_t(i)].empty() || slots_[size_t(i)] == header) {
            row = i;
            break;
        }
    }
    // The last row is shared by every header that found no row and shows the latest of them.
    slots_[size_t(row)] = header;
    Tx[size_t(row)]->setText(QString::fromLatin1(line));
}
