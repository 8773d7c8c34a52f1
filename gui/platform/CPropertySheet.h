#pragma once

#include <QDialog>
#include <vector>

class CPropertyPage;
class QPushButton;
class QTabWidget;

// A modal sheet of tabbed pages with OK, Cancel and Apply. OK and Apply validate the shown page
// and apply every page opened so far, in tab order; Cancel applies nothing. Apply is enabled
// only while some page is marked modified.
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertyPage;
    void pageModifiedChanged();
    void onTabChanged(int index);
    void onOk();
    void onApplyNow();
    // Validates the shown page and applies every opened page; false keeps the sheet as it is.
    bool applyPages();
    void showPage(int index);

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    std::vector<CPropertyPage*> m_pages;
    int m_startPage;
    int m_current = -1;
};
