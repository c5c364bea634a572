/*
 * Lists the player's server messages and shows the selected one's text. LoadMessages clears the
 * list, fetches all messages, sorts them by date and selects the first. That selection change
 * drives ListViewMessageSelectItem, which fetches the chosen message's text by its id. The list is
 * filled on each program-triggered show and on Update, from the toolbar, the context menu or F8.
 */
#include "UnitMessage.h"

#include "UnitServerGame.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace cubrix {

namespace {
// Each row keeps its message id under this role so that its text can be fetched later.
constexpr int MessageIdRole = Qt::UserRole;
}

TFormMessage::TFormMessage(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(630, 420);
    // The numbers are icon indexes passed to MakeWindowAction; Escape, F8 and F1 work while the
    // dialog is the active window.
    ActionClose = MakeWindowAction(this, Links, 14, QKeySequence(Qt::Key_Escape));
    ActionUpdate = MakeWindowAction(this, Links, 18, QKeySequence(Qt::Key_F8));
    ActionHelp = MakeWindowAction(this, Links, 12, QKeySequence(Qt::Key_F1));
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionUpdate, &QAction::triggered, this, &TFormMessage::LoadMessages);
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (Links.Help) Links.Help();
    });
    ToolBarMessage = MakeWindowToolBar(this);
    ToolBarMessage->addAction(ActionClose);
    ToolBarMessage->addSeparator();
    ToolBarMessage->addAction(ActionUpdate);
    ToolBarMessage->addSeparator();
    ToolBarMessage->addAction(ActionHelp);
    ListViewMessage = new QTreeWidget(this);
    SetUpReportList(ListViewMessage);
    ListViewMessage->setFixedHeight(151);
    ListViewMessage->setColumnCount(2);
    ListViewMessage->setColumnWidth(0, 150); // room for the date with its time
    ListViewMessage->setColumnWidth(1, 450);
    // Sorting itself is switched off in SetUpReportList, so the indicator only marks the date
    // order that LoadMessages applies.
    ListViewMessage->header()->setSortIndicatorShown(true);
    ListViewMessage->header()->setSortIndicator(0, Qt::DescendingOrder);
    PopupMenuMessages = new QMenu(this);
    PopupMenuMessages->addAction(ActionUpdate);
    ListViewMessage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListViewMessage, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuMessages->popup(ListViewMessage->viewport()->mapToGlobal(at));
    });
    connect(ListViewMessage, &QTreeWidget::itemSelectionChanged, this,
            &TFormMessage::ListViewMessageSelectItem);
    MemoContent = new QPlainTextEdit(this);
    MemoContent->setReadOnly(true);
    MemoContent->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBarMessage);
    layout->addWidget(ListViewMessage);
    layout->addWidget(MemoContent);
    RetranslateUi();
}

void TFormMessage::RetranslateUi() {
    setWindowTitle(tr("Message"));
    ActionClose->setText(tr("Close"));
    ActionClose->setToolTip(tr("Close this window"));
    ActionUpdate->setText(tr("Update"));
    ActionUpdate->setToolTip(tr("Update the data"));
    ActionHelp->setText(tr("Help"));
    ActionHelp->setToolTip(tr("Help file"));
    ListViewMessage->setHeaderLabels({tr("Date"), tr("Title")});
}

void TFormMessage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program triggers clears the text and reloads; a restore from the window
    // system keeps what was shown.
    if (event->spontaneous()) return;
    MemoContent->clear();
    LoadMessages();
}

void TFormMessage::LoadMessages() {
    // Painting is paused for the whole rebuild and turned back on even when the server call fails.
    ListViewMessage->setUpdatesEnabled(false);
    {
        // Blocking signals keeps the clear from firing a selection change into the handler in the
        // middle of a rebuild.
        const QSignalBlocker quiet(ListViewMessage);
        ListViewMessage->clear();
    }
    if (const auto answer = Links.Server.Call(protocol::TAction::Messages)) {
        struct TDated {
            QDateTime Date;
            QTreeWidgetItem* Item;
        };
        std::vector<TDated> dated;
        for (const QJsonValue& record : AnswerRecords(*answer)) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, MemberText(record, "DATE_F"));
            item->setText(1, MemberText(record, "TITLE"));
            item->setData(0, MessageIdRole, MemberInt(record, "ID"));
            // The date is parsed from the displayed text, so the sort key is exactly what the row
            // shows.
            dated.push_back({ParseServerDate(item->text(0)), item});
        }
        // Newest first (the server writes day.month.year); dates that cannot be read go last.
        std::stable_sort(dated.begin(), dated.end(), [](const TDated& a, const TDated& b) {
            // A readable date always sorts before an unreadable one; two unreadable dates compare
            // equal, so stable_sort keeps their server order, as it does for equal dates.
            if (a.Date.isValid() != b.Date.isValid()) return a.Date.isValid();
            return a.Date.isValid() && a.Date > b.Date;
        });
        {
            // Items are added with signals blocked, so only the later selection of the first row
            // reaches the handler.
            const QSignalBlocker quiet(ListViewMessage);
            for (const TDated& d : dated) ListViewMessage->addTopLevelItem(d.Item);
        }
        // Colours are painted after all rows are in place, since each item's background depends on
        // its position.
        PaintAlternateRows(ListViewMessage, QColor(255, 250, 240));
        if (!dated.empty()) {
            ListViewMessage->setCurrentItem(dated.front().Item); // selects it and shows its text
            dated.front().Item->setSelected(true);
        }
    }
    ListViewMessage->setUpdatesEnabled(true);
}

void TFormMessage::ListViewMessageSelectItem() {
    const auto selected = ListViewMessage->selectedItems();
    // An empty selection leaves the previous text showing.
    if (selected.isEmpty()) return;
    MemoContent->clear();
    const int id = selected.front()->data(0, MessageIdRole).toInt();
    // A failed read leaves the text area empty, because it was cleared just before.
    if (const auto answer = Links.Server.Call(protocol::TAction::ReadMessage, {QString::number(id)}))
        MemoContent->setPlainText(MemberText(*answer, "co"));
}

} // namespace cubrix
