#include "app/KeyringSecretStore.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

const QString kService = QStringLiteral("ferry");
const QString kKey = QStringLiteral("Connection/Password");

// Runs the job and waits for it at most `timeoutMs`; false when it did not finish in time. The
// caller deletes a finished job; a late one deletes itself when it finishes. Only read() waits
// so; the program's start-up reads through readLater, which never waits.
bool runBounded(QKeychain::Job* job, int timeoutMs) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    return finished;
}

SecretStore::Result resultOf(QKeychain::Error error) {
    switch (error) {
        case QKeychain::NoError:
            return SecretStore::Result::Ok;
        case QKeychain::EntryNotFound:
            return SecretStore::Result::NotFound;
        default:
            return SecretStore::Result::Unavailable;
    }
}

}  // namespace

KeyringSecretStore::KeyringSecretStore(int timeoutMs, Held held)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->timeoutMs = timeoutMs;
    m_shared->held = std::move(held);
}

KeyringSecretStore::~KeyringSecretStore() {
    m_shared->alive = false;
    m_shared->held = nullptr;
    m_shared->afterRead.clear();
}

SecretStore::Result KeyringSecretStore::read(QString& secret) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(kKey);
    if (!runBounded(job, m_shared->timeoutMs)) {
        m_shared->entryUnknown = true;
        return Result::Unavailable;
    }
    const std::unique_ptr<QKeychain::Job> owner(job);
    const Result result = resultOf(job->error());
    m_shared->entryUnknown = result == Result::Unavailable;
    if (result == Result::Ok) secret = job->textData();
    return result;
}

void KeyringSecretStore::readLater(ReadAnswer answer) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(kKey);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    ++m_shared->readsWaiting;
    m_shared->entryUnknown = true;
    // Whichever comes first, the keyring's answer or the time-out, is the one answer given;
    // then what waited for the read runs, in the order it came.
    auto pending = std::make_shared<ReadAnswer>(std::move(answer));
    const auto give = [pending, shared = m_shared](Result result, const QString& secret) {
        if (!*pending || !shared->alive) return;
        const ReadAnswer once = std::exchange(*pending, nullptr);
        shared->entryUnknown = result == Result::Unavailable;
        once(result, secret);
        if (--shared->readsWaiting > 0) return;
        for (const auto& then : std::exchange(shared->afterRead, {})) then();
    };
    QObject::connect(job, &QKeychain::Job::finished, job, [give](QKeychain::Job* done) {
        const Result result = resultOf(done->error());
        const auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
        give(result, result == Result::Ok ? read->textData() : QString());
    });
    QTimer::singleShot(m_shared->timeoutMs, job, [give] { give(Result::Unavailable, {}); });
    job->start();
}

void KeyringSecretStore::whenRead(std::function<void()> then) {
    if (reading())
        m_shared->afterRead.push_back(std::move(then));
    else
        then();
}

void KeyringSecretStore::write(const QString& secret, Answer answer) {
    startWrite(m_shared, secret, std::move(answer));
}

void KeyringSecretStore::startWrite(const std::shared_ptr<Shared>& shared, const QString& secret,
                                    Answer answer) {
    QKeychain::Job* job = nullptr;
    if (secret.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(kService);
    } else {
        auto* writeJob = new QKeychain::WritePasswordJob(kService);
        writeJob->setTextData(secret);
        job = writeJob;
    }
    job->setKey(kKey);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    // Whichever comes first, the keyring's answer or the time-out, is the one answer given.
    auto pending = std::make_shared<Answer>(std::move(answer));
    const auto give = [pending](Result result) {
        if (!*pending) return false;
        const Answer once = std::exchange(*pending, nullptr);
        once(result);
        return true;
    };
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [give, shared, secret](QKeychain::Job* done) {
                         const Result result = resultOf(done->error());
                         // Removing an entry that was never there leaves the keyring as wanted.
                         const Result outcome =
                             secret.isEmpty() && result == Result::NotFound ? Result::Ok : result;
                         if (outcome == Result::Ok) shared->entryUnknown = false;
                         if (give(outcome) || outcome != Result::Ok || !shared->held) return;
                         // Given up on, yet taken: the keyring goes back to what the program
                         // holds, which the write's caller settled on meanwhile.
                         const QString held = shared->held();
                         if (held != secret) startWrite(shared, held, [](Result) {});
                     });
    QTimer::singleShot(shared->timeoutMs, job, [give] { give(Result::Unavailable); });
    job->start();
}
