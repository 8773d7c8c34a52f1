#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStringList>

#include "app/AutomationNames.h"
#include "app/CommandLine.h"
#include "gui/app/CDownloadApp.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueModel.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"

// A Ferry with its window in this process, serving a session bus of the test's own; its
// download windows are recorded instead of opened. Settings go into `profile` before SetUp.
class InProcessFerry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
        ASSERT_TRUE(app.InitInstance(CommandLineInfo()));
        ASSERT_TRUE(QDBusConnection::sessionBus()
                        .interface()
                        ->isServiceRegistered(AutomationNames::kService)
                        .value());
    }
    // The addresses of the queue's rows, in order.
    QStringList addresses() const {
        QStringList urls;
        for (int i = 0; i < app.queueView()->rowCount(); ++i)
            urls << app.queueView()->model()->row(i).url;
        return urls;
    }

    PrivateSessionBus bus;
    ScriptedAnswerer answerer;
    RecordingWindowFactory windows;
    MemoryProfile profile;
    CDownloadApp app{profile};
};
