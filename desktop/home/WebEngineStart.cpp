/*
 * Turns off Chromium's sandbox through its environment variable, only when the effective user is
 * root.
 */
#include "WebEngineStart.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace qen::desktop {

void prepareWebEngine()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace qen::desktop
