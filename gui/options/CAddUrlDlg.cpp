/*
 * Builds one URL from a prefix box and an address field. The constructor selects the prefix and
 * offers the clipboard's address; accept then trims both fields into m_strPrefix and m_strAddress,
 * joins them through url and closes the dialog only when IntakeCheck gives no reason to refuse.
 * Until then url has no typed address to return, so callers read it after OK.
 */
#include "gui/options/CAddUrlDlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include "gui/platform/AccessibleNames.h"
#include "gui/platform/Modal.h"
#include "gui/queue/TypeIcons.h"
#include "queue/IntakeCheck.h"
#include "queue/PastedText.h"
#include "res/IntakeStrings.h"

namespace {

// The schemes a download can fetch.
const QStringList kPrefixes = {QStringLiteral("http://"), QStringLiteral("https://"),
                               QStringLiteral("ftp://")};

}  // namespace

CAddUrlDlg::CAddUrlDlg(QWidget* parent)
    : QDialog(parent),
      m_strPrefix(Strings::szDefaultPrefix),
      m_prefixCombo(new QComboBox(this)),
      m_addressEdit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("addUrlDialog"));
    setWindowTitle(Strings::szAddUrlCaption);
    setWindowIcon(TypeIcons::icon(0));

    m_prefixCombo->setObjectName(QStringLiteral("prefix"));
    m_prefixCombo->setEditable(true);
    m_prefixCombo->setInsertPolicy(QComboBox::NoInsert);
    m_prefixCombo->addItems(kPrefixes);
    m_addressEdit->setObjectName(QStringLiteral("address"));
    m_addressEdit->setMinimumWidth(320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddUrlDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddUrlDlg::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(Strings::szAddUrlPrefixLabel, m_prefixCombo);
    layout->addRow(Strings::szAddUrlAddressLabel, m_addressEdit);
    layout->addRow(buttons);
    AccessibleNames::nameBuddies(this);
    selectPrefix();
    const QString offered = clipboardAddress();
    if (!offered.isEmpty()) {
        m_addressEdit->setText(offered);
        // Selected, so the first key typed replaces the offer.
        m_addressEdit->selectAll();
    }
    m_addressEdit->setFocus();
}

QString CAddUrlDlg::clipboardAddress() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return QString();
    const QStringList pieces = PastedText::cut(clipboard->text());
    // Several addresses, or none, offer nothing, as the field holds one.
    if (pieces.size() != 1) return QString();
    QString address = pieces.first();
    if (!IntakeCheck::handOverRefusal(address, QString()).isEmpty()) return QString();
    return address;
}

bool CAddUrlDlg::hasScheme(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(address).hasMatch();
}

QString CAddUrlDlg::url() const {
    return hasScheme(m_strAddress) ? m_strAddress : m_strPrefix + m_strAddress;
}

CAddUrlDlg::~CAddUrlDlg() = default;

// The first prefix that begins with the current one, ignoring case; otherwise the text itself.
void CAddUrlDlg::selectPrefix() {
    for (int i = 0; i < m_prefixCombo->count(); ++i) {
        if (m_prefixCombo->itemText(i).startsWith(m_strPrefix, Qt::CaseInsensitive)) {
            m_prefixCombo->setCurrentIndex(i);
            return;
        }
    }
    m_prefixCombo->setEditText(m_strPrefix);
}

void CAddUrlDlg::accept() {
    // Stored before the check, so prefix() and address() hold the refused text too while the
    // dialog stays open.
    m_strPrefix = m_prefixCombo->currentText().trimmed();
    m_strAddress = m_addressEdit->text().trimmed();
    QString url = this->url();
    // The empty address is tested first; joined, it would be the bare prefix. An empty reason
    // means the address is accepted.
    const QString reason =
        m_strAddress.isEmpty() ? Strings::szAddressMissing : IntakeCheck::refusal(url, QString());
    if (!reason.isEmpty()) {
        Modal::messageBox(reason, Modal::MbOk | Modal::MbIconExclamation, this);
        m_addressEdit->setFocus();
        return;
    }
    QDialog::accept();
}
