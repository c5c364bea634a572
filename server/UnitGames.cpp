/*
 * A lobby dialog that lists the server's games for one of four views and lets the user create,
 * join, start or continue a game. RefreshGames asks the server for the chosen view, stores one
 * TGameRow per record in Rows and builds a tree item holding that row's index under RowIndexRole.
 * It then sorts the items by date and reselects the previously selected game by Id. Selection
 * changes enable Join and Start through CanJoinGame and CanStartGame. Rows and the tree must
 * always be cleared and rebuilt together, because items hold only indices.
 */
#include "UnitGames.h"

#include "UnitGame.h"
#include "UnitGameIcons.h"
#include "UnitProtocolCodes.h"
#include "UnitServerGame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace cubrix {

namespace {

// Column 0 of each item stores its index into Rows under this role.
constexpr int RowIndexRole = Qt::UserRole;
// JSON member names indexed by side 0..3, in the same order as Seats and States.
constexpr std::array<const char*, 4> SeatMembers{"WHITE", "BLACK", "YELLOW", "BROWN"};
constexpr std::array<const char*, 4> StateMembers{"STATE_WHITE", "STATE_BLACK", "STATE_YELLOW",
                                                  "STATE_BROWN"};
constexpr std::array<const char*, 4> LoginMembers{"LOGIN_WHITE", "LOGIN_BLACK", "LOGIN_YELLOW",
                                                  "LOGIN_BROWN"};
constexpr std::array<const char*, 4> OnlineMembers{"WHITE_ONLINE", "BLACK_ONLINE", "YELLOW_ONLINE",
                                                   "BROWN_ONLINE"};

// A player counts as seated when their id appears in any of the four seats.
bool IsSeated(const TGameRow& row, int me) {
    return std::find(row.Seats.begin(), row.Seats.end(), me) != row.Seats.end();
}

} // namespace

// Seat 0 is skipped, so only the other three seats can be open; a seat is open when no player id
// is in it and its state is not 1.
bool HasOpenSeat(const TGameRow& row) {
    for (int side = 1; side < 4; ++side)
        if (row.Seats[side] == 0 && row.States[side] != 1) return true;
    return false;
}

// The White seat holder may start once no seat is open, whatever the status. Otherwise status 1
// blocks, and any seated player may continue; for status 1 with White's id and one open seat, both
// tests fail and Start stays off.
bool CanStartGame(const TGameRow& row, int me) {
    if (me == row.Seats[0] && !HasOpenSeat(row)) return true;
    if (row.Status == 1) return false;
    return IsSeated(row, me);
}

// Joining needs status 1, a player other than the White seat holder and at least one open seat.
bool CanJoinGame(const TGameRow& row, int me) {
    return row.Status == 1 && me != row.Seats[0] && HasOpenSeat(row);
}

// Each option bit adds a short word; a value of 0 gives an empty cell.
QString ParamText(int param) {
    QStringList words;
    if (param & protocol::OptionShowVexorMoves) words << QStringLiteral("Vex");
    if (param & protocol::OptionMoveToFrozen) words << QStringLiteral("Fre");
    if (param & protocol::OptionCooperative) words << QStringLiteral("LvsD");
    return words.join(QStringLiteral(", "));
}

// Indices follow GameIcon: view 1 is yellow for status 1 and green otherwise, view 2 is green when
// the owner can start and blue otherwise, view 3 grey and any other view red.
int GameImageIndex(const TGameRow& row, int view, int me) {
    switch (view) {
    case 1:
        return row.Status == 1 ? 1 : 0;
    case 2:
        return me == row.Seats[0] && !HasOpenSeat(row) ? 0 : 2;
    case 3:
        return 3;
    default:
        return 4;
    }
}

TFormGames::TFormGames(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(1100, 482);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);

    ActionClose = MakeWindowAction(this, Links, 14, QKeySequence(Qt::Key_Escape));
    ActionNew = MakeWindowAction(this, Links, 15, QKeySequence(Qt::Key_Insert));
    ActionJoin = MakeWindowAction(this, Links, 16, QKeySequence(Qt::Key_F4));
    ActionStart = MakeWindowAction(this, Links, 17, QKeySequence(Qt::Key_F5));
    ActionUpdate = MakeWindowAction(this, Links, 18, QKeySequence(Qt::Key_F8));
    ActionHelp = MakeWindowAction(this, Links, 12, QKeySequence(Qt::Key_F1));
    // Escape and Close both end the dialog with reject.
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionNew, &QAction::triggered, this, &TFormGames::ActionNewExecute);
    connect(ActionJoin, &QAction::triggered, this, &TFormGames::ActionJoinExecute);
    connect(ActionStart, &QAction::triggered, this, &TFormGames::ActionStartExecute);
    connect(ActionUpdate, &QAction::triggered, this, &TFormGames::ActionUpdateExecute);
    // The help callback is optional and is called only when set.
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (Links.Help) Links.Help();
    });

    ToolBarGames = MakeWindowToolBar(this);
    ToolBarGames->addAction(ActionClose);
    ToolBarGames->addSeparator();
    for (QAction* a : {ActionNew, ActionJoin, ActionStart}) ToolBarGames->addAction(a);
    ToolBarGames->addSeparator();
    ToolBarGames->addAction(ActionUpdate);
    ToolBarGames->addAction(ActionHelp);
    ToolBarGames->addSeparator();

    auto* views = new QWidget(this);
    auto* viewsLayout = new QHBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 8, 0);
    LabelView = new QLabel(views);
    RadioButtonMy = new QRadioButton(views);
    RadioButtonOwn = new QRadioButton(views);
    RadioButtonSuggestions = new QRadioButton(views);
    RadioButtonCompleted = new QRadioButton(views); // finished games open read-only from here
    RadioButtonMy->setChecked(true);
    viewsLayout->addWidget(LabelView);
    // Each view button reloads the list when turned on; the check on "on" keeps a switch to one
    // refresh, since toggled also fires for the button turned off.
    for (QRadioButton* b : {RadioButtonMy, RadioButtonOwn, RadioButtonSuggestions, RadioButtonCompleted}) {
        viewsLayout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ActionUpdateExecute();
        });
    }
    // The expanding spacer pushes the view selector to the right end of the toolbar.
    auto* spacer = new QWidget(ToolBarGames);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBarGames->addWidget(spacer);
    ToolBarGames->addWidget(views);

    ListViewGames = new QTreeWidget(this);
    SetUpReportList(ListViewGames);
    ListViewGames->setColumnCount(8);
    ListViewGames->setIconSize(QSize(16, 16));
    const int widths[] = {210, 90, 125, 95, 140, 140, 140, 140};
    for (int c = 0; c < 8; ++c) ListViewGames->setColumnWidth(c, widths[c]);
    ListViewGames->header()->setSortIndicatorShown(true);
    // The indicator shows the Date column descending, the order RefreshGames produces.
    ListViewGames->header()->setSortIndicator(1, Qt::DescendingOrder);
    connect(ListViewGames, &QTreeWidget::itemSelectionChanged, this, &TFormGames::ListViewGamesSelectItem);
    // A double-click acts as Start only when Start is enabled for the selected row.
    connect(ListViewGames, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ActionStart->isEnabled()) ActionStartExecute();
    });
    PopupMenuGames = new QMenu(this);
    for (QAction* a : {ActionNew, ActionJoin, ActionStart}) PopupMenuGames->addAction(a);
    PopupMenuGames->addSeparator();
    PopupMenuGames->addAction(ActionUpdate);
    ListViewGames->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListViewGames, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuGames->popup(ListViewGames->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBarGames);
    layout->addWidget(ListViewGames);
    // Both stay off until a row is selected.
    ActionJoin->setEnabled(false);
    ActionStart->setEnabled(false);
    RetranslateUi();
}

TFormGames::~TFormGames() = default;

void TFormGames::RetranslateUi() {
    setWindowTitle(tr("Games"));
    ActionClose->setText(tr("Close"));
    ActionClose->setToolTip(tr("Close this window"));
    ActionNew->setText(tr("Create"));
    ActionNew->setToolTip(tr("Create game"));
    ActionJoin->setText(tr("Join"));
    ActionJoin->setToolTip(tr("Join the game"));
    ActionStart->setText(tr("Start"));
    ActionStart->setToolTip(tr("Start/Continue game (double-click to list)"));
    ActionUpdate->setText(tr("Update"));
    ActionUpdate->setToolTip(tr("Game list update"));
    ActionHelp->setText(tr("Help"));
    ActionHelp->setToolTip(tr("Help file"));
    const QString gap = QStringLiteral("     ");
    LabelView->setText(tr("View:") + QStringLiteral("   "));
    RadioButtonMy->setText(tr("My participation") + gap);
    RadioButtonOwn->setText(tr("Own games") + gap);
    RadioButtonSuggestions->setText(tr("Suggestions to play") + gap);
    RadioButtonCompleted->setText(tr("Completed") + gap);
    ListViewGames->setHeaderLabels({tr("Title"), tr("Date"), tr("Status"), tr("Parameter"), tr("White"),
                                    tr("Black"), tr("Yellow"), tr("Brown")});
}

// Reapplies all texts when the application language changes.
void TFormGames::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormGames::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Non-spontaneous show events come from show or exec calls rather than the window system, so
    // the list reloads on each opening but not when the window is restored.
    if (!event->spontaneous()) ActionUpdateExecute();
}

void TFormGames::closeEvent(QCloseEvent* event) {
    // Dropping the rows on close makes the next opening start from a fresh list.
    ClearGames();
    QDialog::closeEvent(event);
}

// The numbers 1..4 are sent to the server as the view and also pick the icons; no checked button
// falls to 4.
int TFormGames::CurrentView() const {
    if (RadioButtonMy->isChecked()) return 1;
    if (RadioButtonOwn->isChecked()) return 2;
    if (RadioButtonSuggestions->isChecked()) return 3;
    return 4;
}

// Any value other than 1..3 selects Completed. setChecked triggers a reload only if that button
// was not already checked.
void TFormGames::SetView(int view) {
    QRadioButton* button = view == 1   ? RadioButtonMy
                           : view == 2 ? RadioButtonOwn
                           : view == 3 ? RadioButtonSuggestions
                                       : RadioButtonCompleted;
    button->setChecked(true);
}

// Both are cleared together because items' RowIndexRole values index into Rows.
void TFormGames::ClearGames() {
    ListViewGames->clear();
    Rows.clear();
}

const TGameRow* TFormGames::SelectedRow() const {
    const auto selected = ListViewGames->selectedItems();
    if (selected.isEmpty()) return nullptr;
    const int index = selected.front()->data(0, RowIndexRole).toInt();
    // An index outside Rows yields no row instead of a dangling pointer.
    return index >= 0 && index < static_cast<int>(Rows.size()) ? &Rows[index] : nullptr;
}

// Finds the item whose stored index points at this very element, by address; a row outside Rows
// gives an empty title.
QString TFormGames::GameTitle(const TGameRow& row) const {
    for (int i = 0; i < ListViewGames->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListViewGames->topLevelItem(i);
        if (&Rows[item->data(0, RowIndexRole).toInt()] == &row) return item->text(0);
    }
    return {};
}

void TFormGames::ActionUpdateExecute() {
    // Hidden dialogs skip the server call; showEvent reloads when the dialog opens.
    if (isVisible()) RefreshGames();
}

void TFormGames::RefreshGames() {
    // The Id is kept, not the pointer, because ClearGames invalidates every pointer into Rows.
    const TGameRow* selected = SelectedRow();
    const int keepId = selected ? selected->Id : 0;
    // The actions are switched off because the selection is rebuilt; they come back only through
    // the final selection below.
    ActionJoin->setEnabled(false);
    ActionStart->setEnabled(false);
    ListViewGames->setUpdatesEnabled(false);
    {
        // Blocking signals keeps ListViewGamesSelectItem from running while the items are being
        // destroyed.
        const QSignalBlocker quiet(ListViewGames);
        ClearGames();
    }
    const int view = CurrentView();
    // The view number is the only parameter; a failed call leaves the list empty and both actions
    // off.
    const auto answer = Links.Server.Call(protocol::TAction::Lobby, {QString::number(view)});
    if (answer) {
        struct TListed {
            QTreeWidgetItem* Item;
            QDateTime Date;
        };
        std::vector<TListed> listed;
        const bool english = Links.Messages.English();
        for (const QJsonValue& record : AnswerRecords(*answer)) {
            TGameRow row;
            row.Id = MemberInt(record, "ID");
            row.Status = MemberInt(record, "STATUS");
            for (int side = 0; side < 4; ++side) {
                row.Seats[side] = MemberInt(record, SeatMembers[side]);
                row.States[side] = MemberInt(record, StateMembers[side]);
            }
            auto* item = new QTreeWidgetItem;
            item->setText(0, MemberText(record, "TITLE"));
            item->setText(1, MemberText(record, "DATE_F"));
            // The second argument asks for Russian when the messages are not in English.
            item->setText(2, QString::fromStdString(TGame::StatusText(row.Status, !english)));
            item->setText(3, ParamText(MemberInt(record, "PARAM")));
            for (int side = 0; side < 4; ++side) {
                item->setText(4 + side, MemberText(record, LoginMembers[side]));
                // An online value of exactly 1 shows ON (icon 7); any other value shows OFF (icon
                // 6).
                item->setIcon(4 + side, GameIcon(MemberInt(record, OnlineMembers[side]) == 1 ? 7 : 6));
            }
            item->setIcon(0, GameIcon(GameImageIndex(row, view, Links.Game.PlayerId)));
            // The index is taken before push_back, so it equals the position the row gets in Rows.
            item->setData(0, RowIndexRole, static_cast<int>(Rows.size()));
            Rows.push_back(row);
            listed.push_back({item, ParseServerDate(item->text(1))});
        }
        // Newest day first; the time of day plays no part; dates that cannot be read go last.
        std::stable_sort(listed.begin(), listed.end(), [](const TListed& a, const TListed& b) {
            // Valid dates come before invalid ones, and later days come first. Ties, and pairs
            // with no valid date, return false, so stable_sort keeps the server's order; two games
            // on the same day at different hours stay as the server sent them.
            if (a.Date.isValid() != b.Date.isValid()) return a.Date.isValid();
            return a.Date.isValid() && a.Date.date() > b.Date.date();
        });
        QList<QTreeWidgetItem*> items;
        for (const TListed& l : listed) items << l.Item;
        {
            const QSignalBlocker quiet(ListViewGames);
            ListViewGames->addTopLevelItems(items);
        }
        PaintAlternateRows(ListViewGames, QColor(255, 251, 240));
        // The first item is the default, replaced by the item whose Id matches the old selection;
        // keepId 0 means nothing was selected.
        QTreeWidgetItem* target = items.isEmpty() ? nullptr : items.front();
        for (QTreeWidgetItem* item : items)
            if (keepId != 0 && Rows[item->data(0, RowIndexRole).toInt()].Id == keepId) target = item;
        if (target) {
            // Selecting after the blockers are gone fires itemSelectionChanged, so
            // ListViewGamesSelectItem re-enables the actions for the target.
            ListViewGames->setCurrentItem(target);
            target->setSelected(true);
            ListViewGames->scrollToItem(target);
        }
    }
    // Updates are turned back on whether or not the server answered.
    ListViewGames->setUpdatesEnabled(true);
}

void TFormGames::ListViewGamesSelectItem() {
    const TGameRow* row = SelectedRow();
    // With no selection the actions keep the disabled state that RefreshGames set.
    if (!row) return;
    const int me = Links.Game.PlayerId;
    ActionStart->setEnabled(CanStartGame(*row, me));
    ActionJoin->setEnabled(CanJoinGame(*row, me));
}

void TFormGames::ActionStartExecute() {
    const TGameRow* row = SelectedRow();
    // Without a ServerGame to load into, Start does nothing.
    if (!row || !ServerGame) return;
    // The copy holds the Id and seats apart from Rows, which a refresh rebuilds.
    const TGameRow chosen = *row;
    // Only the White seat holder starting a game of status 1 is asked to confirm; continuing a
    // game needs no question.
    if (Links.Game.PlayerId == chosen.Seats[0] && chosen.Status == 1) {
        const QString question =
            Links.Messages.ChooseText(QStringLiteral("Start game?"), QStringLiteral("Начать игру?")) +
            QStringLiteral("\r\n\"") + GameTitle(*row) + QStringLiteral("\"");
        if (!Links.Messages.MessageBox(question, Links.Messages.MessageCaption(0), TMessageKind::Question))
            return;
    }
    // The dialog closes as accepted only when the game loaded and the dialog is still shown.
    if (ServerGame->LoadServerGame(chosen.Id) && isVisible()) accept();
}

void TFormGames::ActionJoinExecute() {
    const TGameRow* row = SelectedRow();
    if (!row) return;
    const QString question =
        Links.Messages.ChooseText(QStringLiteral("Join to game?"), QStringLiteral("Присоединиться к игре?")) +
        QStringLiteral("\r\n\"") + GameTitle(*row) + QStringLiteral("\"");
    if (Links.Messages.MessageBox(question, Links.Messages.MessageCaption(0), TMessageKind::Question))
        JoinGame();
}

void TFormGames::JoinGame() {
    const TGameRow* row = SelectedRow();
    if (!row) return;
    // After a successful join the list reloads so seats and buttons match the server; a failed
    // call leaves the list unchanged.
    if (Links.Server.Call(protocol::TAction::JoinGame, {QString::number(row->Id)})) RefreshGames();
}

void TFormGames::ActionNewExecute() {
    // The create dialog is an optional callback; its true result means a game was made and the
    // list is reloaded.
    if (NewGameDialog && NewGameDialog()) RefreshGames();
}

} // namespace cubrix
