// TMainWindowLink: what the data module asks of the main window beside the game flow: the game's header,
// the pause of the demo and the end of the program, so the data module works (and is tested) without
// any window.
#pragma once

#include <QString>
#include <array>

namespace cubrix {

// The header of a game as the status bar and the player panels show it.
struct TGameInfo {
    QString Title;
    std::array<QString, 4> Names;        // White, Black, Yellow, Brown
    std::array<QString, 4> Countries;    // country codes, keys of the country table
    std::array<int, 4> ComputerLevels{}; // a local game's computer sides: level 1..6, 0 for a person
};

class TMainWindowLink {
  public:
    virtual ~TMainWindowLink() = default;

    // Title and options in the status bar, the hint memo emptied, name and flag on each panel.
    virtual void ShowGameInfo(const TGameInfo& info) = 0;
    // Waits between two demo positions; false stops the replay (the window is closing).
    virtual bool PauseDemo(int milliseconds) = 0;
    // The program cannot run without its database file.
    virtual void TerminateApplication() = 0;
};

} // namespace cubrix
