/*
 * Sends each game action to the server as a JSON POST and turns the reply into a checked JSON
 * value. ServerRequest builds the body from the action code, the extra parameters and the game's
 * e-mail and password. It posts the body through a network manager created on first use and blocks
 * in a local event loop until the reply finishes. ParseAnswer turns the text into an object or
 * array, CheckResult reads its "re" member and warns about refusals, and Call chains the three.
 * The Quiet flag, set through TQuietRequests, suppresses boxes and the hourglass, and Unanswered
 * lets callers tell a lost request from a refused one.
 */
#include "UnitServerExchange.h"

#include "UnitCredential.h"
#include "UnitProtocolDefaults.h"
#include "UnitRequestBody.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace cubrix {

TServerExchange::TServerExchange(TGame& game, TMessageLink& messages) : Game(game), Messages(messages) {}

TServerExchange::~TServerExchange() {
    // Network is only created by the first request, so it may still be null here, which delete
    // accepts.
    delete Network;
}

QString TServerExchange::EncryptCredential(const QString& plain) const {
    // The text passes through std::string, so the protocol code works on its UTF-8 bytes.
    return QString::fromStdString(protocol::EncryptCredential(plain.toStdString(), Settings));
}

QString TServerExchange::UnscrambleKey(const QString& scrambled, const QString& seed, int offset) {
    return QString::fromStdString(
        protocol::UnscrambleKey(scrambled.toStdString(), seed.toStdString(), offset));
}

QString TServerExchange::ServerRequest(int code, const QStringList& extra) {
    std::vector<std::string> parameters;
    for (const QString& value : extra) parameters.push_back(value.toStdString());
    const std::string body =
        protocol::BuildRequestBody(code, parameters, Game.Email, Game.Password, Settings);

    // Created once and reused for every later request; the proxy is switched off, so requests go
    // to the server directly.
    if (!Network) {
        Network = new QNetworkAccessManager;
        Network->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request{QUrl(QString::fromStdString(Settings.Url))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    // The setting is in seconds and Qt takes milliseconds, so the default 60 becomes 60000.
    request.setTransferTimeout(TimeoutSeconds * 1000);

    // Raised before the nested event loop runs, so timers handled during the wait see Busy() as
    // true.
    InFlight = true;
    // Decided once, so RequestFinished is called exactly when RequestStarted was, even if Quiet
    // changes during the wait.
    const bool hourglass = Indicator && !Quiet;
    if (hourglass) Indicator->RequestStarted();
    QNetworkReply* reply = Network->post(request, QByteArray::fromStdString(body));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // A reply that has already finished would not emit finished again, so the loop is only entered
    // otherwise; user input is held back so no click can start a second request meanwhile.
    if (!reply->isFinished()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray answer = reply->readAll();
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString error = reply->errorString();
    // Released through the event loop rather than deleted while its signal connection may still be
    // active.
    reply->deleteLater();
    InFlight = false;
    if (hourglass) Indicator->RequestFinished();

    // Set by every request, so it only ever describes the most recent one.
    Unanswered = failed;
    if (failed) {
        // An HTTP error status also counts as failed here, so the body of such a reply is dropped
        // and Qt's error text is shown.
        if (!Quiet) Messages.MessageBox(error, Messages.MessageCaption(1), TMessageKind::Error);
        return {};
    }
    return QString::fromUtf8(answer);
}

std::optional<QJsonValue> TServerExchange::ParseAnswer(const QString& body) {
    // Blank text, which ServerRequest returns after a transport failure, gives no value.
    if (body.trimmed().isEmpty()) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    // A document that is not an object is taken as an array.
    if (document.isObject()) return QJsonValue(document.object());
    return QJsonValue(document.array());
}

bool TServerExchange::CheckResult(const std::optional<QJsonValue>& answer) {
    // Every path through warn returns false; Quiet only decides whether the box appears.
    auto warn = [&](const QString& english, const QString& russian) {
        if (Quiet) return false;
        Messages.MessageBox(Messages.ChooseText(english, russian), Messages.MessageCaption(0),
                            TMessageKind::Warning);
        return false;
    };
    if (!answer) return warn(QStringLiteral("The request failed."), QStringLiteral("Ошибка запроса."));
    // Answers with no result member, such as plain arrays of records, count as readable.
    if (!answer->isObject() || !answer->toObject().contains(QStringLiteral("re"))) return true;
    const int result = MemberInt(*answer, "re");
    // Any positive code is a success; zero or a negative code falls to the switch, and a value
    // matching no case reaches the final false without a box.
    if (result > 0) return true;
    using protocol::TResult;
    switch (static_cast<TResult>(result)) {
    case TResult::AccountNotFound:
        return warn(
            QStringLiteral("Account not found.\r\nCheck your email and/or password."),
            QStringLiteral("Учетная запись не найдена.\r\nПроверьте введенные почтовый ящик и/или пароль."));
    case TResult::EmailTaken:
        return warn(QStringLiteral("A player with this Email is already registered."),
                    QStringLiteral("Игрок с такимм Email уже зарегистрирован."));
    case TResult::Blocked:
        return warn(QStringLiteral("The player is blocked, contact your administrator."),
                    QStringLiteral("Игрок заблокирован, обратитесь к администратору."));
    case TResult::SeatsTaken:
        return warn(QStringLiteral("All places in the game are already taken."),
                    QStringLiteral("Все места в игре уже заняты."));
    case TResult::RequestError:
        return warn(QStringLiteral("Request execution error."), QStringLiteral("Ошибка выполнения запроса."));
    case TResult::MessageError:
        return warn(QStringLiteral("Error loading messages."), QStringLiteral("Ошибка загрузки сообщения."));
    case TResult::TooManyAttempts:
        return warn(QStringLiteral("Too many attempts.\r\nPlease wait a few minutes and try again."),
                    QStringLiteral("Слишком много попыток.\r\nПодождите несколько минут и повторите."));
    // These two refusals return false without a box.
    case TResult::LoginTaken:
    case TResult::BadEmail:
        break; // the registration window names the field itself
    }
    return false;
}

std::optional<QJsonValue> TServerExchange::Call(int code, const QStringList& extra) {
    // After a transport failure the empty text parses to no value, so CheckResult also reports the
    // request as failed.
    const std::optional<QJsonValue> answer = ParseAnswer(ServerRequest(code, extra));
    if (!CheckResult(answer)) return std::nullopt;
    return answer;
}

// Object members come in QJsonObject's order, which sorts by key, not in the order the server sent
// them.
std::vector<QJsonValue> AnswerRecords(const QJsonValue& answer) {
    std::vector<QJsonValue> records;
    if (answer.isArray()) {
        for (const QJsonValue& v : answer.toArray()) records.push_back(v);
    } else if (answer.isObject()) {
        const QJsonObject object = answer.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) records.push_back(it.value());
    }
    return records;
}

int MemberInt(const QJsonValue& record, const char* name) {
    const QJsonValue value = record.toObject().value(QLatin1String(name));
    // Text is trimmed first, so " 12 " reads 12; text that is not an integer, a missing member or
    // a record that is not an object all read as 0.
    if (value.isDouble()) return value.toInt();
    if (value.isString()) return value.toString().trimmed().toInt();
    return 0;
}

QString MemberText(const QJsonValue& record, const char* name) {
    const QJsonValue value = record.toObject().value(QLatin1String(name));
    if (value.isString()) return value.toString();
    // Numbers are formatted by QString::number, so 5 gives "5", 2.5 gives "2.5" and 1234567 gives
    // "1.23457e+06".
    if (value.isDouble()) return QString::number(value.toDouble());
    return {};
}

} // namespace cubrix
