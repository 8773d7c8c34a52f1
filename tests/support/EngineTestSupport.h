#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "app/AppSettings.h"
#include "tests/support/TestHttpServer.h"

// The settings the engine's tests start from: downloads into `directory`, one attempt, new
// names for taken files, short time-outs, the end-of-run sound on, server names taken.
inline void useEngineTestSettings(AppSettings& s, const QString& directory) {
    s.m_strDownloadDir = directory + u'/';
    s.m_nRetries = 0;
    s.m_nPauseAfterUrl = 0;
    s.m_nExistingFile = 1;
    s.m_nConnectTimeout = 10;
    s.m_nReceiveTimeout = 10;
    s.m_bPlaySound = 1;
    s.m_bUseServerFileName = 1;
}

// A scripted reply with `body`, its other parts changed by `adjust`.
inline HttpBehaviour reply(const QByteArray& body,
                           const std::function<void(HttpBehaviour&)>& adjust = {}) {
    HttpBehaviour behaviour;
    behaviour.body = body;
    if (adjust) adjust(behaviour);
    return behaviour;
}
