/*
 * Builds the rating window: a toolbar with Close, Update and Help over a five-column report list,
 * which LoadRating fills from the server's Rating answer. LoadRating runs on every show the
 * program asks for and on Update. It turns each record into a TRatingRow plus a list item, orders
 * them with ListViewRatingCompare, numbers them and adds them. RetranslateUi sets every visible
 * text and runs again on a language change.
 */
#include "UnitRating.h"

#include "UnitDM.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace cubrix {

// A negative result puts a first: more wins rank higher, then more draws, then fewer losses. For a
// = {3, 1, 2} and b = {3, 0, 0} the wins tie, and a's extra draw gives -1, so a ranks first
// despite its losses.
int ListViewRatingCompare(const TRatingRow& a, const TRatingRow& b) {
    if (a.Win != b.Win) return a.Win < b.Win ? 1 : -1;
    if (a.Draw != b.Draw) return a.Draw < b.Draw ? 1 : -1;
    if (a.Loss != b.Loss) return a.Loss < b.Loss ? -1 : 1;
    return 0;
}

TFormRating::TFormRating(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(545, 425);
    // The icon indices go to the Links.Icon hook. Escape and F1 get window-wide shortcuts, while
    // the empty sequence leaves Update without one.
    ActionClose = MakeWindowAction(this, Links, 14, QKeySequence(Qt::Key_Escape));
    ActionUpdate = MakeWindowAction(this, Links, 18, QKeySequence());
    ActionHelp = MakeWindowAction(this, Links, 12, QKeySequence(Qt::Key_F1));
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionUpdate, &QAction::triggered, this, &TFormRating::LoadRating);
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (Links.Help) Links.Help();
    });
    ToolBarRating = MakeWindowToolBar(this);
    ToolBarRating->addAction(ActionClose);
    ToolBarRating->addSeparator();
    ToolBarRating->addAction(ActionUpdate);
    ToolBarRating->addSeparator();
    ToolBarRating->addAction(ActionHelp);
    ListViewRating = new QTreeWidget(this);
    SetUpReportList(ListViewRating);
    ListViewRating->setColumnCount(5);
    // Matches the 21 x 16 flag pixmaps that LoadRating draws, so the flags are shown unscaled.
    ListViewRating->setIconSize(QSize(21, 16));
    ListViewRating->setColumnWidth(0, 240);
    // Column 1, the rank, keeps its default width.
    for (int c = 2; c < 5; ++c) ListViewRating->setColumnWidth(c, 75);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBarRating);
    layout->addWidget(ListViewRating);
    RetranslateUi();
}

void TFormRating::RetranslateUi() {
    setWindowTitle(tr("Rating"));
    ActionClose->setText(tr("Close"));
    ActionClose->setToolTip(tr("Close this window"));
    ActionUpdate->setText(tr("Update"));
    ActionUpdate->setToolTip(tr("Update the data"));
    ActionHelp->setText(tr("Help"));
    ActionHelp->setToolTip(tr("Help file"));
    ListViewRating->setHeaderLabels({tr("Gamer"), tr("Rate"), tr("Win"), tr("Draw"), tr("Loss")});
}

void TFormRating::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormRating::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only
    // shows the program asks for reload the list.
    if (!event->spontaneous()) LoadRating();
}

void TFormRating::LoadRating() {
    // Painting stays off while the list is rebuilt and is switched back on at the end, whether or
    // not the call succeeded. A failed call leaves the list empty.
    ListViewRating->setUpdatesEnabled(false);
    ListViewRating->clear();
    if (const auto answer = Links.Server.Call(protocol::TAction::Rating)) {
        struct TRanked {
            TRatingRow Row;
            QTreeWidgetItem* Item;
        };
        std::vector<TRanked> ranked;
        for (const QJsonValue& record : AnswerRecords(*answer)) {
            TRatingRow row;
            row.Win = MemberInt(record, "WIN");
            row.Draw = MemberInt(record, "DRAW");
            // The server sends no losses, so they are derived: GAMES 10, WIN 6 and DRAW 1 give
            // Loss 3.
            row.Loss = MemberInt(record, "GAMES") - row.Win - row.Draw;
            // AddFlag: a blank picture when the code is not in the country table.
            QPixmap flag(21, 16);
            flag.fill(Qt::transparent);
            // With no data module, or no picture for the code, the flag stays fully transparent.
            const QImage picture = Links.DM ? Links.DM->CountryFlag(MemberText(record, "COUNTRY")) : QImage();
            if (!picture.isNull()) {
                QPainter painter(&flag);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(flag.rect(), picture);
            }
            auto* item = new QTreeWidgetItem;
            item->setText(0, MemberText(record, "LOGIN"));
            item->setIcon(0, QIcon(flag));
            item->setText(2, QString::number(row.Win));
            item->setText(3, QString::number(row.Draw));
            item->setText(4, QString::number(row.Loss));
            ranked.push_back({row, item});
        }
        // Stable sorting keeps the server's order among rows that compare equal; those rows still
        // get different ranks below.
        std::stable_sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
            return ListViewRatingCompare(a.Row, b.Row) < 0;
        });
        for (size_t i = 0; i < ranked.size(); ++i) {
            // The rank is the position after sorting, counted from 1.
            ranked[i].Item->setText(1, QString::number(i + 1));
            ListViewRating->addTopLevelItem(ranked[i].Item);
        }
        // Runs after all items are added, since it colours only the rows the list holds.
        PaintAlternateRows(ListViewRating, QColor(255, 250, 240));
        // The top row is made current and selected; an empty answer selects nothing.
        if (!ranked.empty()) {
            ListViewRating->setCurrentItem(ranked.front().Item);
            ranked.front().Item->setSelected(true);
        }
    }
    ListViewRating->setUpdatesEnabled(true);
}

} // namespace cubrix
