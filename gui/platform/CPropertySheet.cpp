/*
 * Runs a tabbed dialog whose pages are opened when first needed, checked when left, and saved in
 * one pass that can pause. m_current is the index of the shown page, -1 until the first show, and
 * showPage moves it together with the tab widget. applyPages checks the shown page, then applyFrom
 * walks the opened pages and stops at one that will answer later, noting it in m_waitingPage. That
 * page's answer arrives through pageApplied, which continues the walk behind it.
 */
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
    // reject is virtual, so Cancel reaches this class's override and is ignored while a page's
    // answer is awaited.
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
    // The first addTab makes its tab current. Unblocked, that signal would reach onTabChanged and
    // open the page before the sheet shows and m_startPage is considered.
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
    // Later shows keep the page already current. The start index is clamped: with three pages, 7
    // opens page 2 and -1 opens page 0.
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

// The tab widget has already switched when this runs, so a refusal must switch it back. The
// refused control sat on a hidden page meanwhile, which is why it gets the focus again afterwards.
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

void CPropertySheet::applyPages(bool close) {
    if (isApplying()) return;
    CPropertyPage* shown = activePage();
    if (shown && !shown->OnKillActive()) return;
    // Kept in a member because the walk may finish in a later call, made from pageApplied.
    m_closeAfterApply = close;
    applyFrom(0);
}

void CPropertySheet::applyFrom(int first) {
    for (int i = first; i < pageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (!page->isOpened()) continue;
        // Cleared first, so that the state read after OnApply belongs to this call.
        page->m_deferral = CPropertyPage::Deferral::None;
        bool applied = page->OnApply();
        if (page->m_deferral == CPropertyPage::Deferral::Waiting) {
            m_waitingPage = i;
            setWaiting(true);
            return;
        }
        // An answer that came while OnApply was still running replaces its return value.
        if (page->m_deferral == CPropertyPage::Deferral::Answered) applied = page->m_deferredResult;
        page->m_deferral = CPropertyPage::Deferral::None;
        if (!applied) return applyRefused(i);
    }
    // Reached only when no opened page refused. A refusal returns earlier and leaves the marks of
    // pages already applied in place.
    for (CPropertyPage* page : m_pages) page->m_modified = false;
    pageModifiedChanged();
    if (m_closeAfterApply) accept();
}

void CPropertySheet::applyRefused(int index) {
    if (index != m_current) showPage(index);
}

bool CPropertySheet::isWaitingFor(const CPropertyPage* page) const {
    return isApplying() && m_pages[m_waitingPage] == page;
}

void CPropertySheet::setWaiting(bool waiting) {
    // Read before anything is disabled, because a widget loses the focus when it is disabled.
    if (waiting) m_focusBeforeWaiting = focusWidget();
    m_tabs->setEnabled(!waiting);
    m_ok->setEnabled(!waiting);
    m_cancel->setEnabled(!waiting);
    if (waiting) {
        m_apply->setEnabled(false);
        setCursor(Qt::BusyCursor);
        return;
    }
    pageModifiedChanged();
    unsetCursor();
    if (m_focusBeforeWaiting) m_focusBeforeWaiting->setFocus(Qt::OtherFocusReason);
}

// An answer from a page that is not being waited for is dropped. If page 1 of three was waiting
// and succeeded, the walk goes on with applyFrom(2), so pages 0 and 1 are not saved twice.
// m_waitingPage is cleared before that, since page 2 may set it again.
void CPropertySheet::pageApplied(CPropertyPage* page, bool applied) {
    if (!isWaitingFor(page)) return;
    const int index = m_waitingPage;
    m_waitingPage = -1;
    if (!applied) return applyRefused(index);
    applyFrom(index + 1);
}

// Escape and the window's close button wait, too, while a page's saving does.
void CPropertySheet::reject() {
    if (!isApplying()) QDialog::reject();
}

void CPropertySheet::onOk() { applyPages(true); }

void CPropertySheet::onApplyNow() { applyPages(false); }
