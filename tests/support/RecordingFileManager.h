/*
 * Logs open and show requests in call order and answers each with success. The destructor sets the
 * handler to null, not back to an earlier one, so two recorders must not overlap.
 */
#pragma once

#include <QStringList>

#include "gui/platform/FileManager.h"

// Records what was handed to the desktop while installed: "open:PATH", "show:PATH".
class RecordingFileManager : public FileManager::Handler {
public:
    RecordingFileManager() { FileManager::setHandler(this); }
    ~RecordingFileManager() override { FileManager::setHandler(nullptr); }

    bool openFile(const QString& path) override {
        calls << QStringLiteral("open:") + path;
        return true;
    }
    bool showInFolder(const QString& path) override {
        calls << QStringLiteral("show:") + path;
        return true;
    }

    QStringList calls;
};
