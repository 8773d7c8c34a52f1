/*
 * Edits proxy, login, timeout and transfer limits on one options page. OnInitDialog loads
 * m_values, and UpdateData, through DoDataExchange, moves them to the fields and back. Applying
 * takes two steps: OnApply reads the fields and hands the password to PasswordAtRest, then its
 * callback runs applySaved, which writes the profile with the text returned for the password.
 * m_passwordBefore holds the last password that went with the profile, so that a failed write can
 * put it back in the keyring.
 */
#include "gui/options/CConnectionPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "engine/SplitTransfer.h"

#include "app/PasswordAtRest.h"
#include "app/SecretStore.h"
#include "gui/platform/AccessibleNames.h"
#include "gui/platform/DataExchange.h"
#include "gui/platform/Modal.h"
#include "res/OptionsStrings.h"

namespace {

// For a password already refused: a result of check other than TooLong is reported as a character
// that does not fit. The place counts from 0 in the code and from 1 in the message, so bad = 3
// reads as 4.
QString refusalText(const QString& password) {
    int bad = 0;
    if (PasswordScrambler::check(password, &bad) == PasswordScrambler::Fit::TooLong)
        return Strings::szPasswordTooLong;
    // The message names the place, never the character: the password stays off the screen.
    return Strings::szPasswordCharacter.arg(bad + 1);
}

}  // namespace

CConnectionPage::CConnectionPage(Profile& profile, AppSettingsStore& settings, SecretStore* secrets,
                                 QWidget* parent)
    : COptionsPage(Strings::szConnectionPageCaption, SettingPage::Connection, profile, settings,
                   parent),
      m_secrets(secrets) {
    buildControls();
}

void CConnectionPage::buildControls() {
    setObjectName(QStringLiteral("connectionPage"));
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    m_useProxy = new QCheckBox(Strings::szUseProxyLabel, this);
    m_useProxy->setObjectName(QStringLiteral("useProxy"));
    m_connectTimeout = edit("connectTimeout");
    m_receiveTimeout = edit("receiveTimeout");
    m_ftpProxyPort = edit("ftpProxyPort");
    m_httpProxyPort = edit("httpProxyPort");
    m_httpProxy = edit("httpProxy");
    m_ftpProxy = edit("ftpProxy");
    for (QLineEdit* host : {m_httpProxy, m_ftpProxy})
        host->setPlaceholderText(Strings::szProxyHostHint);
    m_useLogin = new QCheckBox(Strings::szUseLoginLabel, this);
    m_useLogin->setObjectName(QStringLiteral("useLogin"));
    m_password = edit("password");
    m_password->setEchoMode(QLineEdit::Password);
    m_userName = edit("userName");
    m_maxWindows = edit("maxWindows");
    m_retries = edit("retries");
    m_pauseAfterUrl = edit("pauseAfterUrl");
    m_speedLimit = edit("speedLimit");
    m_maxRunning = edit("maxRunning");
    m_connections = edit("connections");

    // A label's mnemonic moves the focus to its field.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* proxies = new QGridLayout;
    proxies->addWidget(m_useProxy, 0, 0, 1, 4);
    proxies->addWidget(label(Strings::szHttpProxyLabel, m_httpProxy), 1, 0);
    proxies->addWidget(m_httpProxy, 1, 1);
    proxies->addWidget(label(Strings::szPortLabel, m_httpProxyPort), 1, 2);
    proxies->addWidget(m_httpProxyPort, 1, 3);
    proxies->addWidget(label(Strings::szFtpProxyLabel, m_ftpProxy), 2, 0);
    proxies->addWidget(m_ftpProxy, 2, 1);
    proxies->addWidget(label(Strings::szPortLabel, m_ftpProxyPort), 2, 2);
    proxies->addWidget(m_ftpProxyPort, 2, 3);

    auto* login = new QFormLayout;
    login->addRow(m_useLogin);
    login->addRow(Strings::szUserNameLabel, m_userName);
    login->addRow(Strings::szPasswordLabel, m_password);

    auto* numbers = new QFormLayout;
    numbers->addRow(Strings::szConnectTimeoutLabel, m_connectTimeout);
    numbers->addRow(Strings::szReceiveTimeoutLabel, m_receiveTimeout);
    numbers->addRow(Strings::szMaxWindowsLabel, m_maxWindows);
    numbers->addRow(Strings::szRetriesLabel, m_retries);
    numbers->addRow(Strings::szPauseAfterUrlLabel, m_pauseAfterUrl);
    numbers->addRow(Strings::szSpeedLimitLabel, m_speedLimit);
    numbers->addRow(Strings::szMaxRunningLabel, m_maxRunning);
    numbers->addRow(Strings::szConnectionsLabel, m_connections);
    auto* hint = new QLabel(Strings::szConnectionsHint, this);
    hint->setWordWrap(true);
    numbers->addRow(QString(), hint);

    auto* page = new QVBoxLayout(this);
    page->addLayout(proxies);
    page->addLayout(login);
    page->addLayout(numbers);
    page->addStretch();
    // After the rows, because QFormLayout makes their labels, with the field as buddy, only as
    // addRow runs.
    AccessibleNames::nameBuddies(this);

    // The governed fields start disabled; opening enables them by their switches.
    enableProxyControls(false);
    enableLoginControls(false);

    // clicked and textEdited fire for the user's actions alone, not for setChecked or setText, so
    // filling the fields from the profile does not by itself mark the page modified.
    connect(m_useProxy, &QCheckBox::clicked, this, &CConnectionPage::OnUseProxy);
    connect(m_useLogin, &QCheckBox::clicked, this, &CConnectionPage::OnUseLogin);
    for (QLineEdit* e : {m_connectTimeout, m_receiveTimeout, m_ftpProxyPort, m_httpProxyPort,
                         m_httpProxy, m_ftpProxy, m_password, m_userName, m_maxWindows, m_retries,
                         m_pauseAfterUrl, m_speedLimit, m_maxRunning, m_connections})
        connect(e, &QLineEdit::textEdited, this, [this] { SetModified(true); });
}

// Serves both directions: UpdateData(false) fills the fields from m_values and UpdateData(true)
// reads them back, so a new field needs one line here. The connection count is the one number
// given a range here, 1 to kMostConnections.
void CConnectionPage::DoDataExchange(DataExchange& dx) {
    dx.check(m_useProxy, m_values.m_nUseProxy);
    dx.integer(m_connectTimeout, m_values.m_nConnectTimeout);
    dx.integer(m_receiveTimeout, m_values.m_nReceiveTimeout);
    dx.integer(m_ftpProxyPort, m_values.m_nFtpProxyPort);
    dx.integer(m_httpProxyPort, m_values.m_nHttpProxyPort);
    dx.text(m_httpProxy, m_values.m_strHttpProxy);
    dx.text(m_ftpProxy, m_values.m_strFtpProxy);
    dx.check(m_useLogin, m_values.m_bUseLogin);
    dx.text(m_password, m_values.m_strPassword);
    dx.text(m_userName, m_values.m_strUserName);
    dx.integer(m_maxWindows, m_values.m_nMaxWindows);
    dx.integer(m_retries, m_values.m_nRetries);
    dx.integer(m_pauseAfterUrl, m_values.m_nPauseAfterUrl);
    dx.integer(m_speedLimit, m_values.m_nSpeedLimit);
    dx.integer(m_maxRunning, m_values.m_nMaxRunning);
    dx.integerInRange(m_connections, m_values.m_nConnections, 1, SplitTransfer::kMostConnections,
                      Strings::szConnectionsRange);
}

bool CConnectionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    loadValues();
    m_passwordBefore = m_values.m_strPassword;
    // Must come before OnUseProxy and OnUseLogin: they read the fields back into m_values, and
    // fields still empty would replace what was loaded.
    UpdateData(false);
    if (m_values.m_nUseProxy) OnUseProxy();
    if (m_values.m_bUseLogin) OnUseLogin();
    return true;
}

void CConnectionPage::enableProxyControls(bool on) {
    for (QLineEdit* e : {m_httpProxy, m_httpProxyPort, m_ftpProxy, m_ftpProxyPort})
        e->setEnabled(on);
}

void CConnectionPage::enableLoginControls(bool on) {
    m_userName->setEnabled(on);
    m_password->setEnabled(on);
}

// A refused integer field keeps its message and focus; the switch's fields follow the box.
void CConnectionPage::OnUseProxy() {
    UpdateData(true);
    enableProxyControls(m_useProxy->isChecked());
    SetModified(true);
}

void CConnectionPage::OnUseLogin() {
    UpdateData(true);
    enableLoginControls(m_useLogin->isChecked());
    SetModified(true);
}

// The password goes to the keyring or is scrambled before anything is written, so a password
// that fits neither leaves the profile as it was. The keyring answers later; the sheet waits
// for it without blocking.
bool CConnectionPage::OnApply() {
    if (!UpdateData(true)) return false;
    // Comes before save, so the page is already waiting if the callback should run at once.
    applyLater();
    // The page may be closed and deleted before the keyring answers; the pointer is then null and
    // the callback does nothing.
    const QPointer<CConnectionPage> page(this);
    // Asked before the save, so it describes the store while m_passwordBefore still belonged to
    // it. True also means that m_secrets is not null, which applySaved relies on.
    const bool keyringKnown = m_secrets && !m_secrets->entryUnknown();
    PasswordAtRest::save(
        m_values.m_strPassword, m_secrets,
        [page, keyringKnown](const PasswordAtRest::Saved& saved) {
            // The inner function borrows saved, so finishApply has to run it before this callback
            // returns.
            if (page) page->finishApply([&] { return page->applySaved(saved, keyringKnown); });
        });
    // True says only that the fields were accepted and the save begun; the outcome comes through
    // finishApply.
    return true;
}

bool CConnectionPage::applySaved(const PasswordAtRest::Saved& saved, bool keyringKnown) {
    if (!saved.ok) {
        Modal::messageBox(refusalText(m_values.m_strPassword),
                          Modal::MbOk | Modal::MbIconExclamation, this);
        // With the login switched off the password is still saved and can still be refused, but a
        // disabled field cannot take the focus.
        if (m_password->isEnabled()) {
            m_password->setFocus(Qt::OtherFocusReason);
            m_password->selectAll();
        }
        return false;
    }
    if (!saveValues(saved.profileText)) {
        // The profile still points where it did: the keyring gets back the password that went
        // with it (written over or removed), so the next start does not load the one the user
        // was told was not saved, nor find none.
        if ((saved.inKeyring || saved.keyringCleared) && keyringKnown)
            m_secrets->write(m_passwordBefore, [](SecretStore::Result) {});
        return false;
    }
    // Moves on only once the profile is written. If B replaces A here and a later C fails to save,
    // the keyring gets B back, not A.
    m_passwordBefore = m_values.m_strPassword;
    return CPropertyPage::OnApply();
}
