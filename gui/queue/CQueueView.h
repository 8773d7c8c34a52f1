#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

#include <vector>

#include "gui/queue/DownloadLog.h"
#include "gui/queue/QueueList.h"
#include "gui/queue/QueueModel.h"
#include "platform/UiHandOff.h"
#include "queue/DownloadLedger.h"

class AppSettingsStore;
class DownloadStarter;
class Profile;
class QMenu;
class QMimeData;
class QueueActions;
class SecretStore;

// The queue: one list with a row per address waiting to be fetched. The list's model is the
// only store of the rows.
class CQueueView : public QWidget {
    Q_OBJECT
public:
    enum Column {
        ColumnUrl = QueueModel::ColumnUrl,
        ColumnInfo = QueueModel::ColumnInfo,
        ColumnComment = QueueModel::ColumnComment,
        ColumnCount = QueueModel::ColumnCount
    };
    // Item data roles of column 0.
    enum Role {
        ScheduleTimeRole = QueueModel::ScheduleTimeRole,
        TypeClassRole = QueueModel::TypeClassRole
    };
    using Range = QueueModel::Range;

    // Without a profile the Options command does nothing.
    explicit CQueueView(AppSettingsStore& settings, QWidget* parent = nullptr);
    CQueueView(AppSettingsStore& settings, Profile* profile, SecretStore* secrets,
               QWidget* parent = nullptr);
    ~CQueueView() override;

    // Appends a row and returns its index. Callable from any thread: the whole call is carried
    // out on the user-interface thread, so the row it labels is the row it inserted.
    int AddRow(QString url, QString info, QString comment);
    // Appends the rows in one insertion and returns the index of the first, from any thread as
    // AddRow. Each row's type class comes from its address; an empty information text becomes
    // the pending text.
    int AddRows(std::vector<QueueRow> rows);
    // Takes the rows of `ranges` (ascending, disjoint) out of the queue in one removal; the
    // column widths and the scrolled place stay.
    void RemoveRows(const std::vector<Range>& ranges);
    // Sets the three column widths from the headings and the widest text of each column.
    void LayoutColumns();
    // Appends "first, separator, second" as one line to the download log when logging is on.
    // Callable from any thread; a failure is shown on the user-interface thread while the
    // caller waits.
    void WriteLogLine(const QString& first, const QString& second);

    // The save and open commands of the queue file.
    void SaveQueue();
    void LoadQueue();

    QueueList* list() const { return m_list; }
    QueueModel* model() const { return m_model; }
    // The selected rows as ascending runs.
    std::vector<Range> selectedRanges() const;
    // Adds rows first..last to the selection.
    void selectRows(int first, int last);
    QueueActions* actions() const { return m_actions; }
    AppSettingsStore& settings() const { return m_settings; }
    int rowCount() const;

    // Hands the addresses with their comments (same index) to download windows; with a login
    // once the keyring's read of the password has answered. From here until its end each URL
    // is in the ledger, and so in the saved state.
    void StartDownloads(const QStringList& urls, const QStringList& comments);
    // The same for items that may carry the record of their own file; `reversed`: they come
    // from the last row to the first, and go back (at quit) in the rows' order.
    void StartDownloads(std::vector<DownloadItem> items, bool reversed = false);
    // Takes the rows of `ranges` (ascending) out of the queue and starts them as OnDownload.
    void DownloadRanges(const std::vector<Range>& ranges);
    // Puts every URL that has not ended back into the queue, in the ledger's order: those of
    // windows that a quit stopped, of windows not open yet, of starts waiting for the keyring.
    void giveBackInFlight();
    // The URLs on their way to their end.
    DownloadLedger& ledger() { return m_ledger; }
    const DownloadLedger& ledger() const { return m_ledger; }
    // The current moment in seconds since 1970, as the scheduled start reads it; an empty
    // function restores the system clock.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

    // Shows a passing message in the main window's status bar.
    void showStatus(const QString& text) { emit statusMessage(text); }

signals:
    // The queue's context menu is about to open; it closes before the event loop turns.
    void queueMenuAboutToShow(QMenu* menu);
    void statusMessage(const QString& text);

public slots:
    // Takes the selected rows, or all rows after a question, out of the queue and starts them.
    void OnDownload();
    // Downloads exactly the rows `first` to `last` through the Download command, whatever was
    // selected before: chosen rows need no question about the whole queue.
    void DownloadRows(int first, int last);
    // Gives the selected rows, or all rows after a question, a moment to start at.
    void OnSchedule();
    // Timer 1 starts the rows whose moment has passed; the first tick applies stay-on-top. It
    // runs only while a row is scheduled, next when the earliest is due.
    void OnTimer(int timerId);

    // The Options command: runs the options sheet on the application's settings, once the
    // keyring's read of the password has answered.
    void OnOptions();
    // Commands of the queue; each is reached through its action in QueueActions.
    void OnEditPaste();
    void OnAddUrl();
    void OnComment();
    void OnEditCopy();
    void OnEditCut();
    void OnEditClear();
    void OnCloseMain();
    void OnSelectAll();
    // Moves the selected rows; the selection moves with them and stays in view.
    void MoveSelection(QueueModel::Place place);
    // Moves the selected rows together to stand before row `before` (rowCount() for the end),
    // as a drag within the list does.
    void MoveSelectionBefore(int before);
    // Runs the About box.
    void OnAbout();
    // The queue's context menu at the cursor, greyed by the enabling rules.
    void ShowQueueMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int addRowsHere(std::vector<QueueRow> rows);
    void measureWithListFont();
    // Connects each command's action to its handler.
    void connectCommands();
    qint64 now() const;
    // The selected rows, or every row after the question when `ask` is on, from the last to
    // the first. False when the question was not answered Yes.
    bool rowsToActOn(bool ask, const QString& question, std::vector<Range>& rows);
    // Starts the rows whose moment has passed; returns the earliest moment still to come, 0
    // for none.
    qint64 startScheduledRows();
    void armSchedule(int ms);
    void scheduleMayHaveChanged();
    void startFirstWaiting();
    void applyStayOnTop();
    int iconAllowance() const;
    Qt::DropAction OnDragEnter(const QMimeData* data);
    Qt::DropAction OnDragOver() const;
    bool OnDrop(const QMimeData* data);
    // Rows dragged within the list go before the row under `at` (this view's coordinates), or
    // after it when `at` is in its lower half.
    void dropRowsAt(const QPoint& at);
    // A Yes/No/Cancel question about the whole queue; only Yes goes on.
    bool confirm(const QString& question);
    void deleteSelectedRows();
    // Puts the selected addresses on the clipboard; false (the user told why) when it failed.
    bool copySelection();
    std::vector<Range> allRows() const;

    AppSettingsStore& m_settings;
    Profile* m_profile;
    SecretStore* m_secrets;
    QueueModel* m_model;
    QueueList* m_list;
    QueueActions* m_actions;
    static constexpr int kScheduleTickMs = 1000;
    int m_scheduleTimer = 0;
    int m_scheduleArmedFor = 0;
    DownloadLog m_log;
    std::unique_ptr<DownloadStarter> m_starter;
    DownloadLedger m_ledger;
    struct WaitingStart {
        std::vector<DownloadItem> items;
    };
    std::deque<WaitingStart> m_waitingStarts;
    Clock m_clock;
    bool m_bFirstTick = true;
    bool m_bCanDrop = false;
    bool m_optionsWaiting = false;  // Options asked for while the keyring's read answers
    // Rows added from another thread are added on this view's thread.
    UiHandOff m_handOff{this};
};
