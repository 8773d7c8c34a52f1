/*
 * Shows the transfer model as a flat, single-selection list and offers its commands as actions. A
 * right click makes the row under the pointer current, updateEnabled greys what does not apply,
 * and the chosen action calls run, which looks up the current row again and passes the work to the
 * model, the file manager, the clipboard or the rate limiter. Model changes also pass through a
 * throttle on the viewport, so frequent progress reports share repaints.
 */
#include "gui/frame/TransfersView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>

#include "engine/RateLimiter.h"
#include "gui/frame/ProgressDelegate.h"
#include "gui/frame/RepaintThrottle.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/FileManager.h"
#include "gui/platform/Modal.h"
#include "gui/platform/TruncatedCellTips.h"
#include "queue/TransferModel.h"
#include "res/TransferStrings.h"

namespace {

// Indexed by Command, so the order here must be that of the enum.
const TrText* const kCommandTexts[] = {&Strings::szTransferCancel, &Strings::szTransferOpen,
                                       &Strings::szTransferShow,   &Strings::szTransferCopy,
                                       &Strings::szTransferLimit,  &Strings::szTransferRemove,
                                       &Strings::szTransferClear};

}  // namespace

TransfersView::TransfersView(TransferModel* model, QWidget* parent)
    : QTreeView(parent), m_model(model) {
    setObjectName(QStringLiteral("transfersList"));
    setAccessibleName(Strings::szTransfersTitle);
    // Has to stay before setModel, which makes the view's own connections; Qt calls slots in the
    // order they were connected.
    holdRepaints(model);
    setModel(model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegateForColumn(TransferModel::ColumnProgress,
                             new ProgressDelegate(TransferModel::PositionRole, this));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(TransferModel::ColumnName, QHeaderView::Stretch);
    header()->resizeSection(TransferModel::ColumnState, 160);
    header()->resizeSection(TransferModel::ColumnProgress, 110);
    header()->resizeSection(TransferModel::ColumnSize, 150);
    TruncatedCellTips::install(this);
    createActions();
}

// Connected before the view's own handlers, so a change inside a held period never asks for
// its repaint while updates are still on.
void TransfersView::holdRepaints(TransferModel* model) {
    // With a period of 200 ms, a change at 0 ms shows at once; one at 50 ms turns the viewport's
    // updates off for the remaining 150 ms, and whatever else changes until then appears in one
    // repaint.
    auto* throttle = new RepaintThrottle(viewport(), kRepaintPeriodMs);
    const auto changed = [throttle] { throttle->changed(); };
    connect(model, &QAbstractItemModel::dataChanged, throttle, changed);
    connect(model, &QAbstractItemModel::rowsInserted, throttle, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, throttle, changed);
    connect(model, &QAbstractItemModel::modelReset, throttle, changed);
}

void TransfersView::createActions() {
    for (int c = 0; c < CommandCount; ++c) {
        m_actions[c] = new QAction(*kCommandTexts[c], this);
        m_actions[c]->setObjectName(QStringLiteral("transferCommand%1").arg(c));
        connect(m_actions[c], &QAction::triggered, this, [this, c] { run(Command(c)); });
    }
}

int TransfersView::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TransfersView::updateEnabled() {
    const int row = currentRow();
    const bool any = row >= 0;
    // Null without a current row; the tests below check any or done before they read e.
    const TransferEntry* e = any ? &m_model->entry(row) : nullptr;
    const bool done = any && e->state == TransferEntry::State::Done;
    m_actions[Cancel]->setEnabled(any && !e->finished());
    m_actions[OpenFile]->setEnabled(done && !e->path.isEmpty());
    m_actions[ShowInFolder]->setEnabled(any && !e->path.isEmpty());
    m_actions[CopyAddress]->setEnabled(any);
    m_actions[LimitSpeed]->setEnabled(any && !e->finished() && e->limitGroup != 0);
    m_actions[Remove]->setEnabled(any);
    bool anyFinished = false;
    for (int r = 0; r < m_model->rowCount() && !anyFinished; ++r)
        anyFinished = m_model->entry(r).finished();
    m_actions[ClearFinished]->setEnabled(anyFinished);
}

void TransfersView::run(Command command) {
    const int row = currentRow();
    // Works on the whole list, so it comes before the test for a current row.
    if (command == ClearFinished) return m_model->clearFinished();
    if (row < 0) return;
    // A copy, so path and address stay valid whatever happens to the row in the model while the
    // command runs.
    const TransferEntry entry = m_model->entry(row);
    switch (command) {
        case Cancel:
            m_model->cancel(row);
            break;
        case OpenFile:
            // A file moved or deleted since the download ends in the same message as one that
            // fails to open.
            if (!QFileInfo::exists(entry.path) || !FileManager::openFile(entry.path))
                Modal::messageBox(Strings::szCannotOpenFile.arg(entry.path),
                                  Modal::MbOk | Modal::MbIconExclamation, this);
            break;
        case ShowInFolder:
            FileManager::showInFolder(entry.path);
            break;
        case CopyAddress:
            Clipboard::copyText(entry.url, this);
            break;
        case LimitSpeed:
            askSpeedLimit(row);
            break;
        case Remove:
            m_model->remove(row);
            break;
        default:
            break;
    }
}

// The whole window's transfers are limited together, as they share its run.
bool TransfersView::limitSpeed(int row, int kibPerSecond) {
    const TransferEntry& e = m_model->entry(row);
    if (e.finished() || e.limitGroup == 0) return false;
    // Negative input counts as 0, no limit. Widening to qint64 comes before the multiplication, as
    // 3000000 KiB/s is 3072000000 bytes and too much for an int; 500 gives 512000.
    RateLimiter::shared().setGroupLimit(e.limitGroup, qint64(std::max(0, kibPerSecond)) * 1024);
    return true;
}

void TransfersView::askSpeedLimit(int row) {
    const int group = m_model->entry(row).limitGroup;
    QInputDialog dialog(this);
    dialog.setWindowTitle(Strings::szLimitSpeedTitle);
    dialog.setLabelText(Strings::szLimitSpeedLabel);
    dialog.setInputMode(QInputDialog::IntInput);
    // The top value is 2097151 KiB/s, the largest whose byte count still fits an int. The present
    // limit is rounded down to whole KiB, so 1536 bytes/s is offered as 1.
    dialog.setIntRange(0, std::numeric_limits<int>::max() / 1024);
    dialog.setIntValue(int(RateLimiter::shared().groupLimit(group) / 1024));
    if (Modal::doModal(dialog) != QDialog::Accepted) return;
    // The row may have gone while the dialog was open.
    const int now = m_model->rowOf(m_model->idAt(row));
    if (now >= 0) limitSpeed(now, dialog.intValue());
}

void TransfersView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // A click beside the rows leaves the current row as it was, and the commands then apply to
    // that one.
    if (index.isValid()) setCurrentIndex(index);
    updateEnabled();
    QMenu menu(this);
    for (int c = 0; c < CommandCount; ++c) {
        if (c == Remove) menu.addSeparator();
        menu.addAction(m_actions[c]);
    }
    menu.exec(event->globalPos());
}
