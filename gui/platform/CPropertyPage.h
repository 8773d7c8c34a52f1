#pragma once

#include <QPointer>
#include <QWidget>

class CPropertySheet;
class DataExchange;

// One page of a CPropertySheet. It is opened (OnInitDialog) the first time its tab shows,
// validated when it is left or the sheet's OK is pressed, and applied (OnApply) by OK and
// Apply once it has been opened.
class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CPropertyPage(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    bool isOpened() const { return m_opened; }
    bool isModified() const { return m_modified; }

    // Marks the page changed; a modified page enables the sheet's Apply button.
    void SetModified(bool modified = true);
    // Exchanges the members with the controls; false when a field was refused.
    bool UpdateData(bool saveAndValidate = true);

    // Opening: the base pushes the members into the controls once.
    virtual bool OnInitDialog();
    // Saving: false keeps the sheet open on this page. The base calls OnOK.
    virtual bool OnApply();
    virtual void OnOK() {}
    // Leaving the page: its data must validate.
    virtual bool OnKillActive();

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;

private:
    friend class CPropertySheet;
    void open();

    QString m_caption;
    QPointer<CPropertySheet> m_sheet;
    QPointer<QWidget> m_failedControl;
    bool m_opened = false;
    bool m_modified = false;
};
