/*
 * Holds one game's board and rules: the start position, move generation and reach tests dispatched
 * to each piece kind's generator, the legality filter of candidate targets, and the castling
 * marks. Legality and castling follow one of two paths, chosen by ReferenceRules. The reference
 * path regenerates the opponents' moves on a trial board that PieceAt shows while TrialActive is
 * set. The fast path runs through the rules core (TPosition, legality::TGuard, CastlingTargets).
 * Each nonzero mark written through SetMark is recorded, so ClearMarks can reset just those cells.
 */
#include "UnitGame.h"

#include "UnitBishop.h"
#include "UnitKing.h"
#include "UnitKnight.h"
#include "UnitPawn.h"
#include "UnitRook.h"
#include "UnitVexor.h"
#include "core/Legality.h"
#include "unitQueen.h"

#include <cstdlib>
#include <memory>

namespace cubrix {

namespace {
// The host GetHost returns while none is set; every TGame without a host shares it.
TGameHost DefaultHost;

// The back row by column 0..8: rooks at 0 and 8, the queen at 3, the Vexor at 4 and the king at 5.
constexpr int BackRank[9] = {KindRook, KindKnight, KindBishop, KindQueen, KindVexor,
                             KindKing, KindBishop, KindKnight, KindRook};

struct HomeRows {
    int backLevel, backRow;
    int pawnRows[3][2]; // (Level, Row) of the rows with a Vexor and pawns
};
// Indexed by colour in the order White, Black, Yellow, Brown: the level and row of the back row,
// then the three (level, row) rows of pawns with a Vexor in the middle column.
constexpr HomeRows Homes[4] = {
    {0, 8, {{0, 7}, {1, 7}, {1, 8}}}, // White
    {0, 0, {{0, 1}, {1, 0}, {1, 1}}}, // Black
    {8, 8, {{8, 7}, {7, 7}, {7, 8}}}, // Yellow
    {8, 0, {{8, 1}, {7, 0}, {7, 1}}}, // Brown
};
} // namespace

TGame::TGame() {
    for (auto& plane : Cells)
        for (auto& line : plane)
            for (auto& cell : line) cell = TCell{};
}

// Created on first use and kept for the program's lifetime; TGame objects built elsewhere stay
// independent of it.
TGame& TGame::Instance() {
    static TGame game;
    return game;
}

TGameHost& TGame::GetHost() const {
    return Host ? *Host : DefaultHost;
}

// Status 1 is the creation of a game and 2..5 the turn of White, Black, Yellow and Brown; any
// other value reads as a finished game.
std::string TGame::StatusText(int status, bool russian) {
    switch (status) {
    case 1:
        return russian ? "Создание игры" : "Create game";
    case 2:
        return russian ? "Белые ходят" : "White move";
    case 3:
        return russian ? "Черные ходят" : "Black move";
    case 4:
        return russian ? "Желтые ходят" : "Yellow move";
    case 5:
        return russian ? "Коричневые ходят" : "Brown move";
    default:
        return russian ? "Игра завершена" : "Game finish";
    }
}

void TGame::ClearPieces() {
    for (auto& plane : Cells)
        for (auto& line : plane)
            for (auto& cell : line) cell.Piece = NoPiece;
}

void TGame::ClearMarks() {
    // After an overflow the recorded list is incomplete, so the whole cube is cleared once.
    // Otherwise only the recorded cells are reset, addressed by their flat CellIndex.
    if (MarksUntracked) {
        for (auto& plane : Cells)
            for (auto& line : plane)
                for (auto& cell : line) cell.Mark = 0;
        MarksUntracked = false;
    } else {
        TCell* cells = &Cells[0][0][0];
        // A cell marked twice is listed twice; resetting it again does no harm.
        for (int i = 0; i < MarkedCount; ++i) cells[MarkedCells[i]].Mark = 0;
    }
    MarkedCount = 0;
}

void TGame::NoteMark(int level, int col, int row) {
    // The list holds CellCount entries, and marking the same cells repeatedly can fill it; after
    // that MarksUntracked makes the next ClearMarks sweep every cell.
    if (MarkedCount < CellCount)
        MarkedCells[MarkedCount++] = static_cast<int16_t>(CellIndex(level, col, row));
    else
        MarksUntracked = true;
}

void TGame::ClearFrozen() {
    for (auto& plane : Cells)
        for (auto& line : plane)
            for (auto& cell : line) cell.FrozenBy = {};
}

void TGame::SetFrozenBy(int colour, int level, int col, int row, bool flag) {
    TCell& cell = Cells[level][col][row];
    cell.FrozenBy[colour] = flag && !IsKing(cell.Piece); // kings are never frozen
}

// The scan runs by level, then column, then row. Because it reads through PieceAt, during a trial
// the lifted piece is found at the trial target and not at its origin.
bool TGame::FindPiece(int code, TCoord& out) const {
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r)
                if (PieceAt(l, c, r) == code) {
                    out = {l, c, r};
                    return true;
                }
    return false;
}

void TGame::SetupPosition() {
    for (auto& plane : Cells)
        for (auto& line : plane)
            for (auto& cell : line) cell = TCell{};
    MarkedCount = 0;
    MarksUntracked = false;
    // Without a game the cube stays empty and no frozen marks are computed.
    if (Status == StatusNoGame) return;
    for (int colour = 0; colour < 4; ++colour) {
        // White is always placed; any other colour only when its side state is not absent.
        if (colour != White && SideState[colour] == StateAbsent) continue;
        const HomeRows& home = Homes[colour];
        for (int c = 0; c < CubeSize; ++c)
            SetPiece(home.backLevel, c, home.backRow, CodeOf(colour, BackRank[c]));
        for (const auto& lr : home.pawnRows)
            for (int c = 0; c < CubeSize; ++c)
                SetPiece(lr[0], c, lr[1], CodeOf(colour, c == Middle ? KindVexor : KindPawn));
    }
    // Frozen marks are derived from the pieces just placed.
    ComputeFrozen();
}

void TGame::NewGame(const TGameOptions& options) {
    // Status 2 is White to move.
    Status = 2;
    ShowVexorMoves = options.ShowVexorMoves;
    MoveToFrozen = options.MoveToFrozen;
    Cooperative = options.Cooperative;
    for (int colour = 0; colour < 4; ++colour) {
        // In a cooperative game all four colours play whatever Sides says; otherwise White plays
        // along with each selected side.
        const bool plays = colour == White || options.Sides[colour] || options.Cooperative;
        SideState[colour] = plays ? StateBothWings : StateAbsent;
        VexorMovesLeft[colour] = options.VexorMoves;
        EnPassant[colour] = -1;
        InCheck[colour] = false;
    }
    DrawOffers = 0;
    PieceLifted = false;
    // SetupPosition reads Status and SideState, so both must be set before it runs.
    SetupPosition();
    MoveText = "Start";
}

// --- move generation ------------------------------------------------------------------------

TMoveCoord TGame::GenerateMoves(const TPiecePlace& place) const {
    TMoveCoord list;
    if (!ValidCode(place.Piece)) {
        GetHost().ShowError("Ошибка построения ходов фигуры!");
        return list;
    }
    std::unique_ptr<TMove> generator;
    // Any kind not listed here is generated as a pawn.
    switch (KindOf(place.Piece)) {
    case KindVexor:
        generator = std::make_unique<TVexor>(*this, place);
        break;
    case KindKing:
        generator = std::make_unique<TKing>(*this, place);
        break;
    case KindQueen:
        generator = std::make_unique<TQueen>(*this, place);
        break;
    case KindRook:
        generator = std::make_unique<TRook>(*this, place);
        break;
    case KindBishop:
        generator = std::make_unique<TBishop>(*this, place);
        break;
    case KindKnight:
        generator = std::make_unique<TKnight>(*this, place);
        break;
    default:
        generator = std::make_unique<TPawn>(*this, place);
        break;
    }
    // The generator works on this game's cells, so during a trial it sees the trial board.
    generator->GetMoves(list);
    return list;
}

bool TGame::Reaches(const TPiecePlace& place, const TCoord& target) const {
    if (!ValidCode(place.Piece)) return false;
    const int kind = KindOf(place.Piece);
    if (kind == KindKing || kind == KindKnight || kind == KindPawn) {
        // Their steps and jumps move no coordinate by more than three cells, the middle skipped.
        if (std::abs(target.Level - place.Level) > 3 || std::abs(target.Col - place.Col) > 3 ||
            std::abs(target.Row - place.Row) > 3)
            return false;
    }
    switch (kind) {
    case KindVexor:
        return TVexor::Reaches(*this, place, target);
    case KindKing:
        return TKing::Reaches(*this, place, target);
    case KindQueen:
        return TQueen::Reaches(*this, place, target);
    case KindRook:
        return TRook::Reaches(*this, place, target);
    case KindBishop:
        return TBishop::Reaches(*this, place, target);
    case KindKnight:
        return TKnight::Reaches(*this, place, target);
    default:
        return TPawn::Reaches(*this, place, target);
    }
}

bool TGame::FilterLegal(const TFigCoord& candidates, bool mark) {
    return ReferenceRules ? FilterLegalReference(candidates, mark) : FilterLegalFast(candidates, mark);
}

namespace {
bool Contains(const TMoveCoord& list, const TCoord& cell) {
    for (const TCoord& c : list)
        if (c == cell) return true;
    return false;
}
} // namespace

// The literal test: every opposing piece's targets regenerated for every candidate.
bool TGame::FilterLegalReference(const TFigCoord& candidates, bool mark) {
    // GuardSide must be a side number; ColourOfSide turns it into the colour whose king is
    // guarded.
    if (!IsSideNumber(GuardSide)) return false;
    const int king = KingCode(ColourOfSide(GuardSide));
    bool any = false;
    for (const TCoord& candidate : candidates) {
        // While TrialActive is set, PieceAt shows the lifted piece on the candidate and its origin
        // empty, so the generators below see the board after the move.
        TrialActive = true;
        TrialTarget = candidate;
        // kingCell starts at the candidate: when the king itself is lifted, FindPiece finds it
        // there through PieceAt, and when no king is found the candidate itself is tested.
        TCoord kingCell = candidate;
        FindPiece(king, kingCell);
        bool legal = true;
        for (int l = 0; l < CubeSize && legal; ++l)
            for (int c = 0; c < CubeSize && legal; ++c)
                for (int r = 0; r < CubeSize && legal; ++r) {
                    const int p = PieceAt(l, c, r);
                    // A piece standing on the candidate reads as the lifted piece, so a captured
                    // opponent no longer attacks; Vexors and the guarded side's own pieces are not
                    // tested as attackers.
                    if (p == NoPiece || IsVexor(p) || OfSide(GuardSide, p)) continue;
                    if (Contains(GenerateMoves({p, l, c, r}), kingCell)) legal = false;
                }
        // Ends the trial before marking, so later reads see the real board again.
        TrialActive = false;
        if (legal) {
            if (mark) SetMark(candidate.Level, candidate.Col, candidate.Row, 2);
            any = true;
        }
    }
    return any;
}

// The same test on the rules core: the king's checkers and pinned lines are found once, and only
// king moves, checks and odd positions test a trial board.
bool TGame::FilterLegalFast(const TFigCoord& candidates, bool mark) {
    // An empty candidate list returns false before any position is built.
    if (!IsSideNumber(GuardSide) || candidates.empty()) return false;
    TPosition position = ToPosition();
    const int from = CellIndex(Lifted.Cell());
    // The lifted piece is tried from its cell, whatever the cell shows.
    if (ValidCode(Lifted.Piece) && position.Piece[from] != Lifted.Piece) position.Put(from, Lifted.Piece);
    const legality::TGuard guard(position, ColourOfSide(GuardSide));
    // The lifted piece is described once from its cell and that description is reused for every
    // candidate.
    const auto mover = guard.Describe(from);
    bool any = false;
    for (const TCoord& candidate : candidates) {
        if (!guard.LegalFor(mover, CellIndex(candidate))) continue;
        any = true;
        if (!mark) break; // the answer is known
        SetMark(candidate.Level, candidate.Col, candidate.Row, 2);
    }
    return any;
}

// True when no opposing piece other than a Vexor reaches any of the given columns of the back row.
// The reference path compares full target lists; the fast path asks Reaches for each cell.
bool TGame::CastlingPathSafe(int level, int row, std::initializer_list<int> cols) const {
    for (int l = 0; l < CubeSize; ++l)
        for (int c = 0; c < CubeSize; ++c)
            for (int r = 0; r < CubeSize; ++r) {
                const int p = PieceAt(l, c, r);
                if (p == NoPiece || IsVexor(p) || OfSide(GuardSide, p)) continue;
                const TPiecePlace place{p, l, c, r};
                if (ReferenceRules) {
                    const TMoveCoord targets = GenerateMoves(place);
                    for (int col : cols)
                        if (Contains(targets, {level, col, row})) return false;
                } else {
                    for (int col : cols)
                        if (Reaches(place, {level, col, row})) return false;
                }
            }
    return true;
}

void TGame::MarkCastling(int level, int col, int row) {
    MarkCastling(level, col, row, nullptr);
}

void TGame::MarkCastling(int level, int col, int row, const TPosition* current) {
    const int king = PieceAt(level, col, row);
    if (!IsKing(king)) return;
    // The rules core answers outside a trial when the guarded side is valid. The position is built
    // once, and the call repeats with it.
    if (!ReferenceRules && !TrialActive && IsSideNumber(GuardSide)) {
        if (!current) {
            const TPosition position = ToPosition();
            MarkCastling(level, col, row, &position);
            return;
        }
        TCellList targets;
        CastlingTargets(*current, CellIndex(level, col, row), ColourOfSide(GuardSide), targets);
        // Each castling target from the core is marked with 2, like a legal move.
        for (int16_t cell : targets) SetMark(LevelOf(cell), ColOf(cell), RowOf(cell), 2);
        return;
    }
    const int x = ColourOf(king);
    // White and Black castle on level 0 and Yellow and Brown on level 8; White and Yellow keep
    // their back row at row 8, the others at row 0, matching Homes.
    const int castlingLevel = (x == White || x == Black) ? 0 : 8;
    const int backRow = (x == White || x == Yellow) ? 8 : 0;
    if (level != castlingLevel || SideState[x] == StateNoCastling) return;
    const int rook = CodeOf(x, KindRook);
    auto empty = [&](int c) { return PieceAt(castlingLevel, c, backRow) == NoPiece; };
    // Long castling needs the rook in column 0, with columns 1, 2 and 3 empty and unattacked. The
    // mark goes on the rook's cell.
    if (SideState[x] != StateShortOnly && PieceAt(castlingLevel, 0, backRow) == rook && empty(1) &&
        empty(2) && empty(3) && CastlingPathSafe(castlingLevel, backRow, {1, 2, 3}))
        SetMark(castlingLevel, 0, backRow, 2);
    // Short castling needs the rook in column 8, with columns 6 and 7 empty and unattacked.
    if (SideState[x] != StateLongOnly && PieceAt(castlingLevel, 8, backRow) == rook && empty(6) && empty(7) &&
        CastlingPathSafe(castlingLevel, backRow, {7, 6}))
        SetMark(castlingLevel, 8, backRow, 2);
}

} // namespace cubrix
