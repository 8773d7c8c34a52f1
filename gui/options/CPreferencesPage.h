#pragma once

#include "gui/options/COptionsPage.h"

class AppSettingsStore;
class Profile;
class QCheckBox;
class QRadioButton;

// The third page of the options sheet: the main window's behaviour, the existing-file policy,
// the intake sounds and comment prompts, the desktop notifications and the whole-queue
// confirmations (the Preferences section of the profile). The spare entry of the section has
// no control: it is kept and written back as it was read. Applying it puts the main window on top
// or takes it off at once.
class CPreferencesPage : public COptionsPage {
    Q_OBJECT
public:
    CPreferencesPage(Profile& profile, AppSettingsStore& settings, QWidget* mainWindow,
                     QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnApply() override;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void buildControls();
    QCheckBox* box(const QString& text, const char* name);

    QWidget* m_mainWindow;
    QCheckBox* m_stayOnTop;
    QCheckBox* m_minimizeToTray;
    QRadioButton* m_existingButtons[3];
    QCheckBox* m_startMinimized;
    QCheckBox* m_intakeSounds;
    QCheckBox* m_notifications;
    QCheckBox* m_useServerFileName;
    QCheckBox* m_askCommentOnDrop;
    QCheckBox* m_askCommentOnPaste;
    QCheckBox* m_confirmClearAll;
    QCheckBox* m_confirmDownloadAll;
    QCheckBox* m_confirmScheduleAll;
    QCheckBox* m_confirmQuitRunning;
    QCheckBox* m_showErrorBoxes;
    QCheckBox* m_showDownloadWindows;
    QCheckBox* m_rateInBits;
    QCheckBox* m_resumeAtStart;
};
