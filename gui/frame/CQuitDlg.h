#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// The question before Ferry quits while downloads run: Yes stops them and quits, No keeps
// Ferry running. "Do not ask again" switches the question off for later quits.
class CQuitDlg : public QDialog {
    Q_OBJECT
public:
    CQuitDlg(int running, QWidget* parent = nullptr);
    ~CQuitDlg() override;

    bool dontAskAgain() const;
    QCheckBox* dontAskBox() const { return m_dontAsk; }
    QLabel* questionLabel() const { return m_question; }

private:
    QLabel* m_question;
    QCheckBox* m_dontAsk;
};
