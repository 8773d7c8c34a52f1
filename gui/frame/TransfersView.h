#pragma once

#include <QTreeView>

class QAction;
class TransferModel;

// The transfers list below the queue: one row per URL of the download windows, with a
// progress bar, and a context menu to cancel, open, show, copy, remove and clear.
class TransfersView : public QTreeView {
    Q_OBJECT
public:
    enum Command {
        Cancel,
        OpenFile,
        ShowInFolder,
        CopyAddress,
        LimitSpeed,
        Remove,
        ClearFinished,
        CommandCount
    };

    // The list repaints at most about this often while its rows change.
    static constexpr int kRepaintPeriodMs = 200;

    explicit TransfersView(TransferModel* model, QWidget* parent = nullptr);

    QAction* action(Command command) const { return m_actions[command]; }
    // Greys the commands that do not apply to the current row.
    void updateEnabled();
    // Carries out a command on the current row.
    void run(Command command);
    // The limit of the row's download window in KiB/s, 0 for none; false when it has ended.
    bool limitSpeed(int row, int kibPerSecond);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createActions();
    void holdRepaints(TransferModel* model);
    int currentRow() const;
    void askSpeedLimit(int row);

    TransferModel* m_model;
    QAction* m_actions[CommandCount] = {};
};
