/*
 * Builds a small yes/no question with a check box, where the dialog's result carries the answer
 * and the box is read separately.
 */
#include "gui/frame/CQuitDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/AppStrings.h"
#include "res/FrameStrings.h"

// A count of 1 takes the fixed sentence. Any other count, 0 included, goes into the format, so 3
// running downloads put "3" in the text.
CQuitDlg::CQuitDlg(int running, QWidget* parent)
    : QDialog(parent),
      m_question(new QLabel(running == 1 ? Strings::szQuitWhileOneRunning
                                         : Strings::szQuitWhileRunningFormat.arg(running),
                            this)),
      m_dontAsk(new QCheckBox(Strings::szDontAskAgain, this)) {
    setObjectName(QStringLiteral("quitDialog"));
    setWindowTitle(Strings::szAppTitle);
    m_question->setObjectName(QStringLiteral("question"));
    m_question->setWordWrap(true);
    m_dontAsk->setObjectName(QStringLiteral("dontAskAgain"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    // No is the default: Enter never stops downloads by accident.
    buttons->button(QDialogButtonBox::No)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addWidget(m_dontAsk);
    layout->addWidget(buttons);
}

CQuitDlg::~CQuitDlg() = default;

// Reads the box whichever button closed the dialog, so a tick followed by No also returns true.
// Call it while the dialog still exists.
bool CQuitDlg::dontAskAgain() const { return m_dontAsk->isChecked(); }
