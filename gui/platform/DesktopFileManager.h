#pragma once

#include "gui/platform/FileManager.h"

// The desktop's own handling: QDesktopServices opens files and folders; a file is shown
// selected through org.freedesktop.FileManager1.ShowItems when the session bus offers it.
class DesktopFileManager : public FileManager::Handler {
public:
    bool openFile(const QString& path) override;
    bool showInFolder(const QString& path) override;
};
