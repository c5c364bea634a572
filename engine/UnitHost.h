// What the rules need from whoever shows the game: the promotion choice, the move sound,
// error reports, storing a position and repainting. The engine itself never touches a window,
// a sound device or a message box; a game without a host uses the defaults below.
#pragma once

#include <string>

namespace cubrix {

class TGameHost {
  public:
    virtual ~TGameHost() = default;
    // A pawn of `side` reached a promotion cell: return the chosen code (side base + 2 .. + 6).
    virtual int ChoosePromotion(int side) { return (side - 2) * 7 + 2; }
    virtual void PlayMoveSound() {}
    virtual void ShowError(const std::string& /*text*/) {}
    // The end of move wants the current position stored (server or local game, by Mode).
    virtual void StorePosition() {}
    // The position or the marks changed.
    virtual void RefreshView() {}
    // A piece was lifted (isLift) or moved onto the cell: show its description or the cell's hint.
    virtual void ShowCellHint(int /*level*/, int /*col*/, int /*row*/, int /*code*/, bool /*isLift*/) {}
};

} // namespace cubrix
