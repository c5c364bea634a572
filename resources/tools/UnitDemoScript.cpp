/*
 * Replays a text script on a TGame through the same ClickCell calls a player's clicks make. It
 * records a snapshot and move text for the start position and after each move or resignation.
 * Lines before the first move may add sides with "sides" and set the Vexor count with "vexors";
 * the first other line starts the game with those options. TScriptHost answers the engine's
 * promotion question from the current line, so host.Kind is set before the target click.
 */
#include "UnitDemoScript.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace cubrix {

namespace {
// Answers the promotion choice with the piece the script names for the current move.
class TScriptHost : public TGameHost {
  public:
    // Reset for every move line: the named piece or a queen.
    int Kind = KindQueen;
    // The side number comes as game.Status does (2..5), so side - 2 is 0..3; side 3 choosing Kind
    // returns 7 + Kind.
    int ChoosePromotion(int side) override { return (side - 2) * 7 + Kind; }
};

// lineNo is 1-based, counting every line of the script including blank and comment lines.
[[noreturn]] void Fail(int lineNo, const QString& text) {
    throw std::runtime_error(QStringLiteral("demo script line %1: %2").arg(lineNo).arg(text).toStdString());
}

TCoord Square(int lineNo, const QString& text) {
    TCoord c;
    if (!ParseSquare(text.toStdString(), c)) Fail(lineNo, QStringLiteral("\"%1\" is not a square").arg(text));
    return c;
}

int PromotionKind(int lineNo, const QString& letter) {
    // The index is added to KindQueen, so the kinds after KindQueen must follow the order Q, R, B,
    // N, P; "N" gives KindQueen + 3.
    static const QString Letters = QStringLiteral("QRBNP");
    const int index = Letters.indexOf(letter);
    // The size check matters: indexOf finds an empty string at 0 and "QR" at 0, both of which
    // would otherwise pass as a queen.
    if (letter.size() != 1 || index < 0)
        Fail(lineNo, QStringLiteral("\"%1\" is not a promotion piece (Q, R, B, N or P)").arg(letter));
    return KindQueen + index;
}
} // namespace

std::vector<TDemoRecord> PlayDemoScript(const QString& scriptText) {
    TGame game;
    TScriptHost host;
    game.SetHost(&host);
    game.Mode = 0; // a replay stores nothing
    TGameOptions options;
    // White always plays; a "sides" line can only add sides, never remove White.
    options.Sides = {true, false, false, false};
    bool started = false;
    std::vector<TDemoRecord> records;
    // Stores the position together with the engine's text for the step just made.
    auto record = [&]() { records.push_back({game.WriteSnapshot(), QString::fromStdString(game.MoveText)}); };

    const QStringList lines = scriptText.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        // Text after '#' is a comment; section returns the whole line when it holds no '#'.
        const QString line = lines[i].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty()) continue;
        // Trimming before the split guarantees words[0] is non-empty.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // Setup words are read only before the first move; later they fall through and fail as
        // squares.
        if (!started && words[0] == QLatin1String("sides")) {
            static const QStringList Names = {"White", "Black", "Yellow", "Brown"};
            for (int w = 1; w < words.size(); ++w) {
                const int side = Names.indexOf(words[w]);
                if (side < 0) Fail(lineNo, QStringLiteral("unknown side \"%1\"").arg(words[w]));
                options.Sides[side] = true;
            }
            continue;
        }
        if (!started && words[0] == QLatin1String("vexors")) {
            bool ok = false;
            options.VexorMoves = words.value(1).toInt(&ok);
            // Both a non-number and a value outside 5..9 are rejected.
            if (!ok || options.VexorMoves < 5 || options.VexorMoves > 9) Fail(lineNo, "vexors must be 5..9");
            continue;
        }
        // The game starts lazily, so setup lines may come in any order and the start position is
        // recorded exactly once.
        if (!started) {
            game.NewGame(options);
            game.MoveText = "Start";
            record();
            started = true;
        }
        // Status 2..5 is the side to move; any other value means the game has ended.
        if (game.Status < 2 || game.Status > 5) Fail(lineNo, "the game is already over");
        if (words[0] == QLatin1String("resign")) {
            if (words.size() != 1) Fail(lineNo, "resign takes nothing after it");
            game.Resign();
            record();
            continue;
        }
        if (words.size() < 2 || words.size() > 3) Fail(lineNo, "expected \"from to\" or \"from to piece\"");
        const TCoord from = Square(lineNo, words[0]);
        const TCoord to = Square(lineNo, words[1]);
        host.Kind = words.size() == 3 ? PromotionKind(lineNo, words[2]) : KindQueen;
        const int mover = game.Status;
        const int piece = game.PieceAt(from);
        // Ownership is checked before clicking so the error names the real cause.
        if (piece == NoPiece || ColourOf(piece) != ColourOfSide(mover))
            Fail(lineNo, QStringLiteral("%1 holds no piece of the side to move").arg(words[0]));
        // The code reads mark 1 as the lifted piece and mark 2 as a legal target of it.
        if (!game.ClickCell(from.Level, from.Col, from.Row) ||
            game.GetMark(from.Level, from.Col, from.Row) != 1)
            Fail(lineNo, QStringLiteral("the piece on %1 cannot be lifted").arg(words[0]));
        if (game.GetMark(to.Level, to.Col, to.Row) != 2)
            Fail(lineNo, QStringLiteral("%1 is not a legal target of %2").arg(words[1], words[0]));
        const std::string before = game.MoveText;
        game.ClickCell(to.Level, to.Col, to.Row);
        // An unchanged MoveText is the only sign that the engine refused the target click.
        if (game.MoveText == before) Fail(lineNo, "the move was not made");
        record();
    }
    // With no move or resignation at all, the error points at the last line.
    if (!started) Fail(lines.size(), "the script holds no moves");
    return records;
}

} // namespace cubrix
