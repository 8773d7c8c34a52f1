#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// Asks for one address to add to the queue: a scheme prefix, chosen or typed, and the rest of
// the address. OK with an empty address is refused and the dialog stays open.
class CAddUrlDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddUrlDlg(QWidget* parent = nullptr);
    ~CAddUrlDlg() override;

    QString prefix() const { return m_strPrefix; }
    QString address() const { return m_strAddress; }
    QComboBox* prefixBox() const { return m_prefixCombo; }
    QLineEdit* addressField() const { return m_addressEdit; }

    void accept() override;

private:
    void selectPrefix();

    QString m_strPrefix;
    QString m_strAddress;
    QComboBox* m_prefixCombo;
    QLineEdit* m_addressEdit;
};
