/*
 * Builds one test player whose data module, server exchange and server-game sync all share the
 * same game and flow, with message boxes answered from a script. The constructor wires these in a
 * fixed order: database copy, data module, local store, server address, server store, then window
 * links. LogIn and Move then drive the server and the boards directly.
 */
#include "OnlineTestSupport.h"

#include "UnitMoveList.h"

#include <QFile>

namespace cubrix::test {

bool TScriptedMessages::MessageBox(const QString& text, const QString&, TMessageKind kind) {
    Shown.push_back(text);
    // Every text is recorded; only questions take a scripted answer, and a question with none left
    // counts as Yes.
    if (kind != TMessageKind::Question || Answers.empty()) return true;
    const bool yes = Answers.front();
    Answers.pop_front();
    return yes;
}

TOnlinePlayer::TOnlinePlayer(unsigned short port, const QString& email, const QString& password) {
    const QString path = Dir.filePath(QStringLiteral("Cubrix.dat"));
    QFile::copy(QStringLiteral(CUBRIX_DAT_FILE), path);
    // The copy is made readable and writable by its owner before the data module opens it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DM = std::make_unique<TDataModuleDM>(Flow, Game, *this, Messages);
    Flow.SetLocalStore(DM.get());
    DM->Open(path);
    auto settings = protocol::DefaultProtocolSettings();
    // Requests go to the local server on the given port, set before the sync object is built over
    // this exchange.
    settings.Url = "http://127.0.0.1:" + std::to_string(port) + "/actionV.php";
    DM->Server().SetSettings(settings);
    Sync = std::make_unique<TServerGame>(Flow, Game, DM->Server(), Messages, *this);
    Flow.SetServerStore(Sync.get());
    Links.reset(new TWindowLinks{Game, DM->Server(), Messages, DM.get(), {}, {}});
    Links->Flow = &Flow;
    Game.Email = email.toStdString();
    Game.Password = password.toStdString();
}

TOnlinePlayer::~TOnlinePlayer() = default;

int TOnlinePlayer::LogIn() {
    const auto answer = Server().Call(11);
    if (!answer) return 0;
    Game.PlayerId = MemberInt(*answer, "re");
    Game.Mode = 1;
    return Game.PlayerId;
}

bool TOnlinePlayer::Move(const std::string& text) {
    TBoardMove move;
    // A true result from MoveFromText means the text was not read as a move; PlayBoardMove gives a
    // value only when it refuses the move.
    if (MoveFromText(text, move)) return false;
    return !PlayBoardMove(Game, move).has_value();
}

} // namespace cubrix::test
