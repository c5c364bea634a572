/*
 * Builds the English and Russian hint text for every cell of the cube. MakeCellHints fills a
 * heap-held TCubeFacts through GatherCellFacts, then walks the cells and hands each cell's facts
 * to Compose. Compose appends one sentence per fact to two parallel lists and joins each list with
 * spaces. The side and piece-name tables are indexed by colour 0..3 and kind 0..6, so every fact
 * has to stay inside those ranges.
 */
#include "UnitCellHints.h"
#include "UnitCellFacts.h"

#include <QStringList>
#include <memory>

namespace cubrix {

namespace {
// Indexed by colour number; HomeOf, TCastlingFact::Colour, ColourOf and the PromotesFor positions
// all index into it in this order.
const char* const SideEng[4] = {"White", "Black", "Yellow", "Brown"};
// The Russian sentences place these forms after the noun they qualify, which is why the
// start-piece sentence passes the kind before the side.
const char* const SideRus[4] = {"белых", "чёрных", "жёлтых", "коричневых"}; // "of White" and so on
// Indexed by KindOf(piece); position 0 is the Vexor, and the Russian table keeps the same order.
const char* const KindEng[7] = {"Vexor", "King", "Queen", "Rook", "Bishop", "Knight", "Pawn"};
const char* const KindRus[7] = {"вексор", "король", "ферзь", "ладья", "слон", "конь", "пешка"};

// The square's name in board notation, as SquareText gives it.
QString Sq(const TCoord& c) {
    return QString::fromStdString(SquareText(c));
}
// Decodes the UTF-8 literals of the Russian texts.
QString U(const char* text) {
    return QString::fromUtf8(text);
}

// "a", "a and b", "a, b and c" (the word for "and"/"or" passed in).
QString JoinList(const QStringList& items, const QString& lastWord) {
    // An empty list gives an empty string (value(0) does not assert) and a single item comes back
    // alone; {"a", "b", "c"} with "and" gives "a, b and c".
    if (items.size() <= 1) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + lastWord +
           QLatin1Char(' ') + items.last();
}

QString MiddlePlanes(const TCoord& c, bool russian) {
    QStringList planes;
    // Collects the middle planes through the cell; a cell on level V and column e but off row 5
    // reads "level V and column e".
    if (c.Level == Middle) planes << (russian ? U("уровень V") : QStringLiteral("level V"));
    if (c.Col == Middle) planes << (russian ? U("вертикаль e") : QStringLiteral("column e"));
    if (c.Row == Middle) planes << (russian ? U("горизонталь 5") : QStringLiteral("row 5"));
    // Only the single cell on all three middle planes gets its own name instead of a list.
    if (planes.size() == 3) return russian ? U("центр куба") : QStringLiteral("the centre of the cube");
    return JoinList(planes, russian ? U("и") : QStringLiteral("and"));
}

// The castling kind is built up front but used only by the rook-start and the two landing roles.
QString CastlingEng(const TCastlingFact& f) {
    const QString side = QString::fromLatin1(SideEng[f.Colour]);
    const QString kind =
        f.Long ? QStringLiteral("long castling (0-0-0)") : QStringLiteral("short castling (0-0)");
    switch (f.Role) {
    case TCastlingRole::KingStart:
        return QStringLiteral("the %1 king starts here and may castle").arg(side);
    case TCastlingRole::RookStart:
        return QStringLiteral("the %1 rook for %2 starts here: lift the king, then click this rook")
            .arg(side, kind);
    case TCastlingRole::KingLands:
        return QStringLiteral("the %1 king lands here by %2").arg(side, kind);
    case TCastlingRole::RookLands:
        return QStringLiteral("the %1 rook lands here by %2").arg(side, kind);
    }
    // Reached only if Role holds a value outside the four enumerators.
    return {};
}

QString CastlingRus(const TCastlingFact& f) {
    const QString side = U(SideRus[f.Colour]);
    const QString kind = f.Long ? U("длинной рокировке (0-0-0)") : U("короткой рокировке (0-0)");
    switch (f.Role) {
    case TCastlingRole::KingStart:
        return U("здесь стоит король %1, он может рокироваться").arg(side);
    case TCastlingRole::RookStart:
        // Unlike the other roles, this sentence ends in a bare parenthesis rather than after
        // "при", so it takes only the notation and not the dative phrase in kind.
        return U("здесь стоит ладья %1 для рокировки: поднимите короля и щёлкните по этой ладье (%2)")
            .arg(side, f.Long ? QStringLiteral("0-0-0") : QStringLiteral("0-0"));
    case TCastlingRole::KingLands:
        return U("сюда встаёт король %1 при %2").arg(side, kind);
    case TCastlingRole::RookLands:
        return U("сюда встаёт ладья %1 при %2").arg(side, kind);
    }
    return {};
}

// The first sentence names the cell. Then come the zone, the middle cross or open-cell note, the
// start piece, castling, promotion and freezing, always in that order.
TCellHint Compose(const TCoord& c, const TCellFacts& f) {
    QStringList eng, rus;
    // A multi-argument arg fills %1 to %4 in argument order, so the fourth argument, the square
    // name, leads the sentence.
    eng << QStringLiteral("%4: level %1, column %2, row %3.")
               .arg(QString::fromStdString(LevelName(c.Level)), QChar::fromLatin1(ColumnLetter(c.Col)),
                    QString::fromStdString(RowNumber(c.Row)), Sq(c));
    rus << U("%4: уровень %1, вертикаль %2, горизонталь %3.")
               .arg(QString::fromStdString(LevelName(c.Level)), QChar::fromLatin1(ColumnLetter(c.Col)),
                    QString::fromStdString(RowNumber(c.Row)), Sq(c));

    // HomeOf is -1 outside all home zones.
    if (f.HomeOf >= 0) {
        eng << QStringLiteral("%1's home zone.").arg(QString::fromLatin1(SideEng[f.HomeOf]));
        rus << U("Домашняя зона %1.").arg(U(SideRus[f.HomeOf]));
    }
    // The open-cell sentence is chosen only when the cell is neither on the middle cross nor in a
    // home zone.
    if (f.MiddleCross) {
        eng << QStringLiteral("Middle cross (%1): only Vexors stop here; any other piece may enter only by "
                              "taking a Vexor, and then leaves the game together with it.")
                   .arg(MiddlePlanes(c, false));
        rus << U("Средний крест (%1): здесь останавливаются только вексоры; другая фигура входит сюда, "
                 "лишь взяв вексора, и уходит из игры вместе с ним.")
                   .arg(MiddlePlanes(c, true));
    } else if (f.HomeOf < 0) {
        eng << QStringLiteral("An open cell between the home zones.");
        rus << U("Открытое поле между домашними зонами.");
    }
    // StartPiece packs colour and kind together; ColourOf and KindOf split it to index the name
    // tables.
    if (f.StartPiece != NoPiece) {
        const int colour = ColourOf(f.StartPiece), kind = KindOf(f.StartPiece);
        eng << QStringLiteral("At the start the %1 %2 stands here.")
                   .arg(QString::fromLatin1(SideEng[colour]), QString::fromLatin1(KindEng[kind]));
        rus << U("В начале игры здесь стоит %1 %2.").arg(U(KindRus[kind]), U(SideRus[colour]));
    }
    // All castling roles of one cell share one sentence, separated by semicolons, since a cell can
    // hold several roles.
    if (!f.Castling.empty()) {
        QStringList e, r;
        for (const TCastlingFact& fact : f.Castling) {
            e << CastlingEng(fact);
            r << CastlingRus(fact);
        }
        eng << QStringLiteral("Castling: %1.").arg(e.join(QStringLiteral("; ")));
        rus << U("Рокировка: %1.").arg(r.join(QStringLiteral("; ")));
    }
    QStringList promoEng, promoRus;
    // Names are collected in colour order, so the joined list always reads White before Black,
    // Yellow and Brown.
    for (int colour = 0; colour < 4; ++colour)
        if (f.PromotesFor[colour]) {
            promoEng << QString::fromLatin1(SideEng[colour]);
            promoRus << U(SideRus[colour]);
        }
    if (!promoEng.isEmpty()) {
        eng << QStringLiteral("Promotion cell for %1 pawns.").arg(JoinList(promoEng, QStringLiteral("and")));
        rus << U("Поле превращения для пешек %1.").arg(JoinList(promoRus, U("и")));
    }
    // Every cell gets a freezing sentence, including cells no Vexor can reach.
    if (f.FrozenFrom.empty()) {
        eng << QStringLiteral("No Vexor can freeze this cell.");
        rus << U("Ни один вексор не может заморозить это поле.");
    } else {
        QStringList cells;
        // FrozenFrom keeps its order; two cells read "x or y".
        for (const TCoord& v : f.FrozenFrom) cells << Sq(v);
        eng << QStringLiteral(
                   "An opposing Vexor on %1 freezes this cell: a piece here cannot be lifted then.")
                   .arg(JoinList(cells, QStringLiteral("or")));
        rus << U("Чужой вексор на поле %1 замораживает это поле: фигуру на нём тогда нельзя поднять.")
                   .arg(JoinList(cells, U("или")));
    }
    // Aggregate order of TCellHint: cell, English text, Russian text.
    return {c, eng.join(QLatin1Char(' ')), rus.join(QLatin1Char(' '))};
}
} // namespace

std::vector<TCellHint> MakeCellHints() {
    // The 729 cells, each holding two vectors and an array, live on the heap to keep them off the
    // stack.
    auto facts = std::make_unique<TCubeFacts>();
    GatherCellFacts(*facts);
    std::vector<TCellHint> hints;
    hints.reserve(729);
    // The row changes fastest, so with nine cells per axis the hint of (l, c, r) sits at l*81 +
    // c*9 + r; (1, 2, 3) lands at 102.
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) hints.push_back(Compose({l, c, r}, (*facts)[l][c][r]));
    return hints;
}

} // namespace cubrix
