#pragma once

#include <QString>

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
// What the user is told about a failed write; empty for Ok.
QString failureText(Result result);

}  // namespace Clipboard
