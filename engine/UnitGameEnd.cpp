// After a move: check, mate and stalemate of every side, draws, victory and turn passing.
#include "UnitGame.h"

namespace cubrix {

namespace {
bool InPlay(int state) {
    return state >= StateBothWings && state <= StateNoCastling;
}
bool ReceivesTurns(int state) {
    return state >= StateBothWings && state <= StateStalemated;
}
} // namespace

int TGame::SidesInPlay() const {
    int n = 0;
    for (int state : SideState) n += InPlay(state) ? 1 : 0;
    return n;
}

void TGame::RemoveSide(int kingCode) {
    const int colour = ColourOf(kingCode);
    for (auto& plane : Cells)
        for (auto& line : plane)
            for (auto& cell : line)
                if (cell.Piece != NoPiece && ColourOf(cell.Piece) == colour) cell.Piece = NoPiece;
}

void TGame::EvaluateSides() {
    if (!ReferenceRules) {
        TPosition position = ToPosition();
        TEvaluationTrace trace;
        cubrix::EvaluateSides(position, &trace);
        if (trace.Removed) TakeCells(position, false); // only a removed side changes cells
        TakeSideFields(position);
        TakeTrace(trace);
        return;
    }
    for (int colour = 0; colour < 4; ++colour) {
        if (!InPlay(SideState[colour])) continue;
        GuardSide = SideOfColour(colour);
        InCheck[colour] = false;
        SideState[colour] = EvaluateSide(SideState[colour], KingCode(colour));
    }
}

int TGame::EvaluateSide(int state, int kingCode) {
    TCoord kingCell;
    if (!FindPiece(kingCode, kingCell)) {
        // A side whose king has been taken is mated.
        RemoveSide(kingCode);
        return StateMated;
    }
    return ReferenceRules ? EvaluateSideReference(state, kingCode) : EvaluateSideFast(state, kingCode);
}

namespace {
int Verdict(TGame& game, int state, int kingCode, bool attacked, bool canMove) {
    if (attacked && !canMove) {
        game.RemoveSide(kingCode);
        return StateMated;
    }
    if (attacked) {
        game.InCheck[ColourOf(kingCode)] = true;
        return state;
    }
    if (!canMove) {
        game.RemoveSide(kingCode);
        return StateStalemated;
    }
    return state;
}
} // namespace

int TGame::EvaluateSideReference(int state, int kingCode) {
    const int colour = ColourOf(kingCode);
    TCoord kingCell;
    FindPiece(kingCode, kingCell);
    bool attacked = false, canMove = false;
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                const int p = PieceAt(l, c, r);
                if (p == NoPiece) continue;
                if (!attacked && !IsVexor(p) && ColourOf(p) != colour) {
                    const TMoveCoord targets = GenerateMoves({p, l, c, r});
                    for (const TCoord& t : targets)
                        if (t == kingCell) attacked = true;
                }
                if (ColourOf(p) == colour && !canMove) {
                    Lifted = {p, l, c, r};
                    if (FilterLegal(GenerateMoves(Lifted), false)) canMove = true;
                }
            }
    return Verdict(*this, state, kingCode, attacked, canMove);
}

int TGame::EvaluateSideFast(int state, int kingCode) {
    // One side alone, as EvaluateSides does it for each side in play.
    TPosition position = ToPosition();
    const int colour = ColourOf(kingCode);
    std::array<int8_t, 4> saved = position.SideState;
    for (int i = 0; i < 4; ++i)
        if (i != colour) position.SideState[i] = StateAbsent;
    position.SideState[colour] = static_cast<int8_t>(state);
    TEvaluationTrace trace;
    cubrix::EvaluateSides(position, &trace);
    const int verdict = position.SideState[colour];
    position.SideState = saved;
    if (trace.Removed) TakeCells(position, false);
    InCheck[colour] = position.InCheck[colour];
    TakeTrace(trace);
    return verdict;
}

// The end of move on the rules core; what the boards show follows as before.
void TGame::EndOfMoveFast(bool advance) {
    TPosition position = ToPosition();
    TEvaluationTrace trace;
    FinishTurn(position, advance, &trace);
    TakeCells(position, trace.TurnPassed);
    TakeSideFields(position);
    TakeTrace(trace);
    if (trace.TurnPassed) {
        ClearMarks();
        PieceLifted = false;
        GetHost().RefreshView();
        if (advance && Mode == ModeLocal && IsSideNumber(Status)) MySide = Status;
    }
}

void TGame::FinishMove(bool save, bool advance) {
    const bool wasOver = Status == StatusOver;
    EndOfMove(advance);
    const bool endedNow = !wasOver && Status == StatusOver;
    if (Mode != ModeNone && (save || endedNow)) {
        GetHost().StorePosition();
        if (Mode == ModeServer && Status == StatusOver) GameId = 0;
    }
    GetHost().RefreshView();
}

void TGame::SettlePosition() {
    EndOfMove(false);
    GetHost().RefreshView();
}

void TGame::EndOfMove(bool advance) {
    if (!ReferenceRules) {
        EndOfMoveFast(advance);
        return;
    }
    EvaluateSides();
    const int n = SidesInPlay();

    bool everyoneOffered = true;
    bool someStalemated = false;
    for (int colour = 0; colour < 4; ++colour) {
        const int s = SideState[colour];
        const bool out = s == StateAbsent || s == StateStalemated || s == StateMated || s == StateResigned;
        if (!(DrawOffers & DrawOfferBit(colour)) && !out) everyoneOffered = false;
        if (s == StateStalemated) someStalemated = true;
    }
    // Earlier offers do not turn a won game into a draw: with one side, or one team, left in play
    // the game ends with their victory instead.
    bool oneTeamLeft = n == 1;
    if (Cooperative && n > 0) {
        const bool light = InPlay(SideState[White]) || InPlay(SideState[Yellow]);
        const bool dark = InPlay(SideState[Black]) || InPlay(SideState[Brown]);
        oneTeamLeft = !(light && dark);
    }
    if (oneTeamLeft) everyoneOffered = false;

    if (everyoneOffered || (someStalemated && n == 2)) {
        for (int& s : SideState)
            if (InPlay(s)) s = StateDraw;
        Status = StatusOver;
    } else {
        if (n == 1) Status = StatusOver;
        NextTurn(advance);
        // The win goes to the last side or team in play. A finished game read back with several teams
        // still in play (a hand-made or damaged position) declares nobody, so reading it twice gives the
        // same.
        if (Status == StatusOver && oneTeamLeft) {
            for (int colour = 0; colour < 4; ++colour) {
                if (!InPlay(SideState[colour])) continue;
                SideState[colour] = StateWon;
                if (Cooperative) SideState[AllyOf(colour)] = StateWon;
                break;
            }
        }
    }
}

void TGame::NextTurn(bool advance) {
    ClearMarks();
    ComputeFrozen();
    PieceLifted = false;
    GetHost().RefreshView();
    if (!advance || Status == StatusOver || !IsSideNumber(Status)) return;
    if (Cooperative) {
        const bool light = ReceivesTurns(SideState[White]) || ReceivesTurns(SideState[Yellow]);
        const bool dark = ReceivesTurns(SideState[Black]) || ReceivesTurns(SideState[Brown]);
        if (!light || !dark) {
            Status = StatusOver;
            return;
        }
    }
    const int mover = ColourOfSide(Status);
    for (int i = 1; i <= 3; ++i) {
        const int colour = (mover + i) % 4;
        if (ReceivesTurns(SideState[colour])) {
            Status = SideOfColour(colour);
            if (Mode == ModeLocal) MySide = Status;
            return;
        }
    }
    Status = StatusOver;
}

void TGame::Resign() {
    const int colour = (Status >= 2 && Status <= 4) ? Status - 2 : Brown;
    SideState[colour] = StateResigned;
    LastMover = Status;
    MoveText = "RESING";
    FinishMove(true, true);
}

void TGame::OfferDraw() {
    const int colour = (Status >= 2 && Status <= 4) ? Status - 2 : Brown;
    DrawOffers |= DrawOfferBit(colour);
    // The offer is this side's action: when it completes the set, the drawn position is stored at once
    // with the offering side as its mover (a program that only opened the game has no mover yet).
    LastMover = colour + 2;
    FinishMove(false, false);
}

} // namespace cubrix
