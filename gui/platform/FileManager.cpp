/*
 * Forwards file requests to the installed handler, or else to a DesktopFileManager, choosing at
 * each call, so a change takes effect at the next request.
 */
#include "gui/platform/FileManager.h"

#include "gui/platform/DesktopFileManager.h"

namespace FileManager {
namespace {

Handler* g_handler = nullptr;

Handler& handler() {
    static DesktopFileManager desktop;
    return g_handler ? *g_handler : desktop;
}

}  // namespace

void setHandler(Handler* handler) { g_handler = handler; }

bool openFile(const QString& path) { return handler().openFile(path); }

bool showInFolder(const QString& path) { return handler().showInFolder(path); }

}  // namespace FileManager
