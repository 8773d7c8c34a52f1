#include "gui/app/UrlHandOver.h"

#include "app/AppSettingsStore.h"
#include "platform/ParseUrl.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment) {
    ParsedUrl parsed;
    if (!ParseUrl(url, parsed)) return false;
    view.AddRow(url, QString(), comment);
    view.LayoutColumns();
    if (view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
    return true;
}
