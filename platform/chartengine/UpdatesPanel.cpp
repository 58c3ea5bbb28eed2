/*
 * Provides a panel that applies S-57 update files from a chosen folder to the open geo database.
 * It then lists the database's cells with their edition and update numbers. The Apply button posts
 * run to the event loop. run applies the updates, asking s57UpdatesProgress about out-of-sequence
 * files, and then reloads and relists the cells. It moves to each updated cell's coverage, reports
 * any remarks, and ends with s57Updates. Each callback is optional and skipped when unset.
 */
#include "platform/chartengine/UpdatesPanel.h"

#include "platform/chartengine/CellStore.h"
#include "platform/chartengine/DatabaseManager.h"
#include "platform/chartengine/GeoDatabase.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace chartengine {

UpdatesPanel::UpdatesPanel(QWidget* parent)
    : QWidget(parent),
      folder_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("Folder..."), this)),
      apply_(new QPushButton(QStringLiteral("Apply updates"), this)),
      cells_(new QListWidget(this))
{
    folder_->setObjectName("UpdateFolder");
    folder_->setPlaceholderText(QStringLiteral("Folder of the S-57 update files (cell.001, cell.002 ...)"));
    cells_->setObjectName("UpdateCells");
    // A space's width beside the caption, which the style's own size leaves touching the frame.
    apply_->setMinimumWidth(apply_->sizeHint().width() + 2 * apply_->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    auto* row = new QHBoxLayout;
    row->addWidget(folder_, 1);
    row->addWidget(browse_);
    row->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(cells_, 1);
    connect(browse_, &QPushButton::clicked, this, [this] {
        // The dialog opens at the folder already typed. A cancel returns an empty path and leaves
        // the text as it was.
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("S-57 update folder"), folder_->text());
        if (!folder.isEmpty())
            folder_->setText(folder);
    });
    connect(apply_, &QPushButton::clicked, this, [this] { ApplyFolder(folder_->text().toStdString()); });
}

void UpdatesPanel::SetEngineFolder(const std::filesystem::path& engineFolder)
{
    const DatabaseManager manager(engineFolder);
    int32_t current = -1;
    std::string name;
    // The name stays empty when there is no current database or its name cannot be read.
    if (manager.CurrentIndex(&current) == kOk)
        manager.Name(current, &name);
    databaseName_ = name;
    // The report is posted to the event loop, so a databaseChanged set after this call still
    // receives it.
    QTimer::singleShot(0, this, [this, name] {
        if (databaseChanged)
            databaseChanged(name);
    });
}

void UpdatesPanel::SetGeoDatabase(GeoDatabase* database)
{
    database_ = database;
    fillCells();
}

void UpdatesPanel::fillCells()
{
    // The list is cleared first, so with no database or an unreadable catalog it stays empty.
    cells_->clear();
    Catalog catalog;
    if (!database_ || Failed(ReadCatalog(database_->Folder(), catalog)))
        return;
    for (const CatalogCell& cell : catalog.cells)
        if (cell.usageBand > 0)
            cells_->addItem(QStringLiteral("%1    edition %2    update %3")
                                .arg(QString::fromStdString(cell.name))
                                .arg(cell.edition)
                                .arg(cell.updateNumber));
}

void UpdatesPanel::ApplyFolder(const std::filesystem::path& folder)
{
    // run is deferred to the event loop, so the click handler returns before the updates are
    // applied.
    QTimer::singleShot(0, this, [this, folder] { run(folder); });
}

void UpdatesPanel::run(const std::filesystem::path& folder)
{
    // Without an open database nothing is applied, and s57Updates reports kNotReady.
    if (!database_ || !database_->isOpen()) {
        if (s57Updates)
            s57Updates(kNotReady);
        return;
    }
    const std::filesystem::path databaseFolder = database_->Folder();
    UpdateRun updates;
    const HResult result = ApplyChartUpdates(databaseFolder, folder, [this](const std::string& text) {
        // An out-of-sequence file is skipped unless s57UpdatesProgress is set and changes the
        // answer.
        int32_t answer = kUpdateSkip;
        if (s57UpdatesProgress)
            s57UpdatesProgress(kUpdateProgressOutOfSequence, &answer, text);
        return answer;
    }, updates);
    // The database shows what its store now holds, cells updated before a failure included.
    if (!updates.cells.empty())
        database_->Reload();
    fillCells();
    if (goToFrame)
        for (const UpdatedCell& cell : updates.cells)
            if (cell.coverage)
                goToFrame(GuidToText(*cell.coverage));
    if (notify && !updates.remarks.empty()) {
        std::string remark;
        for (const std::string& line : updates.remarks)
            remark += (remark.empty() ? "" : "\n") + line;
        notify(kUpdateNotifyInformation, {kUpdateNoticeRemark, remark});
    }
    if (s57Updates)
        s57Updates(Failed(result) ? result : updates.applied);
}

}  // namespace chartengine
