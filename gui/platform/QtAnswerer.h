#pragma once

#include "gui/platform/Modal.h"

// The default answerer of the modal seam: the real Qt dialogs.
class QtAnswerer : public Modal::Answerer {
public:
    int messageBox(QWidget* owner, const QString& text, const QString& caption, int style) override;
    int doModal(QDialog& dialog) override;
    QString openFileName(QWidget* owner, const Modal::FileRequest& request) override;
    QString saveFileName(QWidget* owner, const Modal::FileRequest& request) override;
    QString existingDirectory(QWidget* owner, const Modal::FileRequest& request) override;
    void beep() override;
};
