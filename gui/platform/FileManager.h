#pragma once

#include <QString>

// The seam for handing a downloaded file to the desktop: opening it with its application, and
// showing it in the file manager. Tests install a handler that records the calls.
namespace FileManager {

class Handler {
public:
    virtual ~Handler() = default;
    // Opens the file with the desktop's application for it; false when that failed.
    virtual bool openFile(const QString& path) = 0;
    // Shows the file selected in the file manager, or else opens its folder.
    virtual bool showInFolder(const QString& path) = 0;
};

// Installs a handler (not owned); nullptr restores the desktop's.
void setHandler(Handler* handler);
bool openFile(const QString& path);
bool showInFolder(const QString& path);

}  // namespace FileManager
