#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// Asks for one address to add to the queue: a scheme prefix, chosen or typed, and the rest of
// the address; an address typed with a scheme of its own is taken as typed. The clipboard's
// address, when it holds one, is offered. OK with an empty address is refused and the dialog
// stays open.
class CAddUrlDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddUrlDlg(QWidget* parent = nullptr);
    ~CAddUrlDlg() override;

    QString prefix() const { return m_strPrefix; }
    QString address() const { return m_strAddress; }
    // The address as typed when it has a scheme of its own, otherwise the prefix before it.
    QString url() const;
    // True when `address` starts with a scheme and "://".
    static bool hasScheme(const QString& address);
    QComboBox* prefixBox() const { return m_prefixCombo; }
    QLineEdit* addressField() const { return m_addressEdit; }

    void accept() override;

private:
    void selectPrefix();
    // The clipboard's text when it is one address that Ferry can download, else empty.
    static QString clipboardAddress();

    QString m_strPrefix;
    QString m_strAddress;
    QComboBox* m_prefixCombo;
    QLineEdit* m_addressEdit;
};
