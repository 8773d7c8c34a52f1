#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The user's own side of the browser integration: the native-messaging host manifests in the
// folders where Firefox, Chromium and Chrome look for them, naming Ferry's host program and
// allowing only Ferry's extension.
class BrowserIntegration {
public:
    enum class Browser { Firefox, Chromium };

    // The manifest's name, which the extension asks for, and its file name.
    static QString hostName();
    static QByteArray manifest(Browser browser, const QString& hostPath);

    struct Outcome {
        QStringList written;  // the manifests written
        QStringList errors;   // one line per manifest that could not be written, with the cause
    };
    // Writes the manifests under `home` (Firefox) and `configHome` (Chromium and Chrome,
    // normally ~/.config), each whole or not at all.
    static Outcome installForUser(const QString& hostPath, const QString& home,
                                  const QString& configHome);
};
