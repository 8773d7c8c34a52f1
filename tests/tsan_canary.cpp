// A deliberate data race, built only under ThreadSanitizer: a counter that a worker thread and
// a timer on the main thread both increment without any lock. The worker is a std::thread and
// the main side runs inside Qt's event loop, the way a download worker's and a window's calls
// do, so a suppression broad enough to hide this also hides races in our own code. Its test
// passes only when the race is reported.
#include <QCoreApplication>
#include <QTimer>
#include <thread>

namespace {

struct Shared {
    long counter = 0;
};

Shared shared;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::thread worker;
    QTimer::singleShot(0, &app, [&] {
        worker = std::thread([] {
            for (int i = 0; i < 200000; ++i) ++shared.counter;
        });
        for (int i = 0; i < 200000; ++i) ++shared.counter;
        worker.join();
        app.quit();
    });
    app.exec();
    return shared.counter > 0 ? 0 : 1;
}
