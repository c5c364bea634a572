// The wait for changes (action 34) against a loopback peer that holds each request until the test
// answers it: the parameters of every wait, a record handed on with the next wait at the count the
// server named, a timeout answered by waiting again, and a refusal or a broken connection ending it.
#include "UnitChangeWaiter.h"
#include "UnitServerExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace cubrix::test {

namespace {

bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A loopback HTTP peer that keeps every request open until the test answers or drops it.
class THoldingPeer {
  public:
    struct TRequest {
        QJsonObject Body;
        QTcpSocket* Socket;
    };
    THoldingPeer() {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray head = buffer->left(end).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const int length =
                        at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                    if (buffer->size() < end + 4 + length) return;
                    Requests.push_back(
                        {QJsonDocument::fromJson(buffer->mid(end + 4, length)).object(), socket});
                    buffer->clear();
                });
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/actionV.php").arg(Server.serverPort()); }
    void Answer(size_t index, const QByteArray& body) {
        QTcpSocket* socket = Requests.at(index).Socket;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    void Drop(size_t index) { Requests.at(index).Socket->abort(); }
    // "p1", "p4", "p5" of a request.
    QStringList Parameters(size_t index) const {
        const QJsonObject& body = Requests.at(index).Body;
        return {body.value("p1").toString(), body.value("p4").toString(), body.value("p5").toString()};
    }
    std::vector<TRequest> Requests;

  private:
    QTcpServer Server;
};

struct TWaiting {
    THoldingPeer peer;
    TGame game;
    TChangeWaiter waiter{game};
    std::vector<QJsonValue> changes;
    std::vector<bool> stops;

    TWaiting() {
        game.Email = "ann@example.org";
        game.Password = "secret-ann";
        auto settings = protocol::DefaultProtocolSettings();
        settings.Url = peer.Url().toStdString();
        waiter.SetSettings(settings);
        waiter.OnChange = [this](const QJsonValue& records) { changes.push_back(records); };
        waiter.OnStopped = [this](bool refused) { stops.push_back(refused); };
    }
    bool Requests(size_t n) {
        return WaitFor([&] { return peer.Requests.size() >= n; });
    }
};

} // namespace

TEST(ChangeWaiter, HandsOnEachChangeAndWaitsAgainFromTheCountNamed) {
    TWaiting w;
    w.waiter.Start(57);
    ASSERT_TRUE(w.Requests(1));
    EXPECT_EQ(w.peer.Parameters(0), (QStringList{"34", "57", "0"}));
    EXPECT_FALSE(w.peer.Requests[0].Body.value("p2").toString().isEmpty()); // the usual credentials

    w.peer.Answer(0, R"([{"STATUS":3,"LEVEL_1":"x","COUNT":2}])");
    ASSERT_TRUE(w.Requests(2));
    ASSERT_EQ(w.changes.size(), 1u);
    EXPECT_EQ(MemberInt(AnswerRecords(w.changes[0]).at(0), "STATUS"), 3);
    EXPECT_EQ(w.peer.Parameters(1), (QStringList{"34", "57", "2"}));
    EXPECT_EQ(w.waiter.Records(), 2);

    // The server's wait time passed: wait again for the same count, nothing handed on.
    w.peer.Answer(1, R"({"re":0})");
    ASSERT_TRUE(w.Requests(3));
    EXPECT_EQ(w.peer.Parameters(2), (QStringList{"34", "57", "2"}));
    EXPECT_EQ(w.changes.size(), 1u);

    // A record on its own (not in a list) is taken as well.
    w.peer.Answer(2, R"({"STATUS":2,"COUNT":3})");
    ASSERT_TRUE(w.Requests(4));
    EXPECT_EQ(w.changes.size(), 2u);
    EXPECT_EQ(w.peer.Parameters(3), (QStringList{"34", "57", "3"}));

    // An answer that names no more records than were sent is no progress: the next wait comes later.
    w.waiter.NoProgressPauseMs = 300;
    w.peer.Answer(3, R"([{"STATUS":2,"COUNT":3}])");
    ASSERT_TRUE(WaitFor([&] { return w.changes.size() == 3; }));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(w.peer.Requests.size(), 4u);
    ASSERT_TRUE(w.Requests(5));
    EXPECT_EQ(w.peer.Parameters(4), (QStringList{"34", "57", "3"}));

    // Another game: the open wait ends and one for the new game begins, from no records.
    w.waiter.Start(58);
    ASSERT_TRUE(w.Requests(6));
    EXPECT_EQ(w.peer.Parameters(5), (QStringList{"34", "58", "0"}));
    w.waiter.Stop();
    EXPECT_FALSE(w.waiter.Waiting());
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(w.peer.Requests.size(), 6u);
    EXPECT_TRUE(w.stops.empty());
}

TEST(ChangeWaiter, RefusalOrBrokenConnectionEndsTheWait) {
    TWaiting w;
    w.waiter.Start(7);
    ASSERT_TRUE(w.Requests(1));
    w.peer.Answer(0, R"({"re":-4})"); // a server that does not know the action
    ASSERT_TRUE(WaitFor([&] { return !w.stops.empty(); }));
    EXPECT_EQ(w.stops, std::vector<bool>{true});
    EXPECT_FALSE(w.waiter.Waiting());

    w.waiter.Start(7);
    ASSERT_TRUE(w.Requests(2));
    // The connection breaks without an answer (the network client may try once more on its own).
    size_t dropped = 1;
    ASSERT_TRUE(WaitFor([&] {
        while (dropped < w.peer.Requests.size()) w.peer.Drop(dropped++);
        return w.stops.size() == 2;
    }));
    EXPECT_EQ(w.stops, (std::vector<bool>{true, false}));

    // An answer without a count is not one of a server that knows the action.
    const size_t sent = w.peer.Requests.size();
    w.waiter.Start(7);
    ASSERT_TRUE(w.Requests(sent + 1));
    w.peer.Answer(sent, R"([{"STATUS":3}])");
    ASSERT_TRUE(WaitFor([&] { return w.stops.size() == 3; }));
    EXPECT_TRUE(w.changes.empty());
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(w.peer.Requests.size(), sent + 1);
}

} // namespace cubrix::test
