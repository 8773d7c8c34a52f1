#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "queue/FileTypeClassifier.h"

class AppSettingsStore;
class DownloadStarter;
class DownloadWindowFactory;
class QTreeWidget;
class QueueActions;

// The queue: one list with a row per address waiting to be fetched. The list is the only
// store of the rows.
class CQueueView : public QWidget {
    Q_OBJECT
public:
    enum Column { ColumnUrl = 0, ColumnInfo = 1, ColumnComment = 2, ColumnCount = 3 };
    // Item data roles of column 0.
    enum Role { ScheduleTimeRole = Qt::UserRole, TypeClassRole = Qt::UserRole + 1 };

    explicit CQueueView(AppSettingsStore& settings, QWidget* parent = nullptr);
    ~CQueueView() override;

    // Appends a row and returns its index. Callable from any thread: the whole call is carried
    // out on the user-interface thread, so the row it labels is the row it inserted.
    int AddRow(QString url, QString info, QString comment);
    // Recomputes the three column widths from the headings and every cell.
    void LayoutColumns();

    QTreeWidget* list() const { return m_list; }
    QueueActions* actions() const { return m_actions; }
    AppSettingsStore& settings() const { return m_settings; }
    int rowCount() const;

    // Hands the addresses with their comments (same index) to download windows.
    void StartDownloads(const QStringList& urls, const QStringList& comments);
    // Not owned; nullptr restores the factory of real download windows.
    void setWindowFactory(DownloadWindowFactory* factory);
    // The current moment in seconds since 1970, as the scheduled start reads it; an empty
    // function restores the system clock.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

public slots:
    // Takes the selected rows, or all rows after a question, out of the queue and starts them.
    void OnDownload();
    // Gives the selected rows, or all rows after a question, a moment to start at.
    void OnSchedule();
    // Timer 1 starts the rows whose moment has passed; the first tick applies stay-on-top.
    void OnTimer(int timerId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int addRowHere(const QString& url, const QString& info, const QString& comment);
    // Connects each command's action to its handler.
    void connectCommands();
    qint64 now() const;
    // Rows from the last to the first: those chosen are appended and deleted.
    void takeRows(bool selectedOnly, QStringList& urls, QStringList& comments);
    void startScheduledRows();
    void applyStayOnTop();
    int iconAllowance() const;

    AppSettingsStore& m_settings;
    QTreeWidget* m_list;
    QueueActions* m_actions;
    std::array<QIcon, FileTypeClassifier::kClassCount> m_imageList;
    int m_scheduleTimer = 0;
    std::unique_ptr<DownloadStarter> m_starter;
    Clock m_clock;
    bool m_bFirstTick = true;
};
