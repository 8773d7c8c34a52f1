// Drives the real program under a virtual X server (with a window manager) on a private session
// bus through its keys and its bus methods, at several queue sizes, and prints one table row
// per size: the saved queue restored at start (beyond an empty start), load by Ctrl+O, save by
// Ctrl+S, paste of as many lines by Ctrl+V, one AddUrl, select all, copy, delete the selection, and
// the resident memory with the rows.
//
//   bench_queue_program [--display :61] [--ferry PROGRAM] [ROWS...]
//                                            (default 1000 10000 100000 1000000)
//
// A key's work is timed from the key to the second of two answers of the user-interface thread
// that follow it (Release of the application object, which that thread serves; the queue's
// RowCount is answered by the bus thread at once): the first may be served in the same turn of
// Ferry's event loop as the key, the second comes after that turn, so after the key's work.
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AutomationNames.h"
#include "bench/BenchSupport.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

using BenchSupport::residentKiB;
using BenchSupport::wait;

// The program measured: the one built with the benchmark, or another build named by --ferry.
QString& ferryProgram() {
    static QString program = QStringLiteral(FERRY_BINARY);
    return program;
}

QString urlOf(int i) {
    return QStringLiteral("http://mirror.example.org/pool/main/p/package-%1/file-%1.tar.gz").arg(i);
}

// Runs the event loop (so the clipboard can be served) until the call is answered.
QDBusMessage callAndServe(QDBusMessage call) {
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call, 0x7fffffff));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    return watcher.reply();
}

QDBusMessage callAndServe(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    call.setArguments(arguments);
    return callAndServe(call);
}

int rowCount() { return callAndServe(QStringLiteral("RowCount")).arguments().value(0).toInt(); }

// Returns once Ferry's user-interface thread has served a call: Release of a document this
// client never held changes nothing.
void interfaceTurn() {
    callAndServe(QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kApplicationPath,
        AutomationNames::kApplicationInterface, QStringLiteral("Release")));
}

bool run(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

void key(const char* keys) {
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
}

// Milliseconds from the key to the end of its work (see the top of the file).
double timedKey(const char* keys) {
    QElapsedTimer timer;
    timer.start();
    key(keys);
    interfaceTurn();
    interfaceTurn();
    return timer.nsecsElapsed() / 1e6;
}

// The path typed into the file dialog that the key opened, then Return, timed from Return.
double timedDialog(const char* keys, const QString& path) {
    key(keys);
    wait(700);  // the dialog opens
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), path});
    wait(200);
    return timedKey("Return");
}

bool writeQueueFile(const QString& path, int rows) {
    QList<QueueRecord> records;
    records.reserve(rows);
    for (int i = 0; i < rows; ++i)
        records.append({urlOf(i), i % 3 ? QString() : QStringLiteral("c%1").arg(i), 0});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, records);
}

struct Figures {
    double restore = 0, load = 0, save = 0, paste = 0, addUrl = 0, selectAll = 0, copy = 0,
           remove = 0;
    long memoryKiB = 0, emptyKiB = 0;
    bool ok = true;
};

bool waitForFerry() {
    for (int i = 0; i < 200; ++i) {
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(
                AutomationNames::kService))
            return true;
        wait(50);
    }
    return false;
}

QProcessEnvironment ferryEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// Milliseconds from the program's start until its bus shows `rows` rows, with a saved queue of
// that many rows in its state folder.
double startWithSavedRows(int rows) {
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("state/ferry")));
    if (rows > 0 && !writeQueueFile(home.filePath(QStringLiteral("state/ferry/queue.fq")), rows))
        return -1;
    QProcess ferry;
    ferry.setProcessEnvironment(ferryEnvironment(home));
    QElapsedTimer timer;
    timer.start();
    ferry.start(ferryProgram(), {});
    if (!ferry.waitForStarted() || !waitForFerry()) return -1;
    while (rowCount() != rows && timer.elapsed() < 120000) wait(5);
    const double ms = timer.nsecsElapsed() / 1e6;
    ferry.kill();
    ferry.waitForFinished();
    return ms;
}

Figures measure(int rows, const QTemporaryDir& work) {
    Figures f;
    const QString queuePath = work.filePath(QStringLiteral("q%1.fq").arg(rows));
    const QString savedPath = work.filePath(QStringLiteral("saved%1.fq").arg(rows));
    if (!writeQueueFile(queuePath, rows)) return {.ok = false};

    f.restore = startWithSavedRows(rows) - startWithSavedRows(0);
    QTemporaryDir home;
    QProcess ferry;
    ferry.setProcessEnvironment(ferryEnvironment(home));
    ferry.start(ferryProgram(), {});
    if (!ferry.waitForStarted() || !waitForFerry()) return {.ok = false};
    run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
         QStringLiteral("^Ferry$"), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    wait(500);
    const int before = rowCount();  // a saved queue, where one came back
    f.emptyKiB = residentKiB(ferry.processId());

    f.load = timedDialog("ctrl+o", queuePath);
    f.ok &= rowCount() == before + rows;
    f.memoryKiB = residentKiB(ferry.processId());
    f.save = timedDialog("ctrl+s", savedPath);
    f.ok &= QFile(savedPath).size() > 0;

    QString text;
    for (int i = 0; i < rows; ++i) text += urlOf(rows + i) + u'\n';
    QApplication::clipboard()->setText(text);
    wait(200);
    f.paste = timedKey("ctrl+v");
    f.ok &= rowCount() == before + 2 * rows;

    // The median of five calls, each after the list has laid out the rows before it.
    std::vector<double> calls;
    for (int call = 0; call < 5; ++call) {
        wait(150);
        QElapsedTimer timer;
        timer.start();
        f.ok &=
            callAndServe(QStringLiteral("AddUrl"), {QStringLiteral("http://h/one.iso"), QString()})
                .type() == QDBusMessage::ReplyMessage;
        calls.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(calls.begin(), calls.end());
    f.addUrl = calls[2];

    f.selectAll = timedKey("ctrl+a");
    f.copy = timedKey("ctrl+c");
    wait(200);
    f.ok &= QApplication::clipboard()->text().count(u'\n') == before + 2 * rows + 5;
    f.remove = timedKey("Delete");
    f.ok &= rowCount() == 0;

    ferry.terminate();
    if (!ferry.waitForFinished(10000)) ferry.kill();
    ferry.waitForFinished();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QString display = QStringLiteral(":61");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--display" && i + 1 < argc)
            display = QString::fromLatin1(argv[++i]);
        else if (arg == "--ferry" && i + 1 < argc)
            ferryProgram() = QString::fromLocal8Bit(argv[++i]);
        else
            sizes << arg.toInt();
    }
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000, 1000000};

    QProcess xvfb, windowManager;
    BenchSupport::startDesktop(display, xvfb, windowManager, QStringLiteral("1280x1024x24"));
    qputenv("QT_QPA_PLATFORM", "xcb");
    PrivateSessionBus bus;
    if (!bus.isRunning()) {
        std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.error()));
        return 1;
    }
    QApplication app(argc, argv);
    QTemporaryDir work;

    std::printf(
        "| rows | restored at start | load Ctrl+O | save Ctrl+S | paste as many | AddUrl | select "
        "all | copy | delete all | memory with the rows | checks |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int rows : sizes) {
        const Figures f = measure(rows, work);
        std::printf(
            "| %d | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %.2f ms | %.0f ms | %.0f ms | %.0f ms "
            "| %.0f MB (+%.0f MB) | %s |\n",
            rows, f.restore, f.load, f.save, f.paste, f.addUrl, f.selectAll, f.copy, f.remove,
            f.memoryKiB / 1024.0, (f.memoryKiB - f.emptyKiB) / 1024.0, f.ok ? "ok" : "FAILED");
        std::fflush(stdout);
    }
    BenchSupport::stopDesktop(xvfb, windowManager);
    return 0;
}
