/*
 * Serves the fleet over HTTP. The constructor routes four paths on a QHttpServer, and listen()
 * opens the bounded TCP server, binding the HTTP server to it only on success. /metrics renders
 * the fleet's states and appends how long that took. /release and /resume share one handler: it
 * checks the caller with mayRelease, reads unit and minutes from the query or a form body, and
 * answers each refusal with a plain-text 403, 400 or 404.
 */
#include "metrics_server.h"

#include "metrics_text.h"
#include "release_rule.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

namespace orvix::exporter {

namespace {

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse plainText(const std::string& text, Status status)
{
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), QByteArray::fromStdString(text), status);
}

// A parameter from the URL's query, else from a form in the body.
std::optional<std::string> parameter(const QHttpServerRequest& request, const QString& name)
{
    // The URL's query is tried first, so it wins when both it and the body carry the name.
    for (const QUrlQuery& query : {request.query(), QUrlQuery(QString::fromUtf8(request.body()))}) {
        if (query.hasQueryItem(name))
            return query.queryItemValue(name, QUrl::FullyDecoded).toStdString();
    }
    return std::nullopt;
}

constexpr const char* kIndexPage =
    "<!DOCTYPE html>\n<html><head><title>orvix-exporter</title></head>\n"
    "<body><h1>orvix-exporter</h1><p><a href=\"/metrics\">Metrics</a></p></body></html>\n";

} // namespace

bool isFromThisMachine(const QHostAddress& address)
{
    bool ipv4 = false;
    const quint32 asIpv4 = address.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(asIpv4).isLoopback() : address.isLoopback();
}

// The TCP server is parented to this object, so Qt deletes it along with the MetricsServer.
MetricsServer::MetricsServer(Fleet& fleet, std::string version, std::optional<std::string> releaseToken,
                             ConnectionLimits limits, Clock clock)
    : fleet_(fleet),
      version_(std::move(version)),
      releaseToken_(std::move(releaseToken)),
      clock_(std::move(clock)),
      tcp_(new BoundedTcpServer(limits, this))
{
    using Method = QHttpServerRequest::Method;
    http_.route(QStringLiteral("/metrics"), Method::Get, [this] { return metrics(); });
    http_.route(QStringLiteral("/"), Method::Get, [] {
        return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), QByteArray(kIndexPage));
    });
    http_.route(QStringLiteral("/release"), Method::Post,
                [this](const QHttpServerRequest& request) { return release(request, false); });
    http_.route(QStringLiteral("/resume"), Method::Post,
                [this](const QHttpServerRequest& request) { return release(request, true); });
}

std::optional<std::string> MetricsServer::listen(const ListenAddress& address)
{
    // An empty host means every address, matching ListenAddress's rule.
    const QHostAddress host = address.host.empty() ? QHostAddress(QHostAddress::Any)
                                                   : QHostAddress(QString::fromStdString(address.host));
    // On failure the HTTP server is left unbound and Qt's reason is returned, such as a port in
    // use.
    if (!tcp_->listen(host, address.port))
        return tcp_->errorString().toStdString();
    http_.bind(tcp_);
    return std::nullopt;
}

quint16 MetricsServer::port() const
{
    return tcp_->serverPort();
}

QHttpServerResponse MetricsServer::metrics() const
{
    // Only the rendering is timed; its duration is appended as the last family.
    const auto start = std::chrono::steady_clock::now();
    std::string text = metricsText(fleet_.states(), clock_(), version_);
    text += scrapeDurationText(std::chrono::steady_clock::now() - start);
    return QHttpServerResponse(QByteArray(kMetricsContentType.data(), static_cast<qsizetype>(kMetricsContentType.size())),
                               QByteArray::fromStdString(text));
}

QHttpServerResponse MetricsServer::release(const QHttpServerRequest& request, bool resume)
{
    const std::string authorization = request.value(QByteArrayLiteral("Authorization")).toStdString();
    // An empty Authorization header counts as none, so mayRelease then decides on the caller's
    // address and the token alone.
    if (!mayRelease(isFromThisMachine(request.remoteAddress()),
                    authorization.empty() ? std::nullopt : std::optional<std::string_view>(authorization), releaseToken_))
        return plainText("releases are taken from this machine, or with the release token\n", Status::Forbidden);
    const std::optional<std::string> name = parameter(request, QStringLiteral("unit"));
    // An empty or missing name is a bad request and never reaches the fleet.
    if (!name || name->empty())
        return plainText("give the unit: unit=NAME\n", Status::BadRequest);
    if (resume) {
        if (!fleet_.resume(*name))
            return plainText("no unit is called " + *name + "\n", Status::NotFound);
        return plainText("resumed " + *name + "\n", Status::Ok);
    }
    const std::optional<std::string> given = parameter(request, QStringLiteral("minutes"));
    // releaseMinutes decides both what a missing minutes means and which values fall out of range.
    const std::optional<std::chrono::minutes> minutes = releaseMinutes(given);
    if (!minutes)
        return plainText("minutes=" + given.value_or("") + " is not a whole number of minutes from 1 to " +
                             std::to_string(kLongestRelease.count()) + "\n",
                         Status::BadRequest);
    if (!fleet_.release(*name, *minutes))
        return plainText("no unit is called " + *name + "\n", Status::NotFound);
    // "1 minute" but "30 minutes".
    const std::string count = std::to_string(minutes->count()) + (minutes->count() == 1 ? " minute" : " minutes");
    return plainText("released " + *name + " for " + count + "\n", Status::Ok);
}

} // namespace orvix::exporter
