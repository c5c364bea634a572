// The client's side of the server exchange: the exact request bodies on the wire, the credential
// cipher against an independent computation, the result check with its messages, transport
// errors, and a conversation with our real game server.
#include "../gameserver/ServerHarness.h"
#include "UnitCredential.h"
#include "UnitServerExchange.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace cubrix::test {

namespace {

struct TShown {
    QString Text, Caption;
    TMessageKind Kind;
};

// Records every box with its caption and kind, and answers true.
class TRecordingMessages : public TMessageLink {
  public:
    bool IsEnglish = true;
    std::vector<TShown> Shown;
    bool English() const override { return IsEnglish; }
    bool MessageBox(const QString& text, const QString& caption, TMessageKind kind) override {
        Shown.push_back({text, caption, kind});
        return true;
    }
};

// A loopback HTTP peer that records each request body and answers with a fixed body.
class TRecordingPeer {
  public:
    // Port 0 lets the system choose a free port, which Url reports.
    explicit TRecordingPeer(QByteArray answer) : Answer(std::move(answer)) {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = Server.nextPendingConnection();
            // The buffer is shared with the socket's readyRead handler, so a request arriving in
            // several pieces is collected across calls.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                // Waits for the blank line that ends the headers. The headers are lowercased so
                // the length field matches in any case, and a missing field means an empty body.
                if (end < 0) return;
                const QByteArray head = buffer->left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // 15 is the length of "content-length:". For a header line "content-length: 42",
                // the slice is " 42", trimmed to 42.
                const int length =
                    at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                // Only a complete body is recorded and answered. The reply closes the connection,
                // so each request uses its own socket.
                if (buffer->size() < end + 4 + length) return;
                Bodies.push_back(buffer->mid(end + 4, length));
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: "
                              "close\r\nContent-Length: " +
                              QByteArray::number(Answer.size()) + "\r\n\r\n" + Answer);
                socket->disconnectFromHost();
            });
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/actionV.php").arg(Server.serverPort()); }
    std::vector<QByteArray> Bodies;

  private:
    QTcpServer Server;
    QByteArray Answer;
};

struct Exchange {
    TGame game;
    TRecordingMessages messages;
    TServerExchange server{game, messages};
    // Sets a default email and password and a 20-second timeout; the game carries the credentials
    // that the exchange encrypts.
    explicit Exchange(const QString& url, std::string email = "ann@example.org",
                      std::string password = "secret1") {
        auto settings = protocol::DefaultProtocolSettings();
        settings.Url = url.toStdString();
        server.SetSettings(settings);
        server.SetTimeoutSeconds(20);
        game.Email = std::move(email);
        game.Password = std::move(password);
    }
};

// AES-128-CBC, PKCS #7, Base64 and reversal computed here with OpenSSL directly.
QString IndependentCipher(const QByteArray& plain) {
    const auto settings = protocol::DefaultProtocolSettings();
    // Each real byte is the scrambled byte minus the seed byte at the same position, cycling
    // through the seed, plus the offset. The char cast wraps the sum into a byte.
    auto unscramble = [&](const std::string& text) {
        QByteArray out;
        for (size_t i = 0; i < text.size(); ++i)
            out +=
                char(static_cast<unsigned char>(text[i]) -
                     static_cast<unsigned char>(settings.Seed[i % settings.Seed.size()]) + settings.Offset);
        return out;
    };
    // Only the first 16 unscrambled key bytes are used, as AES-128 needs.
    const QByteArray key = unscramble(settings.Key).left(16), iv = unscramble(settings.Vector);
    QByteArray masked = plain;
    // Each plain byte is XORed with the mask before encryption.
    for (char& c : masked) c = char(static_cast<unsigned char>(c) ^ settings.Mask);
    // PKCS #7 padding adds at most one full block, so 32 spare bytes leave room for EncryptFinal.
    QByteArray cipher(masked.size() + 32, '\0');
    int length = 0, tail = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &length,
                      reinterpret_cast<const unsigned char*>(masked.data()), masked.size());
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + length, &tail);
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(length + tail);
    QString text = QString::fromLatin1(cipher.toBase64());
    // The Base64 text is reversed, so its '=' padding ends up at the front.
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

TEST(ServerExchange, RequestBodiesOnTheWire) {
    TRecordingPeer peer(R"({"re":1})");
    Exchange client(peer.Url());
    client.server.ServerRequest(21, {QStringLiteral("2")});
    // Fields go out as p1 for the request code, then p4 onward for the arguments in order, then
    // the encrypted email and password as p2 and p3. Quotes and backslashes in arguments are
    // escaped.
    client.server.ServerRequest(22, {QStringLiteral("Friday \"blitz\" \\ night"), "2", "1", "1", "224", "7"});
    client.server.ServerRequest(41, {});
    ASSERT_EQ(peer.Bodies.size(), 3u);
    const QString email = client.server.EncryptCredential("ann@example.org");
    const QString password = client.server.EncryptCredential("secret1");
    EXPECT_EQ(QString::fromUtf8(peer.Bodies[0]),
              QStringLiteral(R"({"p1":"21", "p4":"2", "p2":"%1", "p3":"%2"})").arg(email, password));
    EXPECT_EQ(QString::fromUtf8(peer.Bodies[1]),
              QStringLiteral(R"({"p1":"22", "p4":"Friday \"blitz\" \\ night", "p5":"2", "p6":"1", "p7":"1", )"
                             R"("p8":"224", "p9":"7", "p2":"%1", "p3":"%2"})")
                  .arg(email, password));
    EXPECT_EQ(QString::fromUtf8(peer.Bodies[2]),
              QStringLiteral(R"({"p1":"41", "p2":"%1", "p3":"%2"})").arg(email, password));
    // The peer's answer passes the result check, so no message is shown.
    EXPECT_TRUE(client.messages.Shown.empty());
}

TEST(ServerExchange, CredentialCipherMatchesAnIndependentComputation) {
    Exchange client(QStringLiteral("http://127.0.0.1:1/actionV.php"));
    for (const QByteArray& plain : {QByteArray(), QByteArray("a"), QByteArray("ann@example.org"),
                                    QByteArray("sixteen-bytes-16"), QByteArray("Пароль-пароль")}) {
        const QString encrypted = client.server.EncryptCredential(QString::fromUtf8(plain));
        EXPECT_EQ(encrypted, IndependentCipher(plain)) << plain.toStdString();
        // PKCS #7 always pads, so n bytes fill n / 16 + 1 blocks. Base64 turns 16 * blocks bytes
        // into 4 * ceil(16 * blocks / 3) characters. plain.size() counts UTF-8 bytes.
        const int blocks = plain.size() / 16 + 1;
        EXPECT_EQ(encrypted.size(), 4 * ((16 * blocks + 2) / 3)) << plain.toStdString();
    }
    // Three bytes fill one block: 16 bytes give 24 Base64 characters ending in two '=', which the
    // reversal puts first.
    const QString short1 = client.server.EncryptCredential("abc");
    EXPECT_EQ(short1.size(), 24);
    EXPECT_TRUE(short1.startsWith("==") && short1[2] != '=');
    EXPECT_EQ(client.server.EncryptCredential("").size(), 24);
    // Sixteen bytes need a second block of pure padding: 32 bytes give 44 characters with one '='.
    const QString sixteen = client.server.EncryptCredential("0123456789abcdef");
    EXPECT_EQ(sixteen.size(), 44);
    EXPECT_TRUE(sixteen.startsWith("=") && sixteen[1] != '=');
    EXPECT_EQ(client.server.EncryptCredential("abc"), short1); // fixed key and vector
}

struct ResultCase {
    const char* body;
    bool passes;
    const char* english; // the message, or "" for none
    const char* russian;
};

class ResultCheck : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultCheck, PassesOrTellsWhy) {
    const ResultCase& rc = GetParam();
    // Each case runs in both languages on a fresh client, so only that run's messages are counted.
    for (bool english : {true, false}) {
        Exchange client(QStringLiteral("http://127.0.0.1:1/actionV.php"));
        client.messages.IsEnglish = english;
        EXPECT_EQ(client.server.CheckResult(TServerExchange::ParseAnswer(QString::fromUtf8(rc.body))),
                  rc.passes)
            << rc.body;
        // An empty English text means the answer must show nothing. Otherwise exactly one warning
        // in the chosen language appears.
        if (std::string(rc.english).empty()) {
            EXPECT_TRUE(client.messages.Shown.empty()) << rc.body;
        } else {
            ASSERT_EQ(client.messages.Shown.size(), 1u) << rc.body;
            EXPECT_EQ(client.messages.Shown[0].Text, QString::fromUtf8(english ? rc.english : rc.russian));
            EXPECT_EQ(client.messages.Shown[0].Caption, english ? "Attention!" : "Внимание!");
            EXPECT_EQ(client.messages.Shown[0].Kind, TMessageKind::Warning);
        }
    }
}

// A positive re passes, whether a number or a string. 0 and -1 to -6 fail with their own message,
// and -9 fails silently. Answers without re pass, and an empty or non-JSON body fails with the
// request-failed message.
INSTANTIATE_TEST_SUITE_P(
    Answers, ResultCheck,
    ::testing::Values(
        ResultCase{R"({"re":57})", true, "", ""}, ResultCase{R"({"re":"12"})", true, "", ""},
        ResultCase{R"({"re":0})", false, "Account not found.\r\nCheck your email and/or password.",
                   "Учетная запись не найдена.\r\nПроверьте введенные почтовый ящик и/или пароль."},
        ResultCase{R"({"re":-1})", false, "A player with this Email is already registered.",
                   "Игрок с такимм Email уже зарегистрирован."},
        ResultCase{R"({"re":-2})", false, "The player is blocked, contact your administrator.",
                   "Игрок заблокирован, обратитесь к администратору."},
        ResultCase{R"({"re":-3})", false, "All places in the game are already taken.",
                   "Все места в игре уже заняты."},
        ResultCase{R"({"re":-4})", false, "Request execution error.", "Ошибка выполнения запроса."},
        ResultCase{R"({"re":-5})", false, "Error loading messages.", "Ошибка загрузки сообщения."},
        ResultCase{R"({"re":-6})", false, "Too many attempts.\r\nPlease wait a few minutes and try again.",
                   "Слишком много попыток.\r\nПодождите несколько минут и повторите."},
        ResultCase{R"({"re":-9})", false, "", ""}, ResultCase{R"({"co":"text"})", true, "", ""},
        ResultCase{R"([{"ID":1}])", true, "", ""},
        ResultCase{"", false, "The request failed.", "Ошибка запроса."},
        ResultCase{"<html>502</html>", false, "The request failed.", "Ошибка запроса."}));

TEST(ServerExchange, AnUnreachableServerShowsTheTransportErrorThenTheFailure) {
    quint16 closedPort = 0;
    {
        // The probe takes a free port and releases it when the block ends, so a connection to that
        // port is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    Exchange client(QStringLiteral("http://127.0.0.1:%1/actionV.php").arg(closedPort));
    // Two messages follow: the transport error under "Error!", then the general failure. The
    // exchange is no longer busy afterwards.
    EXPECT_FALSE(client.server.Call(11).has_value());
    ASSERT_EQ(client.messages.Shown.size(), 2u);
    EXPECT_EQ(client.messages.Shown[0].Caption, "Error!");
    EXPECT_EQ(client.messages.Shown[0].Kind, TMessageKind::Error);
    EXPECT_TRUE(client.messages.Shown[0].Text.contains("refused", Qt::CaseInsensitive))
        << client.messages.Shown[0].Text.toStdString();
    EXPECT_EQ(client.messages.Shown[1].Text, "The request failed.");
    EXPECT_FALSE(client.server.Busy());
}

TEST(ServerExchange, ReadingRecordsAndMembers) {
    const auto list = TServerExchange::ParseAnswer(R"([{"ID":3,"TITLE":"a"},{"ID":"4"}])");
    ASSERT_TRUE(list);
    // An array answer yields its elements as records, and an object of objects yields its member
    // values.
    const auto records = AnswerRecords(*list);
    ASSERT_EQ(records.size(), 2u);
    // MemberInt reads a number given as a string. Missing members read as 0 and as empty text.
    EXPECT_EQ(MemberInt(records[1], "ID"), 4);
    EXPECT_EQ(MemberText(records[0], "TITLE"), "a");
    EXPECT_EQ(MemberInt(records[0], "MISSING"), 0);
    EXPECT_EQ(MemberText(records[0], "MISSING"), "");
    EXPECT_EQ(AnswerRecords(*TServerExchange::ParseAnswer(R"({"a":{"ID":1},"b":{"ID":2}})")).size(), 2u);
}

TEST(ServerExchange, TalksToOurGameServer) {
    // Runs the real game server. Registration with request 13 must succeed before login with
    // request 11.
    TServerProcess server("");
    const QString url = QStringLiteral("http://127.0.0.1:%1/actionV.php").arg(server.Port());
    Exchange ann(url, "ann@example.org", "secret-ann");
    const auto block = protocol::EncryptRegistrationBlock("ann@example.org", "secret-ann",
                                                          protocol::DefaultProtocolSettings());
    ASSERT_TRUE(ann.server.Call(
        13, {QStringLiteral("Ann Rider"), QStringLiteral("NOR"), QString::fromStdString(block)}));
    const auto login = ann.server.Call(11);
    ASSERT_TRUE(login);
    EXPECT_GT(MemberInt(*login, "re"), 0);
    EXPECT_EQ(MemberText(*login, "lo"), "Ann Rider");
    EXPECT_EQ(MemberInt(*login, "me"), 1); // the welcome message waits
    // Registering the same email again fails and shows the already-registered message.
    EXPECT_FALSE(ann.server.Call(
        13, {QStringLiteral("Ann Again"), QStringLiteral("NOR"), QString::fromStdString(block)}));
    EXPECT_EQ(ann.messages.Shown.back().Text, "A player with this Email is already registered.");

    // The same email with another password fails login with the account-not-found message.
    Exchange wrong(url, "ann@example.org", "not-her-password");
    EXPECT_FALSE(wrong.server.Call(11));
    EXPECT_TRUE(wrong.messages.Shown.back().Text.startsWith("Account not found."));
}

} // namespace cubrix::test

int main(int argc, char** argv) {
    // Qt's network classes used by these tests need an application object to exist.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
