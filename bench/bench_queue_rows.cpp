// Adds 100,000 rows to the queue list with AddRow, then lays out the columns once, and prints
// the time per row, the layout time and the memory the rows took.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"

namespace {

// Reads this process's resident memory from the kernel's status text: "VmRSS:   5120 kB" loses its
// six-character label, is trimmed and split, and gives 5120. Returns 0 when the file cannot be
// opened or has no such line.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    AppSettingsStore settings;
    CQueueView view(settings);
    view.resize(900, 600);
    view.show();
    // Lets the first show and paint happen now, so their cost falls before the memory baseline and
    // the timer.
    QApplication::processEvents();

    const long before = residentKiB();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i) {
        view.AddRow(
            QStringLiteral("http://downloads.example.org/pub/files/archive-%1.tar.gz").arg(i),
            QString(), (i % 3) ? QString() : QStringLiteral("comment %1").arg(i));
    }
    // Taken before the restart, which sets the clock back to zero for the layout.
    const qint64 addNs = timer.nsecsElapsed();
    timer.restart();
    view.LayoutColumns();
    const qint64 layoutNs = timer.nsecsElapsed();
    const long after = residentKiB();

    std::printf("rows: %d\n", rows);
    // For example, 250,000,000 ns over 100,000 rows prints as 2.50 us per row and 250 ms in total.
    std::printf("AddRow: %.2f us per row (%.0f ms total)\n", addNs / 1e3 / rows, addNs / 1e6);
    std::printf("LayoutColumns: %.0f ms (%.2f us per row)\n", layoutNs / 1e6,
                layoutNs / 1e3 / rows);
    std::printf("memory: %ld KiB for the rows (%.0f bytes per row)\n", after - before,
                (after - before) * 1024.0 / rows);
    return 0;
}
