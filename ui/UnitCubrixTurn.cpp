// Whose turn it is, the last move's cells and the reason of a refused click, in the status bar and
// on the boards. Rules are not decided here: a refusal is read from what the click protocol did.
#include "UnitCubrix.h"

#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitSettings.h"

#include <QLabel>
#include <QTimer>

namespace cubrix {

namespace {
// "White", "Black" ... in the turn line and the refusals, by colour index.
QString SideName(int colour, bool subject) {
    static const char* const english[4] = {"White", "Black", "Yellow", "Brown"};
    static const char* const russian[4][2] = {
        {"Белые", "белых"}, {"Черные", "черных"}, {"Желтые", "желтых"}, {"Коричневые", "коричневых"}};
    const QString en = QString::fromLatin1(english[colour]);
    // Russian names the side to move in the genitive ("Ход белых") and a subject in the nominative.
    return FormSettings->ChooseText(en, QString::fromUtf8(russian[colour][subject ? 0 : 1]));
}
} // namespace

void TFormCubrix::SetLastMove(const QString& moveText) {
    LastMove = LastMoveFromText(moveText);
    InvalidateGamePage();
}

QString TFormCubrix::TurnText() const {
    if (Game.Status == StatusOver)
        return FormSettings->ChooseText(QStringLiteral("Game over"), QStringLiteral("Игра завершена"));
    if (!IsSideNumber(Game.Status)) return {};
    const int colour = ColourOfSide(Game.Status);
    QString text = FormSettings->ChooseText(SideName(colour, true) + QStringLiteral(" to move"),
                                            QStringLiteral("Ход ") + SideName(colour, false));
    if (Game.Mode == ModeServer && Game.Status == Game.MySide)
        text += FormSettings->ChooseText(QStringLiteral(" (you)"), QStringLiteral(" (вы)"));
    return text;
}

QString TFormCubrix::TurnLineText() const {
    return LabelTurn ? LabelTurn->text() : QString();
}

void TFormCubrix::UpdateTurnLine() {
    if (!LabelTurn) return;
    const bool refusal = RefusalTimer && RefusalTimer->isActive();
    LabelTurn->setText(refusal ? RefusalText : TurnText());
    LabelTurn->setStyleSheet(refusal ? QStringLiteral("color: rgb(170, 0, 0); font-weight: bold;")
                                     : QStringLiteral("font-weight: bold;"));
    PlaceTurnLabel();
}

void TFormCubrix::ShowRefusal(const QString& text) {
    RefusalText = text;
    RefusalTimer->start(RefusalShownMs);
    UpdateTurnLine();
}

void TFormCubrix::BoardClick(int level, int col, int row) {
    if (DemoRunning) return; // the replay owns the boards until it ends
    RefusalTimer->stop();    // an earlier refusal is over with the next click
    const bool inCube = InCube(level) && InCube(col) && InCube(row);
    const int status = Game.Status;
    const bool wasLifted = Game.PieceLifted;
    const TPiecePlace lifted = Game.Lifted;
    const int mark = inCube ? Game.GetMark(level, col, row) : 0;
    const int piece = inCube ? Game.PieceAt(level, col, row) : NoPiece;
    if (wasLifted && mark == 2) BeforeOwnMove = TBeforeOwnMove{ShownPieces, LastMove};
    if (!Flow.ClickCell(level, col, row)) {
        if (!inCube) return;
        if (status == StatusOver)
            ShowRefusal(FormSettings->ChooseText(QStringLiteral("The game is over."),
                                                 QStringLiteral("Игра завершена.")));
        else if (status == StatusNoGame)
            ShowRefusal(Game.Mode == ModeLocal
                            ? FormSettings->ChooseText(QStringLiteral("Create a new game."),
                                                       QStringLiteral("Создайте новую игру."))
                            : FormSettings->ChooseText(QStringLiteral("No game is open."),
                                                       QStringLiteral("Нет открытой игры.")));
        else
            ShowRefusal(FormSettings->ChooseText(QStringLiteral("This cell is frozen by a Vexor."),
                                                 QStringLiteral("Эта клетка заморожена вексором.")));
        return;
    }
    if (wasLifted && mark == 2) {
        // A marked target that did not take the move: not that side's turn, or not this player's.
        if (Game.PieceLifted && Game.Lifted == lifted) {
            const int side = SideOfColour(ColourOf(lifted.Piece));
            if (side != status)
                ShowRefusal(FormSettings
                                ->ChooseText(QStringLiteral("%1 cannot move now: %2."),
                                             QStringLiteral("%1 сейчас не ходят: %2."))
                                .arg(SideName(ColourOf(lifted.Piece), true), TurnText().toLower()));
            else
                ShowRefusal(FormSettings->ChooseText(QStringLiteral("Wait your move."),
                                                     QStringLiteral("Дождитесь своего хода.")));
        }
        return;
    }
    if (piece != NoPiece && !Game.PieceLifted) {
        // A click that tried to lift a piece and lifted nothing.
        if (TGame::IsVexor(piece) && Game.VexorMovesLeft[ColourOf(piece)] == 0)
            ShowRefusal(
                FormSettings->ChooseText(QStringLiteral("This side has no Vexor moves left."),
                                         QStringLiteral("У этой стороны не осталось ходов вексоров.")));
        else
            ShowRefusal(FormSettings->ChooseText(QStringLiteral("This piece has no legal move."),
                                                 QStringLiteral("У этой фигуры нет допустимого хода.")));
    }
}

} // namespace cubrix
