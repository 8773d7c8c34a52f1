/*
 * Answers modal requests from queues of prepared replies, with a fixed fallback once a queue is
 * empty. Requests are recorded first, so unscripted ones show up too. The three pickers draw on
 * one queue of paths, in call order.
 */
#include "tests/support/ScriptedAnswerer.h"

#include <QCoreApplication>
#include <QThread>

int ScriptedAnswerer::messageBox(QWidget*, const QString& text, const QString& caption, int style) {
    messages.push_back({text, caption, style});
    if (!m_messageAnswers.empty()) {
        const int answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }
    // The style can carry other flags besides the buttons, so they are masked off before
    // comparing.
    const int buttons = style & Modal::MbButtonMask;
    return buttons == Modal::MbYesNo || buttons == Modal::MbYesNoCancel ? Modal::IdYes
                                                                        : Modal::IdOk;
}

int ScriptedAnswerer::doModal(QDialog& dialog) {
    dialogTitles.push_back(dialog.windowTitle());
    if (m_dialogScripts.empty()) return Modal::IdCancel;
    // Taken off the queue before it runs, so a script that opens another dialog gets the next
    // script, not itself again.
    DialogScript script = std::move(m_dialogScripts.front());
    m_dialogScripts.pop_front();
    dialog.show();
    QCoreApplication::processEvents();
    const int result = script(dialog);
    dialog.hide();
    return result;
}

QString ScriptedAnswerer::nextPath(const Modal::FileRequest& request) {
    fileRequests.push_back(request);
    if (m_paths.empty()) return {};
    QString path = m_paths.front();
    m_paths.pop_front();
    return path;
}

QString ScriptedAnswerer::openFileName(QWidget*, const Modal::FileRequest& request) {
    return nextPath(request);
}
QString ScriptedAnswerer::saveFileName(QWidget*, const Modal::FileRequest& request) {
    return nextPath(request);
}
QString ScriptedAnswerer::existingDirectory(QWidget*, const Modal::FileRequest& request) {
    return nextPath(request);
}
