#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "app/AppSettingsStore.h"
#include "engine/DownloadRun.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/RecordingHost.h"

// Bytes that differ from position to position, so a shifted or spliced copy shows.
inline QByteArray pattern(qint64 size, char seed = 'a') {
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) data[i] = char(seed + (i * 7 + i / 253) % 23);
    return data;
}

inline void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A download run over the recording host, into a temporary download folder, with the
// engine's test settings; the back-off is shortened unless a test asks for the real one.
class DownloadRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(downloads.isValid());
        store.update([this](AppSettings& s) { useEngineTestSettings(s, downloads.path()); });
    }

    void configure(const std::function<void(AppSettings&)>& change) { store.update(change); }

    // Runs the URLs (comments "c0", "c1", ...) on this thread and returns the recording.
    RecordingHost& runUrls(const QStringList& urls,
                           const std::function<void(DownloadRun&)>& prepare = {}) {
        run = std::make_unique<DownloadRun>(host, store);
        for (int i = 0; i < urls.size(); ++i) run->AddItem(urls[i], QStringLiteral("c%1").arg(i));
        run->setRetryBase(
            std::chrono::milliseconds(1));  // the back-off's own tests wait in real time
        if (prepare) prepare(*run);
        run->run();
        return host;
    }

    QString localPath(const QString& name) const { return downloads.filePath(name); }
    QByteArray local(const QString& name) const {
        QFile file(localPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir downloads;
    AppSettingsStore store;
    RecordingHost host;
    std::unique_ptr<DownloadRun> run;
};
