#include "gui/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "gui/platform/Modal.h"
#include "res/IntakeStrings.h"

namespace Clipboard {
namespace {

// Reads the clipboard back after each step: when another program kept or took the clipboard,
// what it then offers differs from what was written.
class QtWriter : public Writer {
public:
    Result replaceText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return Result::OpenFailed;
        clipboard->clear();
        if (text.isEmpty()) return hasText(clipboard) ? Result::EmptyFailed : Result::Ok;
        clipboard->setText(text);
        return clipboard->text() == text ? Result::Ok : Result::SetFailed;
    }

private:
    static bool hasText(QClipboard* clipboard) {
        const QMimeData* data = clipboard->mimeData();
        return data && data->hasText() && !data->text().isEmpty();
    }
};

Writer* g_writer = nullptr;

// What the user is told about a failed write.
QString failureText(Result result) {
    switch (result) {
        case Result::Ok:
            return QString();
        case Result::OpenFailed:
            return Strings::szClipboardOpenFailed;
        case Result::EmptyFailed:
            return Strings::szClipboardEmptyFailed;
        case Result::SetFailed:
            return Strings::szClipboardSetFailed;
    }
    return QString();
}

}  // namespace

void setWriter(Writer* writer) { g_writer = writer; }

Result replaceText(const QString& text) {
    static QtWriter qtWriter;
    return (g_writer ? *g_writer : qtWriter).replaceText(text);
}

bool copyText(const QString& text, QWidget* owner) {
    const Result result = replaceText(text);
    if (result == Result::Ok) return true;
    Modal::messageBox(failureText(result), Modal::MbOk | Modal::MbIconExclamation, owner);
    return false;
}

}  // namespace Clipboard
