/*
 * Prompts for one line of text and checks it before letting OK close the window. accept() replaces
 * the dialog's own slot and copies the text into m_strComment only once it has passed, so after
 * Cancel or a refusal comment() keeps its earlier value, which is empty at first.
 */
#include "gui/engine/CCommentDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "gui/platform/AccessibleNames.h"
#include "gui/platform/Modal.h"
#include "gui/queue/TypeIcons.h"
#include "queue/IntakeCheck.h"
#include "res/IntakeStrings.h"

namespace {

// The comment dialog shares its icon with the last type image of the queue.
constexpr int kCommentIconClass = 7;

}  // namespace

CCommentDlg::CCommentDlg(const QString& captionSuffix, QWidget* parent)
    : QDialog(parent), m_strCaptionSuffix(captionSuffix), m_commentEdit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("commentDialog"));
    m_commentEdit->setObjectName(QStringLiteral("comment"));
    m_commentEdit->setMinimumWidth(320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCommentDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCommentDlg::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(Strings::szCommentLabel, m_commentEdit);
    layout->addRow(buttons);
    // Has to follow addRow(), which creates the label and makes it the buddy of the field.
    AccessibleNames::nameBuddies(this);

    setWindowIcon(TypeIcons::icon(kCommentIconClass));
    QString caption = Strings::szCommentCaption;
    if (!m_strCaptionSuffix.isEmpty())
        caption += Strings::szCommentCaptionSeparator + m_strCaptionSuffix;
    setWindowTitle(caption);
}

CCommentDlg::~CCommentDlg() = default;

// A comment longer than the queue takes is refused here, so the dialog stays open with it.
void CCommentDlg::accept() {
    QString noAddress;
    // Only the comment is judged here, so the address stays empty. An empty reason means there is
    // no objection.
    const QString reason = IntakeCheck::refusal(noAddress, m_commentEdit->text());
    if (!reason.isEmpty()) {
        Modal::messageBox(reason, Modal::MbOk | Modal::MbIconExclamation, this);
        m_commentEdit->setFocus();
        return;
    }
    // Stored before the base class ends the dialog, so a caller woken by that already finds the
    // text.
    m_strComment = m_commentEdit->text();
    QDialog::accept();
}
