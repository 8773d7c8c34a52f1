#include "app/KeyringSecretStore.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace {

const QString kService = QStringLiteral("ferry");
const QString kKey = QStringLiteral("Connection/Password");

// Runs the job and waits for it at most `timeoutMs`; false when it did not finish in time. The
// caller deletes a finished job; a late one deletes itself when it finishes.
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

SecretStore::Result KeyringSecretStore::read(QString& secret) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(kKey);
    if (!runBounded(job, m_timeoutMs)) {
        m_entryUnknown = true;
        return Result::Unavailable;
    }
    const std::unique_ptr<QKeychain::Job> owner(job);
    const Result result = resultOf(job->error());
    m_entryUnknown = result == Result::Unavailable;
    if (result == Result::Ok) secret = job->textData();
    return result;
}

SecretStore::Result KeyringSecretStore::write(const QString& secret) {
    QKeychain::Job* job = nullptr;
    if (secret.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(kService);
    } else {
        auto* writeJob = new QKeychain::WritePasswordJob(kService);
        writeJob->setTextData(secret);
        job = writeJob;
    }
    job->setKey(kKey);
    if (!runBounded(job, m_timeoutMs)) return Result::Unavailable;
    const std::unique_ptr<QKeychain::Job> owner(job);
    const Result result = resultOf(job->error());
    // Removing an entry that was never there leaves the keyring as wanted.
    const Result outcome = secret.isEmpty() && result == Result::NotFound ? Result::Ok : result;
    if (outcome == Result::Ok) m_entryUnknown = false;
    return outcome;
}
