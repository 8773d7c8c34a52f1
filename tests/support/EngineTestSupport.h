#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include <sys/xattr.h>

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
    s.m_bShowErrorBoxes = 1;
    s.m_bShowDownloadWindows = 1;
    s.m_bRateInBits = 1;
}

// A scripted reply with `body`, its other parts changed by `adjust`.
inline HttpBehaviour reply(const QByteArray& body,
                           const std::function<void(HttpBehaviour&)>& adjust = {}) {
    HttpBehaviour behaviour;
    behaviour.body = body;
    if (adjust) adjust(behaviour);
    return behaviour;
}

// Sets an extended attribute of a file, as a download records its origin.
inline void setAttribute(const QString& path, const char* name, const QByteArray& value) {
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                         size_t(value.size()), 0),
              0);
}
