/*
 * Keeps at most one long-poll request to the game server in flight, for one game. Start resets the
 * known record count and sends. Finished does one of three things: it resends on the server's
 * timeout, it reports an end through OnStopped, or it passes the records to OnChange and sends the
 * next wait with the newest count. That next wait goes out at once when the count grew and after
 * NoProgressPauseMs when it did not. Generation, raised by every Start and Stop, lets Finished and
 * the delayed send see that a handler or caller has taken over.
 */
#include "UnitChangeWaiter.h"

#include "UnitRequestBody.h"
#include "UnitServerExchange.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace cubrix {

TChangeWaiter::TChangeWaiter(const TGame& game, QObject* parent) : QObject(parent), Game(game) {}

// Stop disconnects and aborts a running request, so Finished is not called on an object being
// destroyed.
TChangeWaiter::~TChangeWaiter() {
    Stop();
}

// Example: an answer with "STATUS" and "COUNT" 7 is itself the one record, with count 7; a list
// whose records carry COUNT 5 and 7 gives both records and count 7. Records that are not objects
// are skipped.
QJsonValue ChangeRecords(const QJsonValue& answer, int& count) {
    count = -1;
    const auto countOf = [&count](const QJsonValue& value) {
        if (value.isObject() && value.toObject().contains(QStringLiteral("COUNT")))
            count = std::max(count, MemberInt(value, "COUNT"));
    };
    countOf(answer);
    QJsonArray records;
    if (answer.isObject() && answer.toObject().contains(QStringLiteral("STATUS"))) {
        records.append(answer);
    } else {
        for (const QJsonValue& record : AnswerRecords(answer))
            if (record.isObject()) {
                countOf(record);
                records.append(record);
            }
    }
    return records;
}

void TChangeWaiter::Start(int gameId) {
    // Asking again for the game already awaited keeps the running request.
    if (Reply && WaitedGame == gameId) return;
    Stop();
    ++Generation;
    WaitedGame = gameId;
    KnownRecords = 0;
    Send();
}

void TChangeWaiter::Stop() {
    // Raised even with no request running, so a pending delayed send is cancelled too.
    ++Generation;
    if (!Reply) return;
    QNetworkReply* reply = Reply;
    Reply = nullptr; // its finished signal, raised by abort(), is no answer any more
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void TChangeWaiter::Send() {
    // Finished compares the server's count with this to tell progress from a repeat.
    SentRecords = KnownRecords;
    if (!Network) {
        Network = new QNetworkAccessManager(this);
        Network->setProxy(QNetworkProxy::NoProxy);
    }
    const std::string body = protocol::BuildRequestBody(
        protocol::TAction::WaitForChange, {std::to_string(WaitedGame), std::to_string(KnownRecords)},
        Game.Email, Game.Password, Settings);
    QNetworkRequest request{QUrl(QString::fromStdString(Settings.Url))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    request.setTransferTimeout(TimeoutSeconds * 1000);
    Reply = Network->post(request, QByteArray::fromStdString(body));
    connect(Reply, &QNetworkReply::finished, this, &TChangeWaiter::Finished);
}

void TChangeWaiter::Finished() {
    QNetworkReply* reply = Reply;
    if (!reply) return;
    // Cleared before any handler runs, so Waiting() is false inside them and a handler may call
    // Start.
    Reply = nullptr;
    reply->deleteLater();
    const bool failed = reply->error() != QNetworkReply::NoError;
    const auto answer =
        failed ? std::nullopt : TServerExchange::ParseAnswer(QString::fromUtf8(reply->readAll()));
    if (!answer) {
        if (OnStopped) OnStopped(!failed);
        return;
    }
    if (answer->isObject() && answer->toObject().contains(QStringLiteral("re"))) {
        if (MemberInt(*answer, "re") == protocol::NoChangeInTime) {
            Send(); // the server's wait time passed without a change
            return;
        }
        if (OnStopped) OnStopped(true);
        return;
    }
    int count = -1;
    const QJsonValue records = ChangeRecords(*answer, count);
    if (count < 0 || records.toArray().isEmpty()) {
        if (OnStopped) OnStopped(true); // not the answer of a server that knows the action
        return;
    }
    KnownRecords = count;
    const int generation = Generation;
    if (OnChange) OnChange(records);
    // The handler may have stopped this wait or begun another.
    if (Generation != generation || Reply) return;
    // Example: sent with 10 records and told 12, the next wait starts at once with 12; told 10
    // again, it starts after the pause.
    if (count > SentRecords) {
        Send();
        return;
    }
    QTimer::singleShot(NoProgressPauseMs, this, [this, generation] {
        if (Generation == generation && !Reply) Send();
    });
}

} // namespace cubrix
