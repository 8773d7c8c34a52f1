#pragma once

#include <QString>

#include "platform/MessageStyle.h"

class QDialog;
class QWidget;

// The one seam for everything modal: message boxes, modal dialogs and file pickers. The default
// answerer shows Qt's dialogs; a test installs a scripted answerer and checks what was asked.
// Every call is made on the user-interface thread.
namespace Modal {

struct FileRequest {
    QString caption;
    QString directory;          // folder to open in, may be empty
    QString fileName;           // initial file name, may be empty
    QString filter;             // "Queue files (*.fq);;All files (*)"
    QString defaultSuffix;      // appended to a typed name without one, may be empty
    bool fileMustExist = true;  // the open picker: false accepts a name not yet on disk
};

class Answerer {
public:
    virtual ~Answerer() = default;
    virtual int messageBox(QWidget* owner, const QString& text, const QString& caption,
                           int style) = 0;
    // Runs the dialog modally and returns its result (IdOk / IdCancel or the dialog's own code).
    virtual int doModal(QDialog& dialog) = 0;
    // Each picker returns the chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* owner, const FileRequest& request) = 0;
    // The save picker asks before an existing file is replaced.
    virtual QString saveFileName(QWidget* owner, const FileRequest& request) = 0;
    virtual QString existingDirectory(QWidget* owner, const FileRequest& request) = 0;
    virtual void beep() = 0;
};

// Installs an answerer (not owned); nullptr restores the Qt dialogs.
void setAnswerer(Answerer* answerer);
Answerer& answerer();
// False when nobody could answer: the Qt dialogs on the offscreen platform.
bool canAsk();

// A message box with the application title as caption unless one is given.
int messageBox(const QString& text, int style = MbOk, QWidget* owner = nullptr,
               const QString& caption = QString());
int doModal(QDialog& dialog);
QString openFileName(const FileRequest& request, QWidget* owner = nullptr);
QString saveFileName(const FileRequest& request, QWidget* owner = nullptr);
QString existingDirectory(const FileRequest& request, QWidget* owner = nullptr);
// The short warning sound of the desktop (a typed character refused, a step past a range).
void beep();

}  // namespace Modal
