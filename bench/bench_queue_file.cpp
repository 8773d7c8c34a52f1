// Saves and loads a queue of 100,000 rows through the real view and prints the times, beside
// two floors measured in the same run: writing the same bytes with one plain file write, and
// putting the same rows into a bare model widget.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "queue/ScheduleText.h"

namespace {

// Also the expected result: the exit code at the end of main depends on the loaded view holding
// exactly this many rows.
constexpr int kRows = 100000;

// Runs the work once on the calling thread, so each figure is a single sample. Dividing
// nanoseconds by 1e6 keeps fractions of a millisecond.
double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void fill(CQueueView& view) {
    for (int i = 0; i < kRows; ++i) {
        const QString url =
            QStringLiteral("http://mirror.example.org/pool/main/p/package-%1/file-%1.tar.gz")
                .arg(i);
        // Every tenth row has a schedule and every third a comment, so the rows mix: row 0 has
        // both, row 3 only a comment, row 10 only a schedule, row 1 neither.
        const bool scheduled = i % 10 == 0;
        const qint64 moment = 1798761600 + i;
        const int row = view.AddRow(url, scheduled ? ScheduleText::format(moment) : QString(),
                                    i % 3 == 0 ? QStringLiteral("comment %1").arg(i) : QString());
        // AddRow was given the schedule only as text; the number behind it is set on the row
        // through the model.
        if (scheduled)
            view.model()->change(row, [moment](QueueRow& at) { at.scheduleTime = moment; });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which picks the platform plugin then. A value
    // already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fq"));

    AppSettingsStore settings;
    CQueueView view(settings);
    view.resize(800, 600);
    fill(view);

    const double save = millisecondsOf([&] { QueueFile(view).save(path); });
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    // The bytes were read back before this timer starts. The file object is destroyed inside the
    // work, so flushing and closing count towards the time.
    const double rawWrite = millisecondsOf([&] {
        QFile copy(dir.filePath(QStringLiteral("raw.bin")));
        copy.open(QIODevice::WriteOnly);
        copy.write(bytes);
    });

    CQueueView loaded(settings);
    loaded.resize(800, 600);
    const double load = millisecondsOf([&] { QueueFile(loaded).load(path); });
    // A separate call after the load's timer has stopped; its time is not subtracted from the load
    // figure.
    const double layout = millisecondsOf([&] { loaded.LayoutColumns(); });
    const QList<QueueRecord> records = QueueFile(loaded).records();
    QueueModel bare;
    // Building the rows from the records is part of the time, while fetching the records above is
    // not.
    const double rawList = millisecondsOf([&] {
        std::vector<QueueRow> rows;
        rows.reserve(size_t(records.size()));
        for (const QueueRecord& r : records)
            rows.push_back(QueueRow{r.url, QString(), r.comment, 0, 0});
        bare.append(std::move(rows));
    });

    // A fresh view, so the restore starts from an empty list and not from the rows loaded above.
    CQueueView restored(settings);
    restored.resize(800, 600);
    const double restore = millisecondsOf([&] { QueueFile(restored).restore(path, nullptr); });

    std::printf("rows %d, file %lld bytes, rows loaded %d\n", kRows, qint64(bytes.size()),
                loaded.rowCount());
    std::printf("save    %8.1f ms   (one plain write of the same bytes %6.1f ms, ratio %.1f)\n",
                save, rawWrite, save / rawWrite);
    std::printf("load    %8.1f ms   (the same rows into a bare model   %6.1f ms, ratio %.1f)\n",
                load, rawList, load / rawList);
    std::printf("        of which the column widths (from the kept maxima) %.1f ms\n", layout);
    std::printf("restore %8.1f ms   (start-up: rows selected)\n", restore);
    // Comparing records alone would pass if both views lacked the same rows, so the count is
    // checked as well. The restored view takes no part in the result.
    return loaded.rowCount() == kRows && QueueFile(loaded).records() == QueueFile(view).records()
               ? 0
               : 1;
}
