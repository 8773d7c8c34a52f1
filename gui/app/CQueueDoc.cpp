/*
 * Keeps one QEventLoopLocker per client name, so Qt's automatic quit waits until the last lock is
 * gone.
 */
#include "gui/app/CQueueDoc.h"

CQueueDoc::CQueueDoc(QObject* parent) : QObject(parent) {}

CQueueDoc::~CQueueDoc() = default;

void CQueueDoc::lockForClient(const QString& client) {
    if (!m_clientLocks.count(client))
        m_clientLocks.emplace(client, std::make_unique<QEventLoopLocker>());
}

bool CQueueDoc::unlockForClient(const QString& client) { return m_clientLocks.erase(client) > 0; }
