#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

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
    // Saving: false keeps the sheet open on this page. The base calls OnOK. A page whose
    // saving waits for an answer calls applyLater() and returns; its result is then the one
    // it gives finishApply().
    virtual bool OnApply();
    virtual void OnOK() {}
    // Leaving the page: its data must validate.
    virtual bool OnKillActive();

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;
    // Within OnApply: the saving finishes later, and the sheet waits for it without blocking,
    // taking no input meanwhile.
    void applyLater();
    // The answer the saving waited for has come: the sheet takes input again, `complete` does
    // the rest of the saving (telling the user what failed) and the sheet goes on with the
    // next page when it returns true. It may come before OnApply returns.
    void finishApply(const std::function<bool()>& complete);

private:
    friend class CPropertySheet;
    void open();

    enum class Deferral { None, Waiting, Answered };

    QString m_caption;
    Deferral m_deferral = Deferral::None;
    bool m_deferredResult = false;
    QPointer<CPropertySheet> m_sheet;
    QPointer<QWidget> m_failedControl;
    bool m_opened = false;
    bool m_modified = false;
};
