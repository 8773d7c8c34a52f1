#pragma once

#include <QObject>
#include <memory>

#include "app/AppSettingsStore.h"
#include "app/CommandLine.h"

class AutomationServer;
class QuitSignals;
class QueueStateStore;
class QWidget;
class CMainFrame;
class CQueueDoc;
class CQueueView;
class Profile;
class SecretStore;

// The application object: brings the program up and owns the settings, the document and the
// main window. One exists per process.
class CDownloadApp : public QObject {
    Q_OBJECT
public:
    explicit CDownloadApp(Profile& profile, QObject* parent = nullptr);
    ~CDownloadApp() override;

    static CDownloadApp* instance();

    // False ends the program before its event loop runs.
    bool InitInstance(const CommandLineInfo& commandLine);

    AppSettingsStore& settings() { return m_settings; }
    Profile& profile() { return m_profile; }
    // The desktop keyring holding the connection password, where the session has one.
    SecretStore* secrets() const { return m_secrets.get(); }
    CQueueDoc* document() const { return m_doc.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    CQueueView* queueView() const;

    // Reads every setting from the profile into the store; a password that rests in the
    // keyring follows when the keyring answers (secrets()->whenRead).
    void LoadSettings();
    // Creates the document, the main window and the queue view, and shows the window
    // (minimised with the start-minimised setting); the saved queue comes back into the view.
    void CreateMainWindow();

    // Asked before the main window's close ends the program: while downloads run, and unless
    // the user switched the question off, asks whether to stop them. False keeps Ferry running.
    bool mayQuit(QWidget* owner);
    // The end of the program, however it comes (Quit, the main window's close, a signal):
    // the bus's queue calls waiting for this thread are carried out, every run ends, the URLs it
    // had not finished go back into the queue, and the queue is saved. Runs once.
    void ShutDown();
    // ShutDown, then the program's exit code: `exitCode`, or 1 when the queue or the
    // transfers' history could not be saved at the end (the reason is on standard error).
    int end(int exitCode);
    // True once a quit signal came; the program ends as soon as its loops have returned.
    bool quitAsked() const { return m_quitAsked; }
    QueueStateStore* queueState() const { return m_queueState.get(); }

private:
    // Asks the keyring for the password; its answer goes into the settings.
    void readPasswordLater();
    // Appends the rows of the queue file named at start-up, selected, and starts them.
    // False when the file cannot be opened.
    bool RestoreQueueFile(const QString& path);
    bool StartServerOnly();
    // Takes the state folder's lock for this process; false when another Ferry keeps the state
    // or there is no state folder (the user is told).
    bool takeState();
    // Tells the user when the profile could not be read or others can read it.
    void reportProfileProblem();

    Profile& m_profile;
    AppSettingsStore m_settings;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<CQueueDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QueueStateStore> m_queueState;
    AutomationServer* m_automation = nullptr;
    QuitSignals* m_quitSignals = nullptr;
    bool m_shutDown = false;
    bool m_quitAsked = false;
    bool m_endFailed = false;
    bool m_ownsState = false;
};
