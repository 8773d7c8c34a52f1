#pragma once

#include <QMainWindow>
#include <memory>

#include "gui/frame/TrayIcon.h"

class AppSettingsStore;
class CQueueDoc;
class CQueueView;
class Profile;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class SecretStore;
class StatusPanes;
class TransferHistoryStore;
class TransferModel;
class TransfersView;
class TrayWatch;

// The main window around the queue view: menus and a tool bar offering the queue's commands,
// the status bar with its information panes, and the tray icon that stands in for the window
// while it is minimised with the tray setting on.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The profile and the keyring go to the queue view's Options command.
    CMainFrame(AppSettingsStore& settings, CQueueDoc* document, Profile* profile = nullptr,
               SecretStore* secrets = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQueueView* queueView() const { return m_view; }
    CQueueDoc* document() const { return m_document; }
    StatusPanes* statusPanes() const { return m_panes; }
    QToolBar* toolBar() const { return m_toolBar; }
    TrayIcon& trayIcon() const { return *m_tray; }
    TransferModel* transfers() const { return m_transfers; }
    TransfersView* transfersView() const { return m_transfersView; }
    QSplitter* splitter() const { return m_splitter; }
    // Writes the finished transfers to the state folder now; false when that failed.
    bool saveTransfers();
    TransferHistoryStore& transferHistory() const { return *m_history; }
    // Shows in the status bar's message pane why the queue is not kept (a failed save, or the
    // state kept by another Ferry) until the program ends.
    void showStateProblem(const QString& problem);
    // Another start of Ferry asked for this window: back from the tray or from minimised, raised
    // and activated (`activationToken` from the start's desktop, where it gave one).
    void bringForward(const QString& activationToken = QString());

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createTransfers();
    void restoreLayout();
    void saveLayout() const;
    void dressActions();
    void createMenus();
    void createToolBar();
    void watchMenu(QMenu* menu);
    void OnSize();
    void OnTrayNotify(TrayIcon::Click click);
    void restoreFromTray();
    // The tray went away or came: a window hidden in it comes back; a minimised one goes in.
    void trayChanged(bool available);
    // Download windows and dialogs of this window, minimised or not, shown above it again.
    void bringBackOwnedWindows();

    AppSettingsStore& m_settings;
    CQueueDoc* m_document;
    CQueueView* m_view;
    QSplitter* m_splitter = nullptr;
    TransferModel* m_transfers = nullptr;
    TransfersView* m_transfersView = nullptr;
    std::unique_ptr<TransferHistoryStore> m_history;
    QToolBar* m_toolBar = nullptr;
    StatusPanes* m_panes = nullptr;
    QLabel* m_message = nullptr;
    std::unique_ptr<TrayIcon> m_ownTray;
    TrayIcon* m_tray = nullptr;
    TrayWatch* m_trayWatch = nullptr;
    int m_openMenus = 0;
};
