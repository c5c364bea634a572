// TFormGames: the games lobby of the server mode. It lists the server's games in one of four views,
// creates a game through the new-game dialog, joins a game with an open seat, and starts or
// continues a game, which hands over to TServerGame and closes the lobby.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace cubrix {

class TServerGame;

// A listed game's ids and side states, kept behind its row.
struct TGameRow {
    int Id = 0;
    int Status = 0;
    std::array<int, 4> Seats{};  // player ids of White, Black, Yellow, Brown; 0 = nobody
    std::array<int, 4> States{}; // side states; 1 = the side does not take part
};

// A Black, Yellow or Brown seat that nobody has taken while its side takes part.
bool HasOpenSeat(const TGameRow& row);
// The creator once every seat is filled; otherwise anyone seated in a game that is no longer being created.
bool CanStartGame(const TGameRow& row, int me);
// Others than the creator while the game is being created and a seat is open.
bool CanJoinGame(const TGameRow& row, int me);
// "Vex", "Fre", "LvsD" for the option bits 128, 64, 32, joined by ", ".
QString ParamText(int param);
// The row's icon in a view (1 My participation, 2 Own games, 3 Suggestions, 4 Completed).
int GameImageIndex(const TGameRow& row, int view, int me);

class TFormGames : public QDialog {
    Q_OBJECT
  public:
    TFormGames(const TWindowLinks& links, QWidget* parent = nullptr);
    ~TFormGames() override;

    // Who starts the games that the lobby opens, and the new-game dialog (true after OK).
    void SetServerGame(TServerGame* serverGame) { ServerGame = serverGame; }
    void SetNewGameDialog(std::function<bool()> dialog) { NewGameDialog = std::move(dialog); }

    void RefreshGames();
    void JoinGame();
    int CurrentView() const;
    void SetView(int view);
    void ClearGames();
    // The record behind the selected row; none when no row is selected.
    const TGameRow* SelectedRow() const;

    void ActionJoinExecute();
    void ActionStartExecute();
    void ActionNewExecute();
    void ActionUpdateExecute();

    QToolBar* ToolBarGames = nullptr;
    QLabel* LabelView = nullptr;
    QRadioButton* RadioButtonMy = nullptr;
    QRadioButton* RadioButtonOwn = nullptr;
    QRadioButton* RadioButtonSuggestions = nullptr;
    QRadioButton* RadioButtonCompleted = nullptr;
    QTreeWidget* ListViewGames = nullptr;
    QMenu* PopupMenuGames = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionJoin = nullptr;
    QAction* ActionStart = nullptr;
    QAction* ActionUpdate = nullptr;
    QAction* ActionHelp = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
    void ListViewGamesSelectItem();
    QString GameTitle(const TGameRow& row) const;

    TWindowLinks Links;
    TServerGame* ServerGame = nullptr;
    std::function<bool()> NewGameDialog;
    std::vector<TGameRow> Rows; // index kept in each row's data
};

} // namespace cubrix
