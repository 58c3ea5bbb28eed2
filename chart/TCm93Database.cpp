/*
 * Runs the dialog that chooses the CM93 chart database. The constructor builds a database panel
 * whose errors appear as message boxes. Each time the dialog is shown it gives the panel the
 * engine's folder and centres itself on the primary screen. The OK button restarts the chart
 * engine and then, if the restart left the engine and the main view working, resets the usage
 * band.
 */
#include "chart/TCm93Database.h"

#include "chart/ChartHooks.h"
#include "chart/ChartLevels.h"
#include "chart/ChartWindow.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "platform/system/MessageBox.h"
#include "platform/system/ModeBackground.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QColor Teal(0x00, 0x80, 0x80);

}  // namespace

TCm93Database::TCm93Database(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowStaysOnTopHint)
{
    setObjectName("Cm93Database");
    setWindowTitle(QStringLiteral("C-Map CM93/3 database"));
    SetModeBackground(this, Teal);
    DBPanelAx1 = new chartengine::DatabasePanel(this);
    DBPanelAx1->setObjectName("DBPanelAx1");
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName("btnOK");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBPanelAx1);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    resize(360, 240);
    // The panel reports its errors through this callback: each one becomes an exclamation message
    // box owned by this dialog.
    DBPanelAx1->report = [this](const std::string& text) {
        platform::ShowMessageBox({this, text, "C-Map CM93/3 database", platform::MsgIcon::Exclamation});
    };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TCm93Database::showEvent(QShowEvent* event)
{
    // The folder is handed over on every show, and only when the engine exists and reports a
    // folder.
    if (ChartEngine)
        if (const auto folder = ChartEngine->EngineFolder())
            DBPanelAx1->SetEngineFolder(*folder);
    // Placing the dialog's centre on the centre of the screen's available area centres it. With no
    // primary screen the dialog stays where it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

// The engine is built anew on the current database; Global then works on the new objects only
// when the restart gave them.
void TCm93Database::btnOKClick()
{
    if (ChartHook.startChartEngine)
        ChartHook.startChartEngine("");
    if (chart && ChartEngine && ChartEngine->state == 1 && MainMapView && MainMapView->state == 1)
        SelectUsageBand(*chart, 0);
    close();
}
