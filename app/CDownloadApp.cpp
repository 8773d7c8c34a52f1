/*
 * Starts the program and owns its document and main window. InitInstance brings up networking,
 * then the window, then the settings; if networking fails it returns false before a window exists.
 * instance() gives the object constructed last, or null once that one is destroyed.
 */
#include "app/CDownloadApp.h"

#include "app/CQueueDoc.h"
#include "app/SettingsLoader.h"
#include "engine/CDownloadDlg.h"
#include "frame/CMainFrame.h"
#include "platform/Modal.h"
#include "platform/NetworkLibrary.h"
#include "platform/Profile.h"
#include "res/AppStrings.h"

#include <QCoreApplication>

namespace {

CDownloadApp* g_app = nullptr;

}  // namespace

CDownloadApp::CDownloadApp(Profile& profile, QObject* parent)
    : QObject(parent), m_profile(profile) {
    g_app = this;
    // Runs still under way end before the windows they report to go.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { CDownloadDlg::EndAllRuns(); });
}

CDownloadApp::~CDownloadApp() {
    // Runs end first, then the window goes before the document whose raw pointer it was given.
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
    CreateMainWindow();
    // The profile is read only here, so the minimized flag has to be checked afterwards.
    LoadSettings();
    if (m_settings.snapshot().m_bStartMinimized) m_frame->showMinimized();
    return true;
}

void CDownloadApp::CreateMainWindow() {
    m_doc = std::make_unique<CQueueDoc>();
    m_frame = std::make_unique<CMainFrame>(m_settings, m_doc.get());
    m_frame->show();
}

void CDownloadApp::LoadSettings() { m_settings.replace(SettingsLoader::load(m_profile)); }
