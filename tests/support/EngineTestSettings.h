#pragma once

#include <QString>

#include "app/AppSettings.h"

// The settings the engine's tests start from: downloads into `directory`, one attempt, new
// names for taken files, short time-outs, the end-of-run sound on.
inline void useEngineTestSettings(AppSettings& s, const QString& directory) {
    s.m_strDownloadDir = directory + u'/';
    s.m_nRetries = 0;
    s.m_nExistingFile = 1;
    s.m_nConnectTimeout = 10;
    s.m_nReceiveTimeout = 10;
    s.m_bPlaySound = 1;
}
