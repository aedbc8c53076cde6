/*
 * Fetches one response body whole into memory, capped at maxBody, and returns its status, body,
 * https origin and error text.
 */
#include "ListFetch.h"

#include "ResponseFields.h"

namespace qen::updater {

FetchResult fetchWhole(const ServerUrl &url, const Transfer::Headers &headers, const TransferSettings &settings,
                       qint64 maxBody)
{
    FetchResult result;
    Transfer transfer(settings);
    const QString tooLarge = QStringLiteral("：应答内容过大");
    const Transfer::Handlers handlers{
        [&](const QNetworkReply &reply) {
            const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A non-2xx answer is not failed here, so the transfer ends normally and the status
            // text becomes the error.
            if (status < 200 || status > 299)
                return true; // judged below, once the transfer has ended
            const auto length = singleLength(reply);
            if (!length) {
                transfer.fail(transfer.host() + QStringLiteral("：应答的长度字段互相矛盾"));
                return false;
            }
            // Refused before any body arrives; an unknown length of -1 passes and the body check
            // below enforces the cap.
            if (*length > maxBody) {
                transfer.fail(transfer.host() + tooLarge);
                return false;
            }
            return true;
        },
        [&](const QByteArray &bytes) {
            // Example: with maxBody 100, pieces of 60 and 60 give 120 bytes and fail on the second
            // piece.
            result.body += bytes;
            if (result.body.size() <= maxBody)
                return true;
            transfer.fail(transfer.host() + tooLarge);
            return false;
        }};
    const Transfer::Outcome outcome = transfer.run("GET", url, headers, handlers);
    result.status = transfer.status();
    if (outcome == Transfer::Outcome::Stopped) {
        result.error = QStringLiteral("已中断");
    } else if (outcome == Transfer::Outcome::Failed) {
        result.error = transfer.failure();
    } else if (result.status < 200 || result.status > 299) {
        result.error = transfer.host() + QStringLiteral("：") + transfer.statusText();
    } else {
        result.ok = true;
        // True only when the transfer took no plain-http hop.
        result.overHttps = !transfer.wentOverHttp();
    }
    // A failed fetch never returns a partial body.
    if (!result.ok)
        result.body.clear();
    return result;
}

} // namespace qen::updater
