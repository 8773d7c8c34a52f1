#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

class CPropertyPage;
class QPushButton;
class QTabWidget;

// A modal sheet of tabbed pages with OK, Cancel and Apply. OK and Apply validate the shown page
// and apply every page opened so far, in tab order; Cancel applies nothing. Apply is enabled
// only while some page is marked modified. While a page's saving waits for an answer (the
// keyring's), the sheet stays responsive but takes no input and cannot be closed.
class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    // The sheet owns its pages.
    void AddPage(CPropertyPage* page);
    int DoModal();

    int pageCount() const;
    CPropertyPage* page(int index) const;
    CPropertyPage* activePage() const;
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* applyButton() const { return m_apply; }
    // True while a page's saving waits for its answer.
    bool isApplying() const { return m_waitingPage >= 0; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertyPage;
    void pageModifiedChanged();
    void onTabChanged(int index);
    void onOk();
    void onApplyNow();
    // Validates the shown page and applies every opened page, then closes the sheet when
    // `close` is set; a page that refuses keeps the sheet as it is.
    void applyPages(bool close);
    // Applies the opened pages from `first` on; stops at a page that waits for an answer.
    void applyFrom(int first);
    void applyRefused(int index);
    bool isWaitingFor(const CPropertyPage* page) const;
    // Takes no input (keeping where the focus was) or takes it again.
    void setWaiting(bool waiting);
    // The answer of the page the sheet waited for.
    void pageApplied(CPropertyPage* page, bool applied);
    void showPage(int index);

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    std::vector<CPropertyPage*> m_pages;
    int m_startPage;
    int m_current = -1;
    int m_waitingPage = -1;
    bool m_closeAfterApply = false;
    QPointer<QWidget> m_focusBeforeWaiting;
};
