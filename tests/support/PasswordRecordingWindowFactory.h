#pragma once

#include <QStringList>

#include "app/AppSettingsStore.h"
#include "tests/support/RecordingWindowFactory.h"

// Stands in for the download windows like RecordingWindowFactory and notes the password each
// window's run would take from the settings as the window opens.
class PasswordRecordingWindowFactory : public RecordingWindowFactory {
public:
    explicit PasswordRecordingWindowFactory(AppSettingsStore& settings) : m_settings(settings) {}
    QWidget* open(CQueueView* view, const QStringList& urls, const QStringList& comments,
                  Focus focus, QString& failure) override {
        passwords << m_settings.snapshot().m_strPassword;
        return RecordingWindowFactory::open(view, urls, comments, focus, failure);
    }
    QStringList passwords;

private:
    AppSettingsStore& m_settings;
};
