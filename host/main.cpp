#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>

#include "host/CallerOrigin.h"
#include "host/FerryClient.h"
#include "host/NativeHost.h"
#include "host/NativeMessageChannel.h"

namespace {

constexpr int kStartTimeoutMs = 30000;

// The Ferry beside this program (an installed or a built pair), else the one on the PATH.
QString ferryProgram() {
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/ferry"));
    if (beside.isExecutable()) return beside.filePath();
    return QStandardPaths::findExecutable(QStringLiteral("ferry"));
}

// Standard output carries the browser's frames only: the host keeps it on a descriptor of its
// own and points descriptor 1 at standard error, so a stray print of any library cannot break
// the protocol. -1 when that fails.
int takeProtocolOutput() {
    const int protocol = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (protocol < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return -1;
    return protocol;
}

}  // namespace

int main(int argc, char** argv) {
    const int protocolOut = takeProtocolOutput();
    if (protocolOut < 0) return 1;
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ferry-native-host"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    NativeMessageChannel channel(STDIN_FILENO, protocolOut);
    FerryClient ferry(ferryProgram(), kStartTimeoutMs);
    NativeHost host(channel, ferry, CallerOrigin::isOwnExtension(arguments));
    return host.serve();
}
