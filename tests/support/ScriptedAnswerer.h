#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "gui/platform/Modal.h"

// Stands in for every modal interaction while installed: records what was asked and answers
// from a script. Unscripted message boxes answer IdOk (or IdYes for a question), unscripted
// dialogs are cancelled, unscripted pickers return an empty path.
class ScriptedAnswerer : public Modal::Answerer {
public:
    struct Message {
        QString text;
        QString caption;
        int style;
    };
    using DialogScript = std::function<int(QDialog&)>;

    ScriptedAnswerer() { Modal::setAnswerer(this); }
    ~ScriptedAnswerer() override { Modal::setAnswerer(nullptr); }

    void answerMessages(std::initializer_list<int> answers) {
        m_messageAnswers.insert(m_messageAnswers.end(), answers);
    }
    // The script gets the real dialog, already shown, can fill in its fields and returns the
    // result (for instance after calling accept()).
    void answerDialog(DialogScript script) { m_dialogScripts.push_back(std::move(script)); }
    void answerPaths(std::initializer_list<QString> paths) { m_paths.insert(m_paths.end(), paths); }

    std::vector<Message> messages;
    std::vector<QString> dialogTitles;
    std::vector<Modal::FileRequest> fileRequests;
    int beeps = 0;

    int messageBox(QWidget* owner, const QString& text, const QString& caption, int style) override;
    int doModal(QDialog& dialog) override;
    QString openFileName(QWidget* owner, const Modal::FileRequest& request) override;
    QString saveFileName(QWidget* owner, const Modal::FileRequest& request) override;
    QString existingDirectory(QWidget* owner, const Modal::FileRequest& request) override;
    void beep() override { ++beeps; }

private:
    QString nextPath(const Modal::FileRequest& request);

    std::deque<int> m_messageAnswers;
    std::deque<DialogScript> m_dialogScripts;
    std::deque<QString> m_paths;
};
