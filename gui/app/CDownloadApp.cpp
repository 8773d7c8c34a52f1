#include "gui/app/CDownloadApp.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "gui/app/AutomationServer.h"
#include "gui/app/CQueueDoc.h"
#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/ProxyDiscovery.h"
#include "app/SettingsLoader.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/platform/Modal.h"
#include "platform/NetworkLibrary.h"
#include "platform/Profile.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"

#include <cstdio>

#include <QCoreApplication>

namespace {

CDownloadApp* g_app = nullptr;

}  // namespace

CDownloadApp::CDownloadApp(Profile& profile, QObject* parent)
    : QObject(parent), m_profile(profile), m_secrets(std::make_unique<KeyringSecretStore>()) {
    g_app = this;
    // Only the main window's close and Quit end the program (CMainFrame::closeEvent), never
    // the closing of a dialog opened while the main window is hidden in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Runs still under way end before the windows they report to go.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { CDownloadDlg::EndAllRuns(); });
}

CDownloadApp::~CDownloadApp() {
    CDownloadDlg::EndAllRuns();
    m_frame.reset();
    m_doc.reset();
    if (g_app == this) g_app = nullptr;
}

CDownloadApp* CDownloadApp::instance() { return g_app; }

CQueueView* CDownloadApp::queueView() const { return m_frame ? m_frame->queueView() : nullptr; }

bool CDownloadApp::InitInstance(const CommandLineInfo& commandLine) {
    if (!NetworkLibrary::initialize()) {
        Modal::messageBox(Strings::szNetworkInitFailed, Modal::MbOk | Modal::MbIconHand);
        return false;
    }
    // Every setting is in place before any window, timer or client can act on one, and the
    // wait for the keyring runs while no window exists.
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
    if (!QueueFile(*view).restore(path)) {
        std::fprintf(stderr, "ferry: %s\n", qPrintable(Strings::szCannotOpenPrefix + path));
        return false;
    }
    // The restored rows are the selected ones: they go into download windows at once.
    view->OnDownload();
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
    if (QGuiApplication::platformName() == QLatin1StringView("offscreen")) return false;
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
}

void CDownloadApp::LoadSettings() {
    SettingsLoadHooks hooks;
    hooks.unscramblePassword = [this](const QString& stored) {
        return PasswordAtRest::load(stored, m_secrets.get());
    };
    hooks.discoverProxy = [](AppSettings& s) {
        ProxyDiscovery::ProxyDiscovery(s, SystemProxySource::fromProcessEnvironment());
    };
    m_settings.replace(SettingsLoader::load(m_profile, hooks));
    reportProfileProblem();
}

// Said once per start: on standard error, and in a box where someone can answer it. The box
// waits for the event loop, so start-up finishes first.
void CDownloadApp::reportProfileProblem() {
    const QString warning = m_profile.loadWarning();
    if (warning.isEmpty()) return;
    std::fprintf(stderr, "ferry: %s\n", qPrintable(warning));
    if (!Modal::canAsk()) return;
    QTimer::singleShot(0, this, [warning] {
        Modal::messageBox(warning, Modal::MbOk | Modal::MbIconExclamation);
    });
}
