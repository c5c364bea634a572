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

void LoadServerMoves(QTreeWidget* list, TServerExchange& server, const TGame& game) {
    static constexpr std::array<const char*, 4> SideMembers{"WHITE", "BLACK", "YELLOW", "BROWN"};
    list->setUpdatesEnabled(false);
    list->clear();
    if (const auto answer = server.Call(33, {QString::number(game.GameId)})) {
        struct TNumbered {
            bool Valid;
            qlonglong Number;
            QTreeWidgetItem* Item;
        };
        std::vector<TNumbered> rows;
        for (const QJsonValue& record : AnswerRecords(*answer)) {
            auto* item = new QTreeWidgetItem;
            const QString number = MemberText(record, "NUM");
            item->setText(0, number);
            for (int side = 0; side < 4; ++side) {
                const QString text = MemberText(record, SideMembers[side]);
                item->setText(1 + side, text.isEmpty() ? EndMarker(game.SideState[side]) : text);
            }
            bool valid = false;
            const qlonglong value = number.trimmed().toLongLong(&valid);
            rows.push_back({valid, value, item});
        }
        // Ascending numbers; a number that cannot be read goes last.
        std::stable_sort(rows.begin(), rows.end(), [](const TNumbered& a, const TNumbered& b) {
            if (a.Valid != b.Valid) return a.Valid;
            return a.Valid && a.Number < b.Number;
        });
        for (const TNumbered& r : rows) list->addTopLevelItem(r.Item);
        if (!rows.empty()) {
            QTreeWidgetItem* last = rows.back().Item;
            list->setCurrentItem(last);
            last->setSelected(true);
            list->scrollToItem(last);
        }
    }
    list->setUpdatesEnabled(true);
}

} // namespace cubrix
