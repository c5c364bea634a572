// Playing an action: the move itself (castling, en passant, Vexors, promotion, castling rights and
// en-passant markers), then the end-of-move evaluation of every side and the passing of the turn.
#include "Legality.h"
#include "Reach.h"
#include "Rules.h"

namespace cubrix {

namespace {

using reach::IsVexorCode;

// A side whose state lies from StateBothWings to StateNoCastling is still in play. EvaluateAll
// judges only these sides, and FinishTurnReporting counts only these.
bool InPlay(int state) {
    return state >= StateBothWings && state <= StateNoCastling;
}
// Starts at the same state as InPlay but reaches up to StateStalemated. NextTurn uses it to pick
// the next mover, and the cooperative check uses it to see whether both teams remain.
bool ReceivesTurns(int state) {
    return state >= StateBothWings && state <= StateStalemated;
}

void RemoveSide(TPosition& p, int colour) {
    // A copy, not a reference: each Put below resets the cell's bit in p.Pieces[colour] while this
    // loop walks the set.
    const TCellSet cells = p.Pieces[colour];
    cells.ForEach([&](int cell) { p.Put(cell, NoPiece); });
}

// Records a two-row pawn step taken from levels 0, 1, 7 or 8. The marker is the column, plus 9 on
// level 0 for White and Black and on level 7 for Yellow and Brown. Example: a White pawn stepping
// from level 0, column 2, row 7 to row 5 sets EnPassant[White] to 11, while the same step on level
// 1 sets it to 2.
void UpdateEnPassantMarker(TPosition& p, int mover, int from, int targetRow) {
    const int l0 = LevelOf(from), c0 = ColOf(from), r0 = RowOf(from);
    if (KindOf(mover) != KindPawn || !(l0 == 0 || l0 == 1 || l0 == 7 || l0 == 8)) return;
    switch (ColourOf(mover)) {
    case White:
        if (r0 == 7 && targetRow == 5) p.EnPassant[White] = static_cast<int8_t>(l0 == 0 ? c0 + 9 : c0);
        break;
    case Black:
        if (r0 == 1 && targetRow == 3) p.EnPassant[Black] = static_cast<int8_t>(l0 == 0 ? c0 + 9 : c0);
        break;
    case Yellow:
        if (r0 == 7 && targetRow == 5) p.EnPassant[Yellow] = static_cast<int8_t>(l0 == 7 ? c0 + 9 : c0);
        break;
    default:
        if (r0 == 1 && targetRow == 3) p.EnPassant[Brown] = static_cast<int8_t>(l0 == 7 ? c0 + 9 : c0);
        break;
    }
}

// A marker lives until the partner side has made one move.
void ExpireEnPassant(TPosition& p) {
    // Status 2 to 5 is the side moving now, and each case clears the marker of its partner. A
    // Black marker therefore survives Yellow's and Brown's moves and is cleared only at the end of
    // White's move, after White had the chance to take.
    switch (p.Status) {
    case 2:
        p.EnPassant[Black] = -1;
        break;
    case 3:
        p.EnPassant[White] = -1;
        break;
    case 4:
        p.EnPassant[Brown] = -1;
        break;
    case 5:
        p.EnPassant[Yellow] = -1;
        break;
    default:
        break;
    }
}

// A king move takes both wings from the side to move. A rook leaving column 0 of its back level
// loses the long wing, and one leaving column 8 loses the short wing. Example: StateBothWings with
// the column-0 rook moving gives StateShortOnly, and a later move of the column-8 rook gives
// StateNoCastling.
void UpdateCastlingRights(TPosition& p, int mover, int from) {
    if (KindOf(mover) == KindKing) {
        if (IsSideNumber(p.Status)) p.SideState[ColourOfSide(p.Status)] = StateNoCastling;
        return;
    }
    if (KindOf(mover) != KindRook) return;
    const int colour = ColourOf(mover);
    const int startLevel = (colour == White || colour == Black) ? 0 : 8;
    if (LevelOf(from) != startLevel) return;
    int8_t& s = p.SideState[colour];
    const int c0 = ColOf(from);
    if (s == StateNoCastling) return;
    if ((s == StateShortOnly && c0 == 8) || (s == StateLongOnly && c0 == 0))
        s = StateNoCastling;
    else if (c0 == 0)
        s = StateShortOnly;
    else if (c0 == 8)
        s = StateLongOnly;
}

// The move itself; fills the outcome's flags when asked.
void ExecuteMoveImpl(TPosition& p, const TPly& ply, TPlayOutcome* outcome) {
    const int from = ply.From, to = ply.To;
    // The mover's code is read before any Put, so it stays valid after the cells change.
    const int m = p.Piece[from];
    const int level = LevelOf(to), col = ColOf(to), row = RowOf(to);
    const int c0 = ColOf(from), r0 = RowOf(from), l0 = LevelOf(from);
    bool promotionBlocked = false;

    UpdateEnPassantMarker(p, m, from, row);
    int target = p.Piece[to];
    // Codes are a colour base plus a kind, so m + (KindRook - KindKing) is the mover's own rook. A
    // king "capturing" that rook means castling.
    if (KindOf(m) == KindKing && target == m + (KindRook - KindKing)) {
        // Castling: the king was moved onto its own rook.
        if (col == 0) {
            // Long castling toward column 0: king to column 2, rook to column 3. The king's old
            // cell is emptied after the branch, by the Put at from.
            p.Put(CellIndex(level, 2, r0), m);
            p.Put(CellIndex(level, 3, r0), target);
            p.Put(CellIndex(level, 0, r0), NoPiece);
        } else {
            // Short castling toward column 8: king to column 7, rook to column 6.
            p.Put(CellIndex(level, 7, r0), m);
            p.Put(CellIndex(level, 6, r0), target);
            p.Put(CellIndex(level, 8, r0), NoPiece);
        }
        if (outcome) outcome->Castling = true;
        target = NoPiece;
    } else {
        // En passant: only a diagonal step on the pawn's own level onto an empty cell takes a pawn.
        if (KindOf(m) == KindPawn && level == l0 && col != c0 && target == NoPiece) {
            // Light pawns advance toward lower rows and dark pawns toward higher ones. Example: a
            // White pawn on row 3 stepping diagonally onto row 2 removes a Black or Brown pawn
            // standing on row 3 of the target column.
            const bool lightPawn = ColourOf(m) == White || ColourOf(m) == Yellow;
            int passedCell = -1;
            if (lightPawn && r0 == 3 && InCube(row + 1)) {
                const int passed = p.Piece[CellIndex(level, col, row + 1)];
                if (passed == CodeOf(Black, KindPawn) || passed == CodeOf(Brown, KindPawn))
                    passedCell = CellIndex(level, col, row + 1);
            } else if (!lightPawn && r0 == 5 && InCube(row - 1)) {
                const int passed = p.Piece[CellIndex(level, col, row - 1)];
                if (passed == CodeOf(White, KindPawn) || passed == CodeOf(Yellow, KindPawn))
                    passedCell = CellIndex(level, col, row - 1);
            }
            // passedCell stays -1 when no enemy pawn stands behind the target, so a plain diagonal
            // step onto an empty cell removes nothing.
            if (passedCell >= 0) {
                p.Put(passedCell, NoPiece);
                if (outcome) outcome->EnPassantCapture = outcome->Capture = true;
            }
        }
        // Landing: a piece that takes a Vexor leaves the game with it.
        if (IsVexorCode(target)) {
            // The target cell ends empty, since both the Vexor and the piece that took it are
            // gone. There is then no pawn left to promote.
            p.Put(to, NoPiece);
            promotionBlocked = true;
            if (outcome) outcome->VexorTaken = true;
        } else {
            p.Put(to, m);
        }
        // Every move of a Vexor spends one of its colour's VexorMovesLeft.
        if (IsVexorCode(m)) --p.VexorMovesLeft[ColourOf(m)];
        if (target != NoPiece && outcome) outcome->Capture = true;
    }
    p.Put(from, NoPiece);
    // Status still names the mover here, because the turn passes later in FinishTurnReporting. So
    // the promotion cell and the code base both belong to the mover.
    if (KindOf(m) == KindPawn && !promotionBlocked && IsSideNumber(p.Status) &&
        reach::IsPromotionCell(p.Status, level, row)) {
        // Each colour holds 7 codes. Example: for Status 3 the base is 7, and Promotion -1 gives 7
        // + KindQueen. Any kind outside KindQueen..KindPawn falls back to the queen.
        const int base = (p.Status - 2) * 7;
        int code = base + (ply.Promotion < 0 ? static_cast<int>(KindQueen) : static_cast<int>(ply.Promotion));
        if (code < base + KindQueen || code > base + KindPawn) code = base + KindQueen;
        p.Put(to, code);
        if (outcome) outcome->PromotedTo = code;
    }
    UpdateCastlingRights(p, m, from);
    UpdateEnPassantMarker(p, m, from, row);
    ExpireEnPassant(p);
}

// The end-of-move verdict of one side in play.
int EvaluateSide(TPosition& p, int colour, TEvaluationTrace* trace, bool& removed) {
    // Read before judging: a side that is only in check keeps this state.
    const int state = p.SideState[colour];
    if (p.KingCount[colour] == 0) {
        // A side whose king has been taken is mated.
        RemoveSide(p, colour);
        removed = true;
        return StateMated;
    }
    // Any stops at the first piece with a legal move. The trace therefore ends on that piece, or
    // on the last piece examined when none can move.
    const legality::TGuard guard(p, colour);
    const bool attacked = guard.InCheck();
    bool canMove = false;
    p.Pieces[colour].Any([&](int cell) {
        if (trace) {
            trace->ExaminedCell = cell;
            trace->ExaminedPiece = p.Piece[cell];
        }
        canMove = guard.AnyLegal(cell);
        return canMove;
    });
    // The verdict order is: check with no move means mated; check alone sets InCheck and keeps the
    // state; no move without check means stalemated. Mated and stalemated sides lose all their
    // pieces.
    if (attacked && !canMove) {
        RemoveSide(p, colour);
        removed = true;
        return StateMated;
    }
    if (attacked) {
        p.InCheck[colour] = true;
        return state;
    }
    if (!canMove) {
        RemoveSide(p, colour);
        removed = true;
        return StateStalemated;
    }
    return state;
}

void NextTurn(TPosition& p, bool advance) {
    // Runs even when the turn stays, as after a draw offer, since the move may have shifted or
    // removed Vexors and the pieces they freeze.
    p.ComputeFrozen();
    if (!advance || p.Status == StatusOver || !IsSideNumber(p.Status)) return;
    // In cooperative games the game ends as soon as one team has no side left that receives turns.
    if (p.Cooperative) {
        const bool light = ReceivesTurns(p.SideState[White]) || ReceivesTurns(p.SideState[Yellow]);
        const bool dark = ReceivesTurns(p.SideState[Black]) || ReceivesTurns(p.SideState[Brown]);
        if (!light || !dark) {
            p.Status = StatusOver;
            return;
        }
    }
    const int mover = ColourOfSide(p.Status);
    // Steps cyclically from the mover. Example: after Yellow (2) it tries Brown, White, then
    // Black. If none of the three receives turns, the game is over.
    for (int i = 1; i <= 3; ++i) {
        const int colour = (mover + i) % 4;
        if (ReceivesTurns(p.SideState[colour])) {
            p.Status = static_cast<int8_t>(SideOfColour(colour));
            return;
        }
    }
    p.Status = StatusOver;
}

// Judges every side in play, not only the next mover, so one move can mate or stalemate several
// sides at once. Each side's InCheck is cleared before its verdict.
void EvaluateAll(TPosition& p, TEvaluationTrace* trace, TPlayOutcome* outcome) {
    for (int colour = 0; colour < 4; ++colour) {
        if (!InPlay(p.SideState[colour])) continue;
        if (trace) trace->GuardSide = SideOfColour(colour);
        p.InCheck[colour] = false;
        bool gone = false;
        const int verdict = EvaluateSide(p, colour, trace, gone);
        p.SideState[colour] = static_cast<int8_t>(verdict);
        if (gone) {
            if (trace) trace->Removed |= static_cast<uint8_t>(1u << colour);
            if (outcome) {
                outcome->Removed |= static_cast<uint8_t>(1u << colour);
                if (verdict == StateMated) outcome->Mated |= static_cast<uint8_t>(1u << colour);
                if (verdict == StateStalemated) outcome->Stalemated |= static_cast<uint8_t>(1u << colour);
            }
        }
    }
}

void FinishTurnReporting(TPosition& p, bool advance, TEvaluationTrace* trace, TPlayOutcome* outcome) {
    EvaluateAll(p, trace, outcome);
    // n counts the sides still in play after this move's verdicts.
    int n = 0;
    for (int s : p.SideState) n += InPlay(s) ? 1 : 0;
    bool everyoneOffered = true;
    bool someStalemated = false;
    for (int colour = 0; colour < 4; ++colour) {
        const int s = p.SideState[colour];
        // A side that is out does not block a unanimous draw offer.
        const bool out = s == StateAbsent || s == StateStalemated || s == StateMated || s == StateResigned;
        if (!(p.DrawOffers & DrawOfferBit(colour)) && !out) everyoneOffered = false;
        if (s == StateStalemated) someStalemated = true;
    }
    // Earlier offers do not turn a won game into a draw: with one side, or one team, left in play
    // the game ends with their victory instead.
    bool oneTeamLeft = n == 1;
    // In cooperative games, one team is left when only the light pair (White, Yellow) or only the
    // dark pair (Black, Brown) still has a side in play. When n is 0, oneTeamLeft stays false in
    // both modes.
    if (p.Cooperative && n > 0) {
        const bool light = InPlay(p.SideState[White]) || InPlay(p.SideState[Yellow]);
        const bool dark = InPlay(p.SideState[Black]) || InPlay(p.SideState[Brown]);
        oneTeamLeft = !(light && dark);
    }
    if (oneTeamLeft) everyoneOffered = false;

    // A stalemate that leaves exactly two sides in play ends in a draw. Example: three sides in
    // play, one is stalemated by this move, n becomes 2, and both remaining sides get StateDraw.
    if (everyoneOffered || (someStalemated && n == 2)) {
        for (auto& s : p.SideState)
            if (InPlay(s)) s = StateDraw;
        p.Status = StatusOver;
        if (trace) trace->TurnPassed = false;
    } else {
        // With one side left the game is set over first, so NextTurn only recomputes the freeze
        // marks and returns.
        if (n == 1) p.Status = StatusOver;
        NextTurn(p, advance);
        if (trace) trace->TurnPassed = true;
        // The win goes to the last side or team in play. A finished game read back with several teams
        // still in play (a hand-made or damaged position) declares nobody, so reading it twice gives the
        // same.
        if (p.Status == StatusOver && oneTeamLeft) {
            // The first colour in play wins. In cooperative games its ally wins too, whatever the
            // ally's own state.
            for (int colour = 0; colour < 4; ++colour) {
                if (!InPlay(p.SideState[colour])) continue;
                p.SideState[colour] = StateWon;
                if (p.Cooperative) p.SideState[AllyOf(colour)] = StateWon;
                break;
            }
        }
    }
}

// Reads the position from before the move, because the mover has left ply.From and any captured
// piece is gone. Example: long castling gives "0-0-0 " followed by the piece, the from square and
// the to square.
std::string MoveTextOfImpl(const TPosition& before, const TPly& ply, const TPlayOutcome& outcome) {
    const int m = before.Piece[ply.From];
    std::string text =
        ShortName(m) + " " + SquareText(CoordOf(ply.From)) + " - " + SquareText(CoordOf(ply.To));
    if (outcome.Castling) return (ColOf(ply.To) == 0 ? "0-0-0 " : "0-0 ") + text;
    if (outcome.EnPassantCapture) text = "x " + text;
    // Also true for a taken Vexor, whose cell ends empty after the move.
    if (before.Piece[ply.To] != NoPiece) text = "x " + text;
    if (outcome.PromotedTo != NoPiece) text += " " + ShortName(outcome.PromotedTo);
    return text;
}

} // namespace

void EvaluateSides(TPosition& position, TEvaluationTrace* trace) {
    EvaluateAll(position, trace, nullptr);
}

// Only moves the pieces. The verdicts, the passing of the turn and the freeze marks wait for
// FinishTurn, which callers run afterwards.
void ExecutePly(TPosition& position, const TPly& ply, TPlayOutcome* outcome) {
    ExecuteMoveImpl(position, ply, outcome);
}

std::string MoveTextOf(const TPosition& before, const TPly& ply, const TPlayOutcome& outcome) {
    return MoveTextOfImpl(before, ply, outcome);
}

void FinishTurn(TPosition& position, bool advance, TEvaluationTrace* trace) {
    FinishTurnReporting(position, advance, trace, nullptr);
}

// Does not check legality and reports no outcome. Resign passes the turn, while OfferDraw keeps it
// with the side that offered.
void MakePly(TPosition& position, const TPly& ply) {
    switch (ply.Kind) {
    case PlyKind::Move:
        ExecuteMoveImpl(position, ply, nullptr);
        FinishTurnReporting(position, true, nullptr, nullptr);
        break;
    case PlyKind::Resign: {
        // Status 2 to 4 gives colours 0 to 2, and any other status falls to Brown.
        const int colour = (position.Status >= 2 && position.Status <= 4) ? position.Status - 2 : Brown;
        position.SideState[colour] = StateResigned;
        FinishTurnReporting(position, true, nullptr, nullptr);
        break;
    }
    case PlyKind::OfferDraw: {
        const int colour = (position.Status >= 2 && position.Status <= 4) ? position.Status - 2 : Brown;
        position.DrawOffers |= static_cast<uint8_t>(DrawOfferBit(colour));
        FinishTurnReporting(position, false, nullptr, nullptr);
        break;
    }
    }
}

std::optional<std::string> PlayPly(TPosition& position, const TPly& ply, TPlayOutcome* outcome) {
    // The ply is rejected before the position is touched, so on error neither the position nor
    // *outcome changes.
    if (!IsLegalPly(position, ply)) {
        if (!IsSideNumber(position.Status)) return std::string("the game is over: no side is to move");
        return "illegal move " + PlyToText(ply);
    }
    TPlayOutcome result;
    result.LastMover = position.Status;
    // GameOver reports only the ply that ended the game, never a game that was already over.
    const bool wasOver = position.Status == StatusOver;
    switch (ply.Kind) {
    case PlyKind::Move: {
        // A copy for MoveTextOfImpl, which needs the cells as they were before the move.
        const TPosition before = position;
        ExecuteMoveImpl(position, ply, &result);
        result.MoveText = MoveTextOfImpl(before, ply, result);
        FinishTurnReporting(position, true, nullptr, &result);
        break;
    }
    case PlyKind::Resign: {
        const int colour = (position.Status >= 2 && position.Status <= 4) ? position.Status - 2 : Brown;
        position.SideState[colour] = StateResigned;
        result.MoveText = "RESING";
        FinishTurnReporting(position, true, nullptr, &result);
        break;
    }
    case PlyKind::OfferDraw: {
        const int colour = (position.Status >= 2 && position.Status <= 4) ? position.Status - 2 : Brown;
        position.DrawOffers |= static_cast<uint8_t>(DrawOfferBit(colour));
        // advance is false: the offering side keeps the turn, though the verdicts and freeze marks
        // are still refreshed.
        FinishTurnReporting(position, false, nullptr, &result);
        break;
    }
    }
    result.GameOver = !wasOver && position.Status == StatusOver;
    if (outcome) *outcome = std::move(result);
    return std::nullopt;
}

} // namespace cubrix
