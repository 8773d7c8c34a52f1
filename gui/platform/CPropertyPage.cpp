/*
 * Keeps a page's state for its sheet and runs the exchange with its controls. A saving put off
 * with applyLater is settled by finishApply, which reports to a sheet that is already waiting or
 * else stores the result.
 */
#include "gui/platform/CPropertyPage.h"

#include "gui/platform/CPropertySheet.h"
#include "gui/platform/DataExchange.h"

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {}

void CPropertyPage::SetModified(bool modified) {
    m_modified = modified;
    if (m_sheet) m_sheet->pageModifiedChanged();
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    DataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    m_failedControl = dx.failedControl();
    return !dx.failed();
}

bool CPropertyPage::OnInitDialog() {
    UpdateData(false);
    return true;
}

bool CPropertyPage::OnApply() {
    OnOK();
    return true;
}

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

void CPropertyPage::open() {
    if (m_opened) return;
    m_opened = true;
    OnInitDialog();
}

void CPropertyPage::applyLater() { m_deferral = Deferral::Waiting; }

void CPropertyPage::finishApply(const std::function<bool()>& complete) {
    // An answer without a pending applyLater, such as a second one, is ignored.
    if (m_deferral != Deferral::Waiting) return;
    const bool sheetWaits = m_sheet && m_sheet->isWaitingFor(this);
    if (sheetWaits) m_sheet->setWaiting(false);
    const bool applied = complete();
    if (sheetWaits) {
        m_deferral = Deferral::None;
        m_sheet->pageApplied(this, applied);
    } else {
        // The sheet is not waiting yet, as when the answer comes before OnApply returns, so the
        // result is kept in m_deferredResult.
        m_deferral = Deferral::Answered;
        m_deferredResult = applied;
    }
}
