#pragma once

#include <QString>

#include "gui/options/COptionsPage.h"

class AppSettingsStore;
class Profile;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The first page of the options sheet: download folder, log file, arrangement of the download
// windows and the end-of-run sound (the Downloads section of the profile).
class CDownloadsPage : public COptionsPage {
    Q_OBJECT
public:
    CDownloadsPage(Profile& profile, AppSettingsStore& settings, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnApply() override;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void buildControls();
    void OnLogToFile();
    void OnPlaySound();
    void OnBrowseDownloadDir();
    void OnBrowseLogFile();
    void OnBrowseSoundFile();
    void takePicked(QString AppSettings::*member, const QString& picked);
    void enableLogControls(bool on);
    void enableSoundControls(bool on);

    QCheckBox* m_logToFile;
    QLineEdit* m_downloadDir;
    QPushButton* m_browseDownloadDir;
    QLineEdit* m_logFile;
    QPushButton* m_browseLogFile;
    QRadioButton* m_layoutButtons[3];
    QLineEdit* m_soundFile;
    QPushButton* m_browseSoundFile;
    QCheckBox* m_playSound;
};
