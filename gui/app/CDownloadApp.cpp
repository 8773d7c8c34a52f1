#include "gui/app/CDownloadApp.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/ProxyDiscovery.h"
#include "app/SettingsLoader.h"
#include "app/StateFolder.h"
#include "app/StateLock.h"
#include "gui/app/AutomationServer.h"
#include "gui/app/CQueueDoc.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CQuitDlg.h"
#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "gui/queue/QueueStateStore.h"
#include "platform/NetworkLibrary.h"
#include "platform/Profile.h"
#include "platform/QuitSignals.h"
#include "res/AppStrings.h"
#include "res/FrameStrings.h"
#include "res/QueueStrings.h"

#include <cstdio>

#include <QCoreApplication>

namespace {

CDownloadApp* g_app = nullptr;

// False on the offscreen platform, where nobody could see or answer a message box.
bool hasScreen() { return QGuiApplication::platformName() != QLatin1StringView("offscreen"); }

}  // namespace

CDownloadApp::CDownloadApp(Profile& profile, QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_secrets(std::make_unique<KeyringSecretStore>(
          KeyringSecretStore::kTimeoutMs, [this] { return m_settings.snapshot().m_strPassword; })) {
    g_app = this;
    // Only the main window's close and Quit end the program (CMainFrame::closeEvent), never
    // the closing of a dialog opened while the main window is hidden in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Runs still under way end before the windows they report to go.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CDownloadApp::ShutDown);
    // A logout's SIGTERM, Ctrl+C and a closed terminal quit as the Quit command does, without
    // the question. Every event loop ends, the main one and any of an open message box or
    // dialog (which then answers as if cancelled), and no later one runs; the end itself
    // (ShutDown) comes once they have returned, so no window is deleted under its own box.
    m_quitSignals = new QuitSignals(
        [this](int) {
            m_quitAsked = true;
            QCoreApplication::exit(0);
        },
        this);
}

CDownloadApp::~CDownloadApp() {
    ShutDown();
    m_queueState.reset();
    m_frame.reset();
    m_doc.reset();
    // After the last write of the state: the next Ferry may take it from here on.
    if (m_ownsState) StateLock::release();
    if (g_app == this) g_app = nullptr;
}

int CDownloadApp::end(int exitCode) {
    ShutDown();
    return m_endFailed ? 1 : exitCode;
}

CDownloadApp* CDownloadApp::instance() { return g_app; }

CQueueView* CDownloadApp::queueView() const { return m_frame ? m_frame->queueView() : nullptr; }

bool CDownloadApp::InitInstance(const CommandLineInfo& commandLine) {
    if (!NetworkLibrary::initialize()) {
        Modal::messageBox(Strings::szNetworkInitFailed, Modal::MbOk | Modal::MbIconHand);
        return false;
    }
    // Every setting is in place before any window, timer or client can act on one; only the
    // password from the keyring may come later, and what needs it waits for it.
    LoadSettings();
    m_automation = new AutomationServer(*this);
    if (CommandLine::isServerOnly(commandLine)) return StartServerOnly();

    CreateMainWindow();
    // Without a session bus Ferry runs all the same; only clients cannot reach it.
    m_automation->RegisterAll(nullptr);
    if (commandLine.queueFile.isEmpty()) return true;
    return RestoreQueueFile(commandLine.queueFile);
}

bool CDownloadApp::RestoreQueueFile(const QString& path) {
    CQueueView* view = queueView();
    QString reason;
    int selected = 0;
    if (!QueueFile(*view).restore(path, &reason, &selected)) {
        const QString text = Strings::szCannotOpenBecause.arg(path, reason);
        std::fprintf(stderr, "ferry: %s\n", qPrintable(text));
        // A user who opened the file from a file manager sees no standard error.
        if (hasScreen()) Modal::messageBox(text, Modal::MbOk | Modal::MbIconHand);
        return false;
    }
    // The rows that are not scheduled are the selected ones: they go into download windows at
    // once. Scheduled rows wait in the queue, and a file without a row to start starts none
    // of the rows that were already there.
    if (selected > 0) view->OnDownload();
    return true;
}

// Registered and waiting for a client, with the settings read but no window and no queue
// restored.
bool CDownloadApp::StartServerOnly() {
    QString reason;
    if (m_automation->RegisterAll(&reason)) return true;
    std::fprintf(stderr, "ferry: %s (%s)\n", qPrintable(Strings::szAutomationInitFailed),
                 qPrintable(reason));
    // Without a screen nobody could answer the box.
    if (!hasScreen()) return false;
    Modal::messageBox(Strings::szAutomationInitFailed + QStringLiteral("\n\n") + reason,
                      Modal::MbOk | Modal::MbIconHand);
    return false;
}

void CDownloadApp::CreateMainWindow() {
    m_doc = std::make_unique<CQueueDoc>();
    m_frame = std::make_unique<CMainFrame>(m_settings, m_doc.get(), &m_profile, m_secrets.get());
    if (m_settings.snapshot().m_bStartMinimized)
        m_frame->showMinimized();
    else
        m_frame->show();
    if (!takeState()) return;
    m_queueState = std::make_unique<QueueStateStore>(*m_frame->queueView(), StateFolder::path());
    connect(m_queueState.get(), &QueueStateStore::saveFailed, m_frame.get(),
            &CMainFrame::showStateProblem);
    m_queueState->restore();
}

// The saved queue comes back and is kept only by the process holding the state folder's lock;
// another one says so and keeps its queue to itself.
bool CDownloadApp::takeState() {
    const QString folder = StateFolder::path();
    QString reason;
    QString problem;
    switch (StateLock::take(folder, &reason)) {
        case StateLock::Result::Held:
            m_ownsState = true;
            return true;
        case StateLock::Result::HeldElsewhere:
            problem = Strings::szStateKeptElsewhere.arg(folder).arg(StateLock::holder(folder).pid);
            break;
        case StateLock::Result::Failed:
            if (!folder.isEmpty()) {
                // The saves try all the same and report their own failures.
                std::fprintf(stderr, "ferry: %s\n",
                             qPrintable(Strings::szStateLockFailed.arg(StateLock::lockFile(folder),
                                                                       reason)));
                return true;
            }
            problem = Strings::szStateFolderFailed.arg(folder, Strings::szNoHomeFolder.text());
            break;
    }
    std::fprintf(stderr, "ferry: %s\n", qPrintable(problem));
    m_frame->showStateProblem(problem);
    return false;
}

void CDownloadApp::ShutDown() {
    if (m_shutDown) return;
    m_shutDown = true;
    // The bus calls answered or still waiting bring their rows first; later ones get no answer.
    if (m_automation) m_automation->CloseQueueCalls();
    CDownloadDlg::EndAllRuns();
    if (CQueueView* view = queueView()) view->giveBackInFlight();
    // The window is gone or going: a failure is said on standard error and in the exit code.
    if (m_queueState && !m_queueState->saveAtEnd()) m_endFailed = true;
    if (m_frame && m_ownsState && !m_frame->saveTransfers()) m_endFailed = true;
}

bool CDownloadApp::mayQuit(QWidget* owner) {
    const int running = CDownloadDlg::runningCount();
    if (running == 0 || !m_settings.snapshot().m_bConfirmQuitRunning) return true;
    CQuitDlg question(running, owner);
    if (Modal::doModal(question) != Modal::IdOk) return false;
    if (question.dontAskAgain()) {
        AppSettings changed = m_settings.snapshot();
        changed.m_bConfirmQuitRunning = 0;
        m_settings.replace(changed);
        // The quit goes on; only a later start would ask again.
        if (!m_profile.WriteProfileInt(SettingsKeys::kPreferences,
                                       SettingsKeys::kConfirmQuitRunning, 0))
            std::fprintf(stderr, "ferry: %s\n", qPrintable(Strings::szQuitChoiceNotSaved));
    }
    return true;
}

// The password that rests in the keyring comes from a read that answers later, so start-up
// never waits for the keyring; downloads with a login and the Options command wait for that
// answer instead (CQueueView).
void CDownloadApp::LoadSettings() {
    SettingsLoadHooks hooks;
    bool inKeyring = false;
    hooks.unscramblePassword = [&inKeyring](const QString& stored) {
        inKeyring = PasswordAtRest::restsInKeyring(stored);
        return PasswordAtRest::load(stored, nullptr);
    };
    hooks.discoverProxy = [](AppSettings& s) {
        ProxyDiscovery::ProxyDiscovery(s, SystemProxySource::fromProcessEnvironment());
    };
    m_settings.replace(SettingsLoader::load(m_profile, hooks));
    if (inKeyring && m_secrets) readPasswordLater();
    reportProfileProblem();
}

void CDownloadApp::readPasswordLater() {
    m_secrets->readLater([this](SecretStore::Result result, const QString& secret) {
        if (result != SecretStore::Result::Ok) return;
        m_settings.update([&secret](AppSettings& s) { s.m_strPassword = secret; });
    });
}

// Said once per start: on standard error, and in a box where someone can answer it. The box
// waits for the event loop, so start-up finishes first.
void CDownloadApp::reportProfileProblem() {
    const QString warning = m_profile.loadWarning();
    if (warning.isEmpty()) return;
    std::fprintf(stderr, "ferry: %s\n", qPrintable(warning));
    if (!Modal::canAsk()) return;
    QTimer::singleShot(
        0, this, [warning] { Modal::messageBox(warning, Modal::MbOk | Modal::MbIconExclamation); });
}
