/*
 * Edits the download folder, log file, sound and window layout, with m_values as the copy between
 * the controls and the profile. The switch handlers first read all controls into m_values and then
 * act on it, so text typed in one field survives an action on another. Pickers pass their result
 * through takePicked(), which shows it at once but leaves the saving to OnApply(). OnApply()
 * corrects the values, shows the corrected state and only then writes it.
 */
#include "gui/options/CDownloadsPage.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/SettingsLoader.h"
#include "gui/platform/AccessibleNames.h"
#include "gui/platform/DataExchange.h"
#include "gui/platform/Modal.h"
#include "res/AppStrings.h"
#include "res/OptionsStrings.h"

CDownloadsPage::CDownloadsPage(Profile& profile, AppSettingsStore& settings, QWidget* parent)
    : COptionsPage(Strings::szDownloadsPageCaption, SettingPage::Downloads, profile, settings,
                   parent) {
    buildControls();
}

void CDownloadsPage::buildControls() {
    setObjectName(QStringLiteral("downloadsPage"));
    const auto make = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    m_logToFile = make(new QCheckBox(Strings::szLogToFileLabel, this), "logToFile");
    m_downloadDir = make(new QLineEdit(this), "downloadDir");
    m_browseDownloadDir = make(new QPushButton(Strings::szBrowse, this), "browseDownloadDir");
    m_logFile = make(new QLineEdit(this), "logFile");
    m_browseLogFile = make(new QPushButton(Strings::szBrowse, this), "browseLogFile");
    // The index is the button's place in the list given to the exchange with m_nWindowLayout, so
    // reordering the buttons would change which layout a stored number selects.
    m_layoutButtons[0] = make(new QRadioButton(Strings::szLayoutGrid, this), "layoutGrid");
    m_layoutButtons[1] = make(new QRadioButton(Strings::szLayoutTile, this), "layoutTile");
    m_layoutButtons[2] =
        make(new QRadioButton(Strings::szLayoutMinimized, this), "layoutMinimized");
    m_soundFile = make(new QLineEdit(this), "soundFile");
    m_browseSoundFile = make(new QPushButton(Strings::szBrowse, this), "browseSoundFile");
    m_playSound = make(new QCheckBox(Strings::szPlaySoundLabel, this), "playSound");

    // Wide enough to show a usual path whole.
    for (QLineEdit* path : {m_downloadDir, m_logFile, m_soundFile})
        path->setMinimumWidth(path->fontMetrics().horizontalAdvance(Strings::szPathWidthSample));

    auto* grid = new QGridLayout;
    // A label's mnemonic moves the focus to its field.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(Strings::szDownloadDirLabel, m_downloadDir), 0, 0);
    grid->addWidget(m_downloadDir, 0, 1);
    grid->addWidget(m_browseDownloadDir, 0, 2);
    grid->addWidget(m_logToFile, 1, 0, 1, 3);
    grid->addWidget(label(Strings::szLogFileLabel, m_logFile), 2, 0);
    grid->addWidget(m_logFile, 2, 1);
    grid->addWidget(m_browseLogFile, 2, 2);
    grid->addWidget(m_playSound, 3, 0, 1, 3);
    grid->addWidget(label(Strings::szSoundFileLabel, m_soundFile), 4, 0);
    grid->addWidget(m_soundFile, 4, 1);
    grid->addWidget(m_browseSoundFile, 4, 2);

    auto* layoutGroup = new QGroupBox(Strings::szWindowLayoutGroup, this);
    auto* radios = new QVBoxLayout(layoutGroup);
    // The layout makes the group box their parent, and radio buttons exclude one another only
    // among siblings.
    for (QRadioButton* button : m_layoutButtons) radios->addWidget(button);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addWidget(layoutGroup);
    page->addStretch();
    AccessibleNames::nameBuddies(this);

    // The governed controls start disabled; opening enables them by their switches.
    enableLogControls(false);
    enableSoundControls(false);

    connect(m_logToFile, &QCheckBox::clicked, this, &CDownloadsPage::OnLogToFile);
    connect(m_playSound, &QCheckBox::clicked, this, &CDownloadsPage::OnPlaySound);
    connect(m_browseDownloadDir, &QPushButton::clicked, this, &CDownloadsPage::OnBrowseDownloadDir);
    connect(m_browseLogFile, &QPushButton::clicked, this, &CDownloadsPage::OnBrowseLogFile);
    connect(m_browseSoundFile, &QPushButton::clicked, this, &CDownloadsPage::OnBrowseSoundFile);
    const auto modified = [this] { SetModified(true); };
    for (QLineEdit* edit : {m_downloadDir, m_logFile, m_soundFile})
        connect(edit, &QLineEdit::textEdited, this, modified);
    for (QRadioButton* button : m_layoutButtons)
        connect(button, &QRadioButton::clicked, this, modified);
}

// Used for reading and for showing alike. Because all six settings are listed, one
// UpdateData(false) rewrites all their controls, and unsaved typing is lost unless it was read
// first.
void CDownloadsPage::DoDataExchange(DataExchange& dx) {
    dx.check(m_logToFile, m_values.m_bLogToFile);
    dx.text(m_downloadDir, m_values.m_strDownloadDir);
    dx.text(m_logFile, m_values.m_strLogFile);
    dx.radio({m_layoutButtons[0], m_layoutButtons[1], m_layoutButtons[2]},
             m_values.m_nWindowLayout);
    dx.text(m_soundFile, m_values.m_strSoundFile);
    dx.check(m_playSound, m_values.m_bPlaySound);
}

bool CDownloadsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    loadValues();
    // Needs only m_values, so it can run before the controls are filled.
    enableSoundControls(m_values.m_bPlaySound != 0);
    UpdateData(false);
    // The handler reads the controls back, so it has to wait for UpdateData(false); run earlier,
    // it would replace the loaded paths with empty fields.
    if (m_values.m_bLogToFile) OnLogToFile();
    return true;
}

void CDownloadsPage::enableLogControls(bool on) {
    m_logFile->setEnabled(on);
    m_browseLogFile->setEnabled(on);
}

void CDownloadsPage::enableSoundControls(bool on) {
    m_soundFile->setEnabled(on);
    m_browseSoundFile->setEnabled(on);
}

void CDownloadsPage::OnLogToFile() {
    UpdateData(true);
    SetModified(true);
    // m_bLogToFile holds the new state of the box only after the UpdateData(true) above.
    enableLogControls(m_values.m_bLogToFile != 0);
}

void CDownloadsPage::OnPlaySound() {
    UpdateData(true);
    SetModified(true);
    enableSoundControls(m_values.m_bPlaySound != 0);
}

// A cancelled picker gives an empty path and changes nothing. The other fields are taken in
// first, so showing the result keeps what was typed there.
void CDownloadsPage::takePicked(QString AppSettings::*member, const QString& picked) {
    if (picked.isEmpty()) return;
    UpdateData(true);
    // Set between the two exchanges: before the first, the field's old text would overwrite it,
    // and without the second the next read would bring that old text back.
    m_values.*member = picked;
    UpdateData(false);
}

void CDownloadsPage::OnBrowseDownloadDir() {
    Modal::FileRequest request;
    request.caption = Strings::szDirPickerCaption;
    request.directory = m_downloadDir->text();
    QString folder = Modal::existingDirectory(request, this);
    // A picked /data/in becomes /data/in/, while a folder that already ends in a slash, such as
    // the root, stays as it is. A cancelled picker must stay empty here, or takePicked() would
    // take the added slash for a choice of the root folder.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    takePicked(&AppSettings::m_strDownloadDir, folder);
}

void CDownloadsPage::OnBrowseLogFile() {
    Modal::FileRequest request;
    request.caption = Strings::szLogPickerCaption;
    request.fileMustExist = false;
    takePicked(&AppSettings::m_strLogFile, Modal::openFileName(request, this));
}

void CDownloadsPage::OnBrowseSoundFile() {
    Modal::FileRequest request;
    request.caption = Strings::szSoundPickerCaption;
    request.fileName = Strings::szDefaultSoundFile;
    request.filter = Strings::szSoundFilter;
    request.defaultSuffix = Strings::szSoundDefExt;
    takePicked(&AppSettings::m_strSoundFile, Modal::openFileName(request, this));
}

// Repairs the values instead of refusing them. Without the added slash, a typed /data/in and a
// file a.zip would join to /data/ina.zip.
bool CDownloadsPage::OnApply() {
    UpdateData(true);
    if (m_values.m_bLogToFile && m_values.m_strLogFile.isEmpty()) {
        Modal::messageBox(Strings::szLogFileMissing, Modal::MbOk | Modal::MbIconExclamation, this);
        // The message does not stop the saving: the other settings are still written, with logging
        // off.
        m_values.m_bLogToFile = 0;
    }
    // Local paths are the folder followed directly by the file name. An empty field would
    // put downloads into the root folder, so it stands for the default folder instead.
    if (m_values.m_strDownloadDir.isEmpty())
        m_values.m_strDownloadDir = SettingsLoader::defaultDownloadDir();
    else if (!m_values.m_strDownloadDir.endsWith(u'/'))
        m_values.m_strDownloadDir += u'/';
    // Show what is saved: the normalised folder and the log switch as it now stands.
    UpdateData(false);
    // UpdateData(false) may untick the box without a clicked signal, so OnLogToFile() does not run
    // and the fields are set here.
    enableLogControls(m_values.m_bLogToFile != 0);

    // The base class is told only after the values are stored; after a failed save it is not
    // called.
    if (!saveValues()) return false;
    return CPropertyPage::OnApply();
}
