#pragma once

#include "ServerUrl.h"
#include "Transfer.h"

#include <QByteArray>
#include <QString>

namespace qen::updater {

// One GET whose whole body is wanted (the update list). Succeeds only with a 2xx answer whose
// body arrived complete and whose length fields agree.
struct FetchResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    // Why it failed, in Chinese, naming the host.
    QString error;
    // Every request of the chain went over https.
    bool overHttps = false;
};

FetchResult fetchWhole(const ServerUrl &url, const Transfer::Headers &headers, const TransferSettings &settings,
                       qint64 maxBody = 4 * 1024 * 1024);

} // namespace qen::updater
