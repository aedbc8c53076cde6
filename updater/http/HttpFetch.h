#pragma once

#include "HttpUrl.h"
#include "SocketStream.h"

#include <QByteArray>
#include <QString>

namespace qen::updater {

// One GET whose whole body is wanted (the update list). Succeeds only with a 2xx answer whose
// body arrived complete; a redirect is an answer like any other and is not followed.
struct FetchResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
};

FetchResult fetchWhole(const HttpUrl &url, const QByteArray &extraHeaderLines, const Waiting &waiting,
                       qint64 maxBody = 4 * 1024 * 1024);

} // namespace qen::updater
