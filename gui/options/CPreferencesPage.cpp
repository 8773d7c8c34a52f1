#include "gui/options/CPreferencesPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/platform/DataExchange.h"
#include "gui/platform/WindowOrder.h"
#include "queue/TransferModel.h"
#include "res/OptionsStrings.h"

CPreferencesPage::CPreferencesPage(Profile& profile, AppSettingsStore& settings,
                                   QWidget* mainWindow, QWidget* parent)
    : COptionsPage(Strings::szPreferencesPageCaption, SettingPage::Preferences, profile, settings,
                   parent),
      m_mainWindow(mainWindow) {
    buildControls();
}

QCheckBox* CPreferencesPage::box(const QString& text, const char* name) {
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QLatin1String(name));
    // clicked, unlike toggled, is not emitted by setChecked, so it is the user's action that marks
    // the page modified.
    connect(check, &QCheckBox::clicked, this, [this] { SetModified(true); });
    return check;
}

void CPreferencesPage::buildControls() {
    setObjectName(QStringLiteral("preferencesPage"));
    m_stayOnTop = box(Strings::szStayOnTopLabel, "stayOnTop");
    m_minimizeToTray = box(Strings::szMinimizeToTrayLabel, "minimizeToTray");
    m_startMinimized = box(Strings::szStartMinimizedLabel, "startMinimized");
    m_intakeSounds = box(Strings::szIntakeSoundsLabel, "intakeSounds");
    m_notifications = box(Strings::szNotificationsLabel, "notifications");
    m_useServerFileName = box(Strings::szUseServerFileNameLabel, "useServerFileName");
    m_askCommentOnDrop = box(Strings::szAskCommentOnDropLabel, "askCommentOnDrop");
    m_askCommentOnPaste = box(Strings::szAskCommentOnPasteLabel, "askCommentOnPaste");
    m_confirmClearAll = box(Strings::szConfirmClearAllLabel, "confirmClearAll");
    m_confirmDownloadAll = box(Strings::szConfirmDownloadAllLabel, "confirmDownloadAll");
    m_confirmScheduleAll = box(Strings::szConfirmScheduleAllLabel, "confirmScheduleAll");
    m_confirmQuitRunning = box(Strings::szConfirmQuitRunningLabel, "confirmQuitRunning");
    m_showErrorBoxes = box(Strings::szShowErrorBoxesLabel, "showErrorBoxes");
    m_showDownloadWindows = box(Strings::szShowDownloadWindowsLabel, "showDownloadWindows");
    m_rateInBits = box(Strings::szRateInBitsLabel, "rateInBits");
    m_resumeAtStart = box(Strings::szResumeAtStartLabel, "resumeAtStart");

    auto* existing = new QGroupBox(Strings::szExistingFileGroup, this);
    auto* existingLayout = new QVBoxLayout(existing);
    const QString texts[3] = {Strings::szExistingOverwrite, Strings::szExistingRename,
                              Strings::szExistingResume};
    const char* names[3] = {"existingOverwrite", "existingRename", "existingResume"};
    for (int i = 0; i < 3; ++i) {
        m_existingButtons[i] = new QRadioButton(texts[i], existing);
        m_existingButtons[i]->setObjectName(QLatin1String(names[i]));
        existingLayout->addWidget(m_existingButtons[i]);
        connect(m_existingButtons[i], &QRadioButton::clicked, this, [this] { SetModified(true); });
    }

    auto* confirm = new QGroupBox(Strings::szConfirmGroup, this);
    auto* confirmLayout = new QVBoxLayout(confirm);
    for (QCheckBox* check : {m_confirmClearAll, m_confirmDownloadAll, m_confirmScheduleAll})
        confirmLayout->addWidget(check);

    auto* page = new QVBoxLayout(this);
    for (QCheckBox* check : {m_stayOnTop, m_minimizeToTray, m_startMinimized, m_showDownloadWindows,
                             m_showErrorBoxes, m_rateInBits})
        page->addWidget(check);
    page->addWidget(existing);
    page->addWidget(m_useServerFileName);
    for (QCheckBox* check :
         {m_intakeSounds, m_askCommentOnPaste, m_askCommentOnDrop, m_notifications})
        page->addWidget(check);
    page->addWidget(confirm);
    page->addWidget(m_confirmQuitRunning);
    page->addWidget(m_resumeAtStart);
    page->addStretch();
}

void CPreferencesPage::DoDataExchange(DataExchange& dx) {
    dx.check(m_stayOnTop, m_values.m_bStayOnTop);
    dx.check(m_minimizeToTray, m_values.m_bMinimizeToTray);
    dx.radio({m_existingButtons[0], m_existingButtons[1], m_existingButtons[2]},
             m_values.m_nExistingFile);
    dx.check(m_startMinimized, m_values.m_bStartMinimized);
    dx.check(m_intakeSounds, m_values.m_bIntakeSounds);
    dx.check(m_notifications, m_values.m_bNotifications);
    dx.check(m_useServerFileName, m_values.m_bUseServerFileName);
    dx.check(m_askCommentOnDrop, m_values.m_bAskCommentOnDrop);
    dx.check(m_askCommentOnPaste, m_values.m_bAskCommentOnPaste);
    dx.check(m_confirmClearAll, m_values.m_bConfirmClearAll);
    dx.check(m_confirmDownloadAll, m_values.m_bConfirmDownloadAll);
    dx.check(m_confirmScheduleAll, m_values.m_bConfirmScheduleAll);
    dx.check(m_confirmQuitRunning, m_values.m_bConfirmQuitRunning);
    dx.check(m_showErrorBoxes, m_values.m_bShowErrorBoxes);
    dx.check(m_showDownloadWindows, m_values.m_bShowDownloadWindows);
    dx.check(m_rateInBits, m_values.m_bRateInBits);
    dx.check(m_resumeAtStart, m_values.m_bResumeAtStart);
}

bool CPreferencesPage::OnInitDialog() {
    // The base already pushes m_values into the controls, but at this point the store's values are
    // not in it yet. Hence the second UpdateData after loadValues.
    CPropertyPage::OnInitDialog();
    loadValues();
    UpdateData(false);
    return true;
}

bool CPreferencesPage::OnApply() {
    UpdateData(true);
    if (!saveValues()) return false;
    setTopMost(m_mainWindow, m_values.m_bStayOnTop != 0);
    if (TransferModel* transfers = TransferModel::current())
        transfers->setRateInBits(m_values.m_bRateInBits != 0);
    return CPropertyPage::OnApply();
}
