// The database file the build produced: its tables, its content and a demo whose every position
// follows from the one before by one legal action of the rules engine.
#include "DataTestSupport.h"
#include "UnitDM.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <set>

namespace cubrix::test {
namespace {

// Opens the built file directly, read-only and under its own connection name, so the shipped
// content is checked as is.
class DatabaseFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Db = QSqlDatabase::addDatabase("QSQLITE", "built-file");
        Db.setDatabaseName(BuiltDatabase());
        Db.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(Db.open()) << Db.lastError().text().toStdString();
    }
    void TearDown() override {
        Db.close();
        // The handle is emptied before removeDatabase, because Qt warns about removing a
        // connection that is still referenced.
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase("built-file");
    }
    // Returns the first column of the first row. On a failed query the expectation fails and the
    // invalid value reads as 0.
    qint64 Scalar(const QString& sql) {
        QSqlQuery query(Db);
        EXPECT_TRUE(query.exec(sql) && query.next())
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return query.value(0).toLongLong();
    }
    QSqlDatabase Db;
};

TEST_F(DatabaseFileTest, TablesAndRowCounts) {
    const qint64 themes = Scalar("select count(*) from themes");
    EXPECT_GE(themes, 1);
    EXPECT_EQ(Scalar("select count(*) from games"), 1);
    EXPECT_EQ(Scalar("select count(*) from games where _id = 1"), 1);
    EXPECT_EQ(Scalar("select count(*) from moves"), 0);
    EXPECT_GE(Scalar("select count(*) from demo"), 40);
    // Each theme has 7 piece descriptions and 729 hints, one for each of the 9×9×9 cells. The
    // distinct counts show that none is duplicated.
    EXPECT_EQ(Scalar("select count(*) from pieces"), 7 * themes);
    EXPECT_EQ(Scalar("select count(*) from (select distinct themes, pieces from pieces)"), 7 * themes);
    EXPECT_EQ(Scalar("select count(*) from hints"), 729 * themes);
    EXPECT_EQ(Scalar("select count(*) from (select distinct themes, level, col, row from hints)"),
              729 * themes);
    // Every text must have at least 40 characters for a hint and 200 for a description, in both
    // languages.
    EXPECT_EQ(Scalar("select count(*) from hints where length(eng) < 40 or length(rus) < 40"), 0);
    EXPECT_EQ(Scalar("select count(*) from pieces where length(eng) < 200 or length(rus) < 200"), 0);
    EXPECT_EQ(Scalar("select count(*) from pieces where themes not in (select _id from themes)"), 0);
    EXPECT_EQ(Scalar("select count(*) from country"), 249);
}

TEST_F(DatabaseFileTest, EveryCountryHasAPngFlag) {
    QSqlQuery query(Db);
    ASSERT_TRUE(query.exec("select _id, flag from country order by _id"));
    int count = 0;
    while (query.next()) {
        const QString code = query.value(0).toString();
        const QByteArray png = query.value(1).toByteArray();
        EXPECT_EQ(code.size(), 3) << code.toStdString();
        EXPECT_EQ(code, code.toUpper());
        // A PNG file always begins with this byte signature.
        EXPECT_TRUE(png.startsWith("\x89PNG")) << code.toStdString();
        const QImage flag = QImage::fromData(png);
        EXPECT_EQ(flag.size(), QSize(48, 36)) << code.toStdString();
        ++count;
    }
    EXPECT_EQ(count, 249);
}

// Plays the recorded move text of each demo row on the position before it.
class TPromotionChoice : public TGameHost {
  public:
    // Set from a move's last word when that word names a piece. Otherwise it stays -1 and the side
    // gets a queen: side 2 gives KindQueen, and side 3 gives 7 + KindQueen.
    int Code = -1;
    int ChoosePromotion(int side) override { return Code >= 0 ? Code : (side - 2) * 7 + KindQueen; }
};

TEST_F(DatabaseFileTest, DemoPositionsLoadAndFollowOneAnother) {
    QSqlQuery query(Db);
    ASSERT_TRUE(query.exec("select * from demo order by _id"));
    std::vector<TSnapshot> positions;
    QStringList texts;
    while (query.next()) {
        positions.push_back(ReadPositionColumns(query));
        texts << query.value("moves").toString();
    }
    ASSERT_GE(positions.size(), 40u);
    // The first row holds no action, only the starting position.
    EXPECT_EQ(texts[0], "Start");

    bool castling = false, promotion = false, vexorMove = false, vexorTaken = false, frozen = false,
         check = false, capture = false;
    int sides = 0;
    // At least three of the four sides must take part in the demo.
    for (int state : positions[0].SideState) sides += state != StateAbsent;
    EXPECT_GE(sides, 3);

    TGame game;
    TPromotionChoice host;
    game.SetHost(&host);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // ReadSnapshot returns nullopt on success. Each stored position must load before its next
        // action is replayed.
        ASSERT_EQ(game.ReadSnapshot(positions[i]), std::nullopt) << "demo position " << i + 1;
        for (bool c : game.InCheck) check = check || c;
        // Walks all 729 cells for each of the four colours, noting whether any occupied cell is
        // frozen.
        for (int l = 0; l < 9; ++l)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r)
                    for (int colour = 0; colour < 4; ++colour)
                        frozen =
                            frozen || (game.IsFrozenBy(colour, l, c, r) && game.PieceAt(l, c, r) != NoPiece);
        // The last row has no following action to replay.
        if (i + 1 == positions.size()) break;

        const QString text = texts[i + 1];
        SCOPED_TRACE("demo position " + std::to_string(i + 2) + ": " + text.toStdString());
        // This spelling, as it stands in the data, marks a resignation.
        if (text == "RESING") {
            game.Resign();
        } else {
            QStringList squares;
            // The words containing a colon are the squares, and there must be exactly two: from
            // and to.
            for (const QString& word : text.split(' '))
                if (word.contains(':')) squares << word;
            ASSERT_EQ(squares.size(), 2);
            TCoord from, to;
            ASSERT_TRUE(ParseSquare(squares[0].toStdString(), from) &&
                        ParseSquare(squares[1].toStdString(), to));
            const int mover = game.PieceAt(from);
            const int target = game.PieceAt(to);
            host.Code = -1;
            const QString last = text.section(' ', -1);
            // If the last word matches a piece's short name, that piece is the promotion choice.
            for (int code = 0; code < PieceCount; ++code)
                if (last == QString::fromStdString(ShortName(code))) host.Code = code;
            // The first click must select the piece, and the target must then carry mark 2 before
            // the second click makes the move.
            ASSERT_TRUE(game.ClickCell(from.Level, from.Col, from.Row));
            ASSERT_EQ(game.GetMark(to.Level, to.Col, to.Row), 2);
            game.ClickCell(to.Level, to.Col, to.Row);
            // The engine's own text for the move must reproduce the recorded one exactly.
            EXPECT_EQ(QString::fromStdString(game.MoveText), text);
            castling = castling || text.startsWith("0-0");
            promotion = promotion || host.Code >= 0;
            vexorMove = vexorMove || TGame::IsVexor(mover);
            capture = capture || (target != NoPiece && !TGame::IsVexor(target));
            // Counted only when the target held a vexor and the destination is empty after the
            // move.
            vexorTaken = vexorTaken || (TGame::IsVexor(target) && game.PieceAt(to) == NoPiece);
        }
        // After the action, the position must equal the next stored row exactly.
        EXPECT_EQ(game.WriteSnapshot(), positions[i + 1]);
    }
    EXPECT_TRUE(castling);
    EXPECT_TRUE(promotion);
    EXPECT_TRUE(vexorMove);
    EXPECT_TRUE(vexorTaken);
    EXPECT_TRUE(capture);
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(check);
    const TSnapshot& last = positions.back();
    EXPECT_EQ(last.Status, StatusOver);
    int ended = 0, won = 0;
    // The final position must be over, with at least one side mated or resigned and exactly one
    // winner.
    for (int state : last.SideState) {
        ended += state == StateMated || state == StateResigned;
        won += state == StateWon;
    }
    EXPECT_GE(ended, 1);
    EXPECT_EQ(won, 1);
}

} // namespace
} // namespace cubrix::test
