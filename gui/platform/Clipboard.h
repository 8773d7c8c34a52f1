#pragma once

#include <QString>

class QWidget;

// The seam for writing text to the clipboard. The default writer uses the application's
// QClipboard; a test installs a writer that fails the way a busy clipboard does.
namespace Clipboard {

enum class Result { Ok, OpenFailed, EmptyFailed, SetFailed };

class Writer {
public:
    virtual ~Writer() = default;
    // Empties the clipboard, then puts `text` on it unless it is empty.
    virtual Result replaceText(const QString& text) = 0;
};

// Installs a writer (not owned); nullptr restores the application's clipboard.
void setWriter(Writer* writer);
Result replaceText(const QString& text);
// Replaces the clipboard's text with `text`; when that fails, tells the user why in a message
// box over `owner` and returns false.
bool copyText(const QString& text, QWidget* owner);

}  // namespace Clipboard
