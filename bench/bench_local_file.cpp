// Writes a file in 1 KiB blocks through LocalFile, as a download run does, and copies the same
// bytes with cp for comparison; prints both times and their ratio. Then times the figures a run
// computes after each block (ProgressFigures::afterBlock) and the page check of one block.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "engine/DownloadFolder.h"
#include "engine/ErrorPageCheck.h"
#include "engine/LocalFile.h"
#include "engine/ProgressFigures.h"

namespace {

constexpr qint64 kBlock = 1024;

// Returns seconds, or -1 as soon as a step fails. The time covers opening the folder and creating
// and closing the file as well as the writes.
double writeThroughLocalFile(const QString& dir, const QByteArray& data) {
    QElapsedTimer timer;
    timer.start();
    DownloadFolder folder;
    LocalFile file;
    if (!folder.open(dir) ||
        file.create(folder, QStringLiteral("ferry.bin")) != LocalFile::Opened::Yes)
        return -1;
    // Each write passes a full kBlock, so the data size must be a multiple of 1024 or the last one
    // would read past the end; main's whole MiB sizes keep to this.
    for (qint64 at = 0; at < data.size(); at += kBlock)
        if (!file.write(data.constData() + at, kBlock)) return -1;
    if (!file.close()) return -1;
    return timer.nsecsElapsed() / 1e9;
}

// The time includes starting the cp process; a non-zero exit code gives -1.
double copyWithCp(const QString& source, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    const int rc = QProcess::execute(QStringLiteral("cp"), {source, target});
    return rc == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

double nanosecondsPerCall(qint64 calls, auto&& call) {
    QElapsedTimer timer;
    timer.start();
    for (qint64 i = 0; i < calls; ++i) call(i);
    return double(timer.nsecsElapsed()) / double(calls);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u'/';

    QByteArray data(mib * 1024 * 1024, Qt::Uninitialized);
    // 251 is prime, so the bytes repeat every 251 and neighbouring 1024-byte blocks differ: offset
    // 36 gives 252 % 251 = 1.
    for (qsizetype i = 0; i < data.size(); ++i) data[i] = char(i * 7 % 251);
    QFile source(dir + QStringLiteral("source.bin"));
    if (!source.open(QIODevice::WriteOnly) || source.write(data) != data.size()) return 1;
    // Closing flushes QFile's buffer, so cp finds the whole file.
    source.close();

    const double ours = writeThroughLocalFile(dir, data);
    const double peer = copyWithCp(source.fileName(), dir + QStringLiteral("cp.bin"));
    if (ours < 0 || peer < 0) return 1;
    std::printf("write %lld MiB in 1 KiB blocks: LocalFile %.3f s, cp %.3f s, ratio %.2f\n", mib,
                ours, peer, ours / peer);

    const qint64 blocks = mib * 1024;
    const double figures = nanosecondsPerCall(blocks, [&](qint64 i) {
        // The second argument starts at 1 and grows by one every 100000 blocks, reaching 3 with
        // the default 262144 blocks.
        const ProgressFigures::Attempt attempt{i * kBlock, 0, data.size(), 0};
        const ProgressSample sample = ProgressFigures::afterBlock(attempt, 1 + i / 100000);
        // Using the result keeps the optimizer from dropping the timed call.
        if (sample.received < 0) std::abort();
    });
    // The pattern leaves zero bytes at 0, 251, 502, 753 and 1004; they become 'x' before the
    // check, which has to answer Clean.
    const QByteArray block = data.left(kBlock).replace('\0', 'x');
    const double check = nanosecondsPerCall(100000, [&](qint64) {
        if (ErrorPageCheck::check(200, block.constData(), block.size()).kind !=
            ErrorPageCheck::Kind::Clean)
            std::abort();
    });
    // A GiB holds 1024 * 1024 blocks, so 100 ns per block prints as 0.10 s.
    std::printf("afterBlock %.0f ns per block (%.2f s per GiB), page check %.0f ns per block\n",
                figures, figures * 1024 * 1024 / 1e9, check);
    return 0;
}
