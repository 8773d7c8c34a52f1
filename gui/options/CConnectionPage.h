#pragma once

#include <QString>

#include "app/PasswordAtRest.h"
#include "gui/options/COptionsPage.h"

class AppSettingsStore;
class Profile;
class QCheckBox;
class QLineEdit;
class SecretStore;

// The second page of the options sheet: proxies, time-outs, the login, the number of download
// windows and the retries (the Connection section of the profile). The password rests in the
// desktop keyring where there is one, otherwise scrambled in the profile.
class CConnectionPage : public COptionsPage {
    Q_OBJECT
public:
    CConnectionPage(Profile& profile, AppSettingsStore& settings, SecretStore* secrets,
                    QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnApply() override;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void buildControls();
    // The rest of the saving once the password has found its place; false keeps the sheet open.
    // `keyringKnown`: what the keyring held before is the password the page opened with.
    bool applySaved(const PasswordAtRest::Saved& saved, bool keyringKnown);
    void OnUseProxy();
    void OnUseLogin();
    void enableProxyControls(bool on);
    void enableLoginControls(bool on);
    SecretStore* m_secrets;
    // The password as last loaded or saved, which the keyring holds when it is in use.
    QString m_passwordBefore;
    QCheckBox* m_useProxy;
    QLineEdit* m_connectTimeout;
    QLineEdit* m_receiveTimeout;
    QLineEdit* m_ftpProxyPort;
    QLineEdit* m_httpProxyPort;
    QLineEdit* m_httpProxy;
    QLineEdit* m_ftpProxy;
    QCheckBox* m_useLogin;
    QLineEdit* m_password;
    QLineEdit* m_userName;
    QLineEdit* m_maxWindows;
    QLineEdit* m_retries;
    QLineEdit* m_connections;
    QLineEdit* m_pauseAfterUrl;
    QLineEdit* m_speedLimit;
    QLineEdit* m_maxRunning;
};
