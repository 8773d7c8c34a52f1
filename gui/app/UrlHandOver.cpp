#include "gui/app/UrlHandOver.h"

#include "app/AppSettingsStore.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment,
                      QString* reason) {
    QString address = url;
    const QString refusal = IntakeCheck::handOverRefusal(address, comment);
    if (!refusal.isEmpty()) {
        if (reason) *reason = refusal;
        return false;
    }
    view.AddRow(address, QString(), comment);
    view.LayoutColumns();
    if (view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
    return true;
}
