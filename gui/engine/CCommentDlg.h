#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for the comment of a queue row: one line of text. The caller reads comment() after the
// dialog ended with OK.
class CCommentDlg : public QDialog {
    Q_OBJECT
public:
    // A non-empty suffix (the new address's file name) is shown after the caption.
    explicit CCommentDlg(const QString& captionSuffix = QString(), QWidget* parent = nullptr);
    ~CCommentDlg() override;

    QString comment() const { return m_strComment; }
    QLineEdit* commentField() const { return m_commentEdit; }

    void accept() override;

private:
    QString m_strCaptionSuffix;
    QString m_strComment;
    QLineEdit* m_commentEdit;
};
