#include "gui/frame/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "app/AppSettingsStore.h"
#include "app/StateFolder.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/CQueueDoc.h"
#include "gui/frame/StatusPanes.h"
#include "gui/frame/SystemTrayIcon.h"
#include "gui/frame/ToolPictures.h"
#include "gui/frame/TransfersView.h"
#include "gui/frame/TrayWatch.h"
#include "gui/platform/TruncatedCellTips.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "queue/TransferHistory.h"
#include "queue/TransferHistoryStore.h"
#include "queue/TransferModel.h"
#include "res/AppStrings.h"
#include "res/FrameStrings.h"

namespace {

using Command = QueueActions::Command;

// Our own pictures for the commands, used where the desktop's icon theme has none.
const struct {
    Command command;
    const char* picture;
} kCommandPictures[] = {
    {QueueActions::OpenQueue, "open"},    {QueueActions::SaveQueue, "save"},
    {QueueActions::AddUrl, "add"},        {QueueActions::Paste, "paste"},
    {QueueActions::Copy, "copy"},         {QueueActions::Cut, "cut"},
    {QueueActions::Clear, "clear"},       {QueueActions::Comment, "comment"},
    {QueueActions::Download, "download"}, {QueueActions::Schedule, "schedule"},
    {QueueActions::Options, "options"},   {QueueActions::About, "about"},
    {QueueActions::Close, "quit"},        {QueueActions::SelectAll, "select-all"},
};

const char* const kThemeIconProperty = "ferryThemeIcon";

// Keeps the theme's icon where there is one, ours for the palette otherwise; the tool tip names
// the shortcut.
void dressAction(QAction* action, const char* picture, const QPalette& palette) {
    if (!action->property(kThemeIconProperty).isValid())
        action->setProperty(kThemeIconProperty, action->icon().name());
    const QString themeName = action->property(kThemeIconProperty).toString();
    action->setIcon(QIcon::fromTheme(themeName, ToolPictures::picture(picture, palette)));
    QString tip = action->text().remove(u'&');
    if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
    if (!action->shortcut().isEmpty())
        tip = Strings::szToolTipWithShortcut.arg(
            tip, action->shortcut().toString(QKeySequence::NativeText));
    action->setToolTip(tip);
}

constexpr int kSeparator = -1;
// How long a passing message (what a paste skipped) stays in the status bar.
constexpr int kStatusMessageMs = 20000;

// Adds the commands' shared actions to a menu or tool bar; kSeparator draws a line.
template <typename Bar>
void addCommands(Bar& bar, QueueActions* actions, std::initializer_list<int> commands) {
    for (int command : commands) {
        if (command == kSeparator)
            bar.addSeparator();
        else
            bar.addAction(actions->action(Command(command)));
    }
}

// The windows this main window owns that are shown: download windows and dialogs.
QList<QWidget*> ownedWindows(const QWidget* frame) {
    QList<QWidget*> owned;
    for (QWidget* child : frame->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) owned.append(child);
    return owned;
}

}  // namespace

CMainFrame::CMainFrame(AppSettingsStore& settings, CQueueDoc* document, Profile* profile,
                       SecretStore* secrets, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_document(document) {
    setWindowTitle(Strings::szAppTitle);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_view = new CQueueView(settings, profile, secrets, m_splitter);
    m_splitter->addWidget(m_view);
    TruncatedCellTips::install(m_view->list());
    createTransfers();
    setCentralWidget(m_splitter);

    dressActions();
    createMenus();
    createToolBar();
    connect(m_view, &CQueueView::queueMenuAboutToShow, this, &CMainFrame::watchMenu);
    connect(m_view, &CQueueView::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text, kStatusMessageMs); });

    m_message = new QLabel(Strings::szReady, statusBar());
    m_message->setObjectName(QStringLiteral("paneMessage"));
    statusBar()->addWidget(m_message, 1);
    m_panes = new StatusPanes(statusBar(), m_view->list(), this);

    m_tray = TrayIcon::standIn();
    if (!m_tray) {
        m_ownTray = std::make_unique<SystemTrayIcon>();
        m_tray = m_ownTray.get();
    }
    m_tray->setClickHandler([this](TrayIcon::Click click) { OnTrayNotify(click); });
    m_trayWatch = new TrayWatch(
        *m_tray, [this](bool available) { trayChanged(available); }, this);
    resize(760, 560);
    restoreLayout();
}

CMainFrame::~CMainFrame() {
    saveLayout();
    // The history's last write ends here, while the list it reads is still there.
    m_history.reset();
    if (TransferModel::current() == m_transfers) TransferModel::setCurrent(nullptr);
    m_tray->hide();
    m_tray->setClickHandler({});
}

// The list the download windows report to; its finished entries come back from the state
// folder and go there, from a thread of their own, a second after the last change.
void CMainFrame::createTransfers() {
    m_transfers = new TransferModel(this);
    QString error;
    m_transfers->restore(TransferHistory::load(TransferHistory::defaultPath(), &error));
    if (!error.isEmpty()) std::fprintf(stderr, "ferry: %s\n", qPrintable(error));
    TransferModel::setCurrent(m_transfers);
    m_transfers->setRateInBits(m_settings.snapshot().m_bRateInBits != 0);
    m_transfersView = new TransfersView(m_transfers, m_splitter);
    m_splitter->addWidget(m_transfersView);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    m_history = std::make_unique<TransferHistoryStore>(
        *m_transfers, TransferHistory::defaultPath(),
        [](const QString& failure) { std::fprintf(stderr, "ferry: %s\n", qPrintable(failure)); });
}

bool CMainFrame::saveTransfers() { return m_history->saveNow(); }

void CMainFrame::showStateProblem(const QString& problem) {
    // One line in the pane, never widening the window; the whole text in its tip.
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message->setText(QString(problem).replace(u'\n', u' '));
    m_message->setToolTip(problem);
}

namespace {

QString layoutFile() { return StateFolder::filePath(QStringLiteral("layout.ini")); }

const QString kSplitterKey = QStringLiteral("MainWindow/Splitter");

}  // namespace

void CMainFrame::restoreLayout() {
    const QSettings layout(layoutFile(), QSettings::IniFormat);
    // Without a saved layout the queue takes three fifths of the height.
    if (!m_splitter->restoreState(layout.value(kSplitterKey).toByteArray()))
        m_splitter->setSizes({3 * height() / 5, 2 * height() / 5});
}

void CMainFrame::saveLayout() const {
    QString failure = Strings::szCannotWriteLayout.arg(layoutFile());
    QString reason;
    if (StateFolder::ensure(StateFolder::path(), &reason)) {
        QSettings layout(layoutFile(), QSettings::IniFormat);
        layout.setValue(kSplitterKey, m_splitter->saveState());
        layout.sync();
        if (layout.status() == QSettings::NoError) return;
    } else {
        failure += QStringLiteral(": ") + reason;
    }
    std::fprintf(stderr, "ferry: %s\n", qPrintable(failure));
}

void CMainFrame::createMenus() {
    const auto add = [this](const QString& title, std::initializer_list<int> commands) {
        QMenu* menu = menuBar()->addMenu(title);
        addCommands(*menu, m_view->actions(), commands);
        watchMenu(menu);
    };
    add(Strings::szMenuFile,
        {QueueActions::OpenQueue, QueueActions::SaveQueue, kSeparator, QueueActions::Close});
    add(Strings::szMenuEdit, {QueueActions::Cut, QueueActions::Copy, QueueActions::Paste,
                              QueueActions::Clear, QueueActions::SelectAll, kSeparator,
                              QueueActions::Comment, kSeparator, QueueActions::Options});
    add(Strings::szMenuQueue,
        {QueueActions::AddUrl, kSeparator, QueueActions::Download, QueueActions::Schedule,
         kSeparator, QueueActions::MoveUp, QueueActions::MoveDown, QueueActions::MoveTop,
         QueueActions::MoveBottom});
    add(Strings::szMenuHelp, {QueueActions::About});
}

void CMainFrame::createToolBar() {
    m_toolBar = addToolBar(Strings::szToolBarTitle);
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setIconSize(QSize(24, 24));
    addCommands(*m_toolBar, m_view->actions(),
                {QueueActions::AddUrl, QueueActions::Paste, kSeparator, QueueActions::Download,
                 QueueActions::Schedule, kSeparator, QueueActions::Cut, QueueActions::Copy,
                 QueueActions::Clear, QueueActions::Comment, kSeparator, QueueActions::OpenQueue,
                 QueueActions::SaveQueue, kSeparator, QueueActions::Options, QueueActions::About});
}

// While a menu is open the information panes step aside, so the status bar's message area
// shows the hovered command's help text over the whole width.
void CMainFrame::watchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_view->actions()->updateEnabled();
        m_panes->setMenuOpen(++m_openMenus > 0);
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_openMenus = std::max(0, m_openMenus - 1);
        m_panes->setMenuOpen(m_openMenus > 0);
    });
}

// Closing the main window (also Quit from the tray's menu while it is hidden) ends the
// program; no other window's closing does. A client holding the document keeps it alive
// until it lets go.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (CDownloadApp* app = CDownloadApp::instance(); app && !app->mayQuit(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    m_tray->hide();
    if (m_document && m_document->clientCount() > 0) return;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) OnSize();
    if (event->type() == QEvent::PaletteChange) dressActions();
}

void CMainFrame::dressActions() {
    for (const auto& entry : kCommandPictures)
        dressAction(m_view->actions()->action(entry.command), entry.picture, palette());
}

// The tray setting is read at each change, so switching it takes effect at the next minimise.
// The icon stays while the window is hidden: a window manager may report a further state
// change after the hide.
void CMainFrame::OnSize() {
    if (!m_settings.snapshot().m_bMinimizeToTray) return;
    // Hidden in the tray or minimised without one, the window waits for the tray to change.
    m_trayWatch->follow(isMinimized() || !isVisible());
    if (isMinimized()) {
        if (!m_tray->isAvailable()) return;
        m_tray->show();
        // Hidden once the minimise has finished: showMinimized() shows the window after
        // changing its state.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized() && m_tray->isVisible()) hide();
            },
            Qt::QueuedConnection);
    } else if (isVisible()) {
        m_tray->hide();
    }
}

// Without the tray a window hidden in it could never be reached: it is shown again as it was
// before the minimise. A tray that comes takes a window that is still minimised.
void CMainFrame::trayChanged(bool available) {
    if (!available && !isVisible() && m_tray->isVisible()) {
        m_tray->hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        m_trayWatch->follow(false);
    } else if (available && isMinimized()) {
        OnSize();
    }
}

void CMainFrame::OnTrayNotify(TrayIcon::Click click) {
    if (click == TrayIcon::Click::Restore) {
        restoreFromTray();
        return;
    }
    m_view->ShowQueueMenu();
}

// Comes back in the state it was minimised from (a maximised window comes back maximised),
// with its download windows and dialogs back above it.
void CMainFrame::restoreFromTray() {
    m_trayWatch->follow(false);
    m_tray->hide();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    bringBackOwnedWindows();
}

void CMainFrame::bringForward(const QString& activationToken) {
    m_trayWatch->follow(false);
    m_tray->hide();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // Wayland lets a window take the focus only with a token of the desktop's start.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->raise();
}

void CMainFrame::bringBackOwnedWindows() {
    for (QWidget* owned : ownedWindows(this)) {
        if (owned->isMinimized())
            owned->setWindowState(owned->windowState() & ~Qt::WindowMinimized);
        owned->show();
        owned->raise();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
