#pragma once

#include <QEventLoopLocker>
#include <QObject>
#include <QString>
#include <memory>
#include <unordered_map>

// The document of the single main window. It holds no queue data: the queue lives in the
// view's list. Automation clients that hold it keep the application alive.
class CQueueDoc : public QObject {
    Q_OBJECT
public:
    explicit CQueueDoc(QObject* parent = nullptr);
    ~CQueueDoc() override;

    // A client (named by its bus name) holds the document; holding twice counts once.
    void lockForClient(const QString& client);
    // Returns false when the client held nothing.
    bool unlockForClient(const QString& client);
    int clientCount() const { return int(m_clientLocks.size()); }

private:
    std::unordered_map<QString, std::unique_ptr<QEventLoopLocker>> m_clientLocks;
};
