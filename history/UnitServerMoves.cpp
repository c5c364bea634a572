/*
 * Fetches a game's move list from the server and turns each answer record into a row holding a
 * number and four side texts. The rows are ordered by move number and placed in a tree widget. An
 * empty side cell is filled with a marker taken from that side's present state in the game.
 */
#include "UnitServerMoves.h"

#include "UnitGame.h"

#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <vector>

namespace cubrix {

QString EndMarker(int sideState) {
    switch (sideState) {
    case StateAbsent:
        return QStringLiteral("x");
    case StateStalemated:
        return QStringLiteral("STALE");
    case StateMated:
        return QStringLiteral("MATE");
    case StateResigned:
        return QStringLiteral("RESING");
    default:
        return {};
    }
}

std::optional<std::vector<TServerMoveRow>> ServerMoveRows(TServerExchange& server, int gameId) {
    // Index 0..3 of Texts follows this order, matching list columns 1..4.
    static constexpr std::array<const char*, 4> SideMembers{"WHITE", "BLACK", "YELLOW", "BROWN"};
    const auto answer = server.Call(protocol::TAction::MoveList, {QString::number(gameId)});
    if (!answer) return std::nullopt;
    struct TNumbered {
        bool Valid;
        qlonglong Number;
        TServerMoveRow Row;
    };
    std::vector<TNumbered> numbered;
    for (const QJsonValue& record : AnswerRecords(*answer)) {
        TServerMoveRow row;
        row.Number = MemberText(record, "NUM");
        for (int side = 0; side < 4; ++side) row.Texts[side] = MemberText(record, SideMembers[side]);
        bool valid = false;
        // A number with surrounding spaces still reads; anything non-numeric leaves valid false,
        // and the row is sorted to the end.
        const qlonglong value = row.Number.trimmed().toLongLong(&valid);
        numbered.push_back({valid, value, row});
    }
    // Ascending numbers; a number that cannot be read goes last.
    std::stable_sort(numbered.begin(), numbered.end(), [](const TNumbered& a, const TNumbered& b) {
        // Valid rows precede invalid ones, and two invalid rows compare equal, so stable_sort
        // keeps their server order. Example: numbers "2", "?", "1" come out as 1, 2, ?.
        if (a.Valid != b.Valid) return a.Valid;
        return a.Valid && a.Number < b.Number;
    });
    std::vector<TServerMoveRow> rows;
    for (TNumbered& n : numbered) rows.push_back(std::move(n.Row));
    return rows;
}

void LoadServerMoves(QTreeWidget* list, TServerExchange& server, const TGame& game) {
    // Updates are off while rows are added, so the widget repaints once at the end. After a
    // refused call the list stays cleared.
    list->setUpdatesEnabled(false);
    list->clear();
    if (const auto rows = ServerMoveRows(server, game.GameId)) {
        QTreeWidgetItem* last = nullptr;
        for (const TServerMoveRow& row : *rows) {
            last = new QTreeWidgetItem;
            last->setText(0, row.Number);
            for (int side = 0; side < 4; ++side)
                last->setText(1 + side,
                              row.Texts[side].isEmpty() ? EndMarker(game.SideState[side]) : row.Texts[side]);
            list->addTopLevelItem(last);
        }
        // Null only when the answer held no records; then nothing is selected.
        if (last) {
            list->setCurrentItem(last);
            last->setSelected(true);
            list->scrollToItem(last);
        }
    }
    list->setUpdatesEnabled(true);
}

} // namespace cubrix
