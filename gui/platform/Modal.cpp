/*
 * Passes each modal request to the answerer in force, which is looked up anew at every call. A
 * replaced answerer must therefore outlive only the calls already running in it.
 */
#include "gui/platform/Modal.h"

#include <QGuiApplication>

#include "gui/platform/QtAnswerer.h"
#include "res/AppStrings.h"

namespace Modal {
namespace {

Answerer* g_answerer = nullptr;

}  // namespace

void setAnswerer(Answerer* answerer) { g_answerer = answerer; }

Answerer& answerer() {
    static QtAnswerer qtAnswerer;
    return g_answerer ? *g_answerer : qtAnswerer;
}

bool canAsk() {
    // An installed answerer counts as able to reply on every platform; the platform name matters
    // only for the Qt dialogs, which nobody can see offscreen.
    return g_answerer || QGuiApplication::platformName() != QLatin1StringView("offscreen");
}

int messageBox(const QString& text, int style, QWidget* owner, const QString& caption) {
    return answerer().messageBox(owner, text, caption.isEmpty() ? Strings::szAppTitle : caption,
                                 style);
}

int doModal(QDialog& dialog) { return answerer().doModal(dialog); }

QString openFileName(const FileRequest& request, QWidget* owner) {
    return answerer().openFileName(owner, request);
}

QString saveFileName(const FileRequest& request, QWidget* owner) {
    return answerer().saveFileName(owner, request);
}

QString existingDirectory(const FileRequest& request, QWidget* owner) {
    return answerer().existingDirectory(owner, request);
}

void beep() { answerer().beep(); }

}  // namespace Modal
