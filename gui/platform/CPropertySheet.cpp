#include "gui/platform/CPropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/platform/CPropertyPage.h"
#include "gui/platform/LayoutTabOrder.h"
#include "gui/platform/Modal.h"

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_startPage(startPage) {
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setEnabled(false);
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CPropertySheet::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &CPropertySheet::onApplyNow);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::onTabChanged);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_sheet = this;
    // Tab follows the page's layout, however its controls were created.
    setTabOrderFromLayout(page);
    m_pages.push_back(page);
    const QSignalBlocker blocker(m_tabs);
    m_tabs->addTab(page, page->caption());
}

int CPropertySheet::DoModal() { return Modal::doModal(*this); }

int CPropertySheet::pageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::page(int index) const {
    return index >= 0 && index < pageCount() ? m_pages[index] : nullptr;
}

CPropertyPage* CPropertySheet::activePage() const { return page(m_current); }

void CPropertySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_current < 0 && !m_pages.empty()) showPage(qBound(0, m_startPage, pageCount() - 1));
}

void CPropertySheet::showPage(int index) {
    m_current = index;
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_pages[index]->open();
}

void CPropertySheet::onTabChanged(int index) {
    if (index < 0 || index == m_current) return;
    CPropertyPage* leaving = activePage();
    if (leaving && !leaving->OnKillActive()) {
        // The page stays until its data is corrected.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(m_current);
        if (leaving->m_failedControl) leaving->m_failedControl->setFocus(Qt::OtherFocusReason);
        return;
    }
    showPage(index);
}

void CPropertySheet::pageModifiedChanged() {
    bool any = false;
    for (const CPropertyPage* page : m_pages) any = any || page->isModified();
    m_apply->setEnabled(any);
}

bool CPropertySheet::applyPages() {
    CPropertyPage* shown = activePage();
    if (shown && !shown->OnKillActive()) return false;
    for (int i = 0; i < pageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (!page->isOpened()) continue;
        if (!page->OnApply()) {
            if (i != m_current) showPage(i);
            return false;
        }
    }
    for (CPropertyPage* page : m_pages) page->m_modified = false;
    pageModifiedChanged();
    return true;
}

void CPropertySheet::onOk() {
    if (applyPages()) accept();
}

void CPropertySheet::onApplyNow() { applyPages(); }
