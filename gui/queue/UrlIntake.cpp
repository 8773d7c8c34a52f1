#include "gui/queue/UrlIntake.h"

#include <QMetaObject>
#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/engine/CCommentDlg.h"
#include "gui/options/CAddUrlDlg.h"
#include "gui/platform/Modal.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "platform/ParseUrl.h"
#include "queue/IntakeCheck.h"
#include "queue/ParallelShares.h"
#include "queue/PastedText.h"
#include "res/IntakeStrings.h"

namespace {

constexpr size_t kItemsPerThread = 8192;

bool parses(const QString& text) {
    ParsedUrl parsed;
    return ParseUrl(text, parsed);
}

// A piece as the status bar shows it: on one line, its direction marks visible, cut short.
QString shown(const QString& piece) {
    constexpr qsizetype kShown = 80;
    const QString line = IntakeCheck::visibleMarks(IntakeCheck::singleLine(piece));
    return line.size() <= kShown ? line : line.left(kShown) + QStringLiteral("...");
}

}  // namespace

QString UrlIntake::captionSuffix(const QString& url) {
    for (qsizetype i = url.size() - 1; i >= 0; --i) {
        if (Strings::szSuffixSeparators.contains(url[i])) return url.mid(i + 1);
    }
    return url;
}

// A cancelled dialog gives an empty comment; the address is added all the same.
QString UrlIntake::askComment(const QString& url) {
    CCommentDlg dialog(captionSuffix(url), &m_view);
    return Modal::doModal(dialog) == Modal::IdOk ? dialog.comment() : QString();
}

// The addresses that parse are added in one insertion; the paste sounds once: refused when any
// item was refused, else added.
void UrlIntake::paste(const QString& text) {
    const AppSettings settings = m_view.settings().snapshot();
    const bool askComment = settings.m_bAskCommentOnPaste != 0;

    // Each item's check stands alone, so a big paste is checked on several threads; the items
    // are trimmed in place.
    QStringList items = PastedText::cut(text);
    QString* item = items.data();
    std::vector<QString> reasons(size_t(items.size()));
    std::vector<char> parsed(size_t(items.size()));
    ParallelShares::run(reasons.size(), kItemsPerThread, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            reasons[i] = IntakeCheck::refusal(item[i], QString());
            parsed[i] = reasons[i].isEmpty() && parses(item[i]);
        }
    });

    std::vector<QueueRow> rows;
    rows.reserve(size_t(items.size()));
    QStringList refusals;
    qsizetype skipped = 0;
    QString firstSkipped;
    for (size_t i = 0; i < reasons.size(); ++i) {
        if (!parsed[i]) {
            if (!reasons[i].isEmpty()) refusals << reasons[i];
            if (skipped++ == 0) firstSkipped = item[i];
            continue;
        }
        const QString comment = askComment ? this->askComment(item[i]) : QString();
        rows.push_back(QueueRow{std::move(item[i]), QString(), comment, 0, 0});
    }
    const bool added = !rows.empty();
    m_view.AddRows(std::move(rows));
    m_view.LayoutColumns();
    announce(settings.m_bIntakeSounds != 0, skipped > 0, added);
    if (skipped > 0)
        m_view.showStatus(Strings::szPasteSkipped.arg(skipped).arg(shown(firstSkipped)));
    if (!refusals.isEmpty()) showRefusals(refusals);
}

// One message for a whole paste: the first reason, and how many items were refused for one.
void UrlIntake::showRefusals(const QStringList& refusals) {
    QString text = refusals.first();
    if (refusals.size() > 1) text += Strings::szMoreRefused.arg(refusals.size());
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}

void UrlIntake::announce(bool sounds, bool refused, bool added) {
    if (refused) {
        if (sounds)
            Sounds::play(Strings::szRejectedSound, Sounds::Mode::Async);
        else
            Modal::beep();
    } else if (added && sounds) {
        Sounds::play(Strings::szAddedSound, Sounds::Mode::Async);
    }
}

// A dropped text is trimmed like a pasted item, so surrounding white space and a trailing line
// break never reach the row.
bool UrlIntake::drop(const QString& dropped) {
    CQueueView* view = &m_view;
    QString text = dropped;
    const QString reason = IntakeCheck::handOverRefusal(text, QString());
    if (!reason.isEmpty()) {
        const QString message = text.isEmpty() ? Strings::szEmptyDropMessage : reason;
        QMetaObject::invokeMethod(
            view,
            [view, message] {
                Modal::messageBox(message, Modal::MbOk | Modal::MbIconExclamation, view);
            },
            Qt::QueuedConnection);
        return false;
    }
    const AppSettings settings = m_view.settings().snapshot();
    if (settings.m_bIntakeSounds) Sounds::play(Strings::szAddedSound, Sounds::Mode::Async);
    const bool askComment = settings.m_bAskCommentOnDrop != 0;
    // After the drop has ended, so that the drag's source is not held by the comment dialog.
    QMetaObject::invokeMethod(
        view,
        [view, text, askComment] {
            const QString comment = askComment ? UrlIntake(*view).askComment(text) : QString();
            view->AddRow(text, QString(), comment);
            view->LayoutColumns();
        },
        Qt::QueuedConnection);
    return true;
}

void UrlIntake::addTyped() {
    CAddUrlDlg dialog(&m_view);
    if (Modal::doModal(dialog) != Modal::IdOk) return;
    // The dialog has refused what the check refuses; the check trims the address and encodes
    // its spaces.
    QString url = dialog.url();
    if (!IntakeCheck::refusal(url, QString()).isEmpty()) return;
    m_view.AddRow(url, QString(), QString());
    m_view.LayoutColumns();
}
