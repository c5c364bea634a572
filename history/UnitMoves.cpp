/*
 * Builds a fixed-size dialog with a Close/Help toolbar over a five-column list. The list is
 * refilled from the server through LoadServerMoves whenever the program shows the dialog.
 * RetranslateUi sets the texts at construction and again on every language change, so one routine
 * serves both cases.
 */
#include "UnitMoves.h"

#include "UnitServerMoves.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cubrix {

TFormMoves::TFormMoves(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(560, 324);
    ActionClose = new QAction(Links.IconAt(14), QString(), this);
    ActionClose->setShortcut(QKeySequence(Qt::Key_Escape));
    ActionHelp = new QAction(Links.IconAt(12), QString(), this);
    ActionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(ActionClose);
    addAction(ActionHelp);
    // Escape and the toolbar button both only reject; the dialog hands back no choice.
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionHelp, &QAction::triggered, this, [this] { Links.ShowHelp(); });
    ToolBarMentrix = MakeWindowToolBar(this);
    ToolBarMentrix->addAction(ActionClose);
    ToolBarMentrix->addSeparator();
    ToolBarMentrix->addAction(ActionHelp);
    ListViewMoves = new QTreeWidget(this);
    SetUpReportList(ListViewMoves);
    ListViewMoves->setColumnCount(5);
    // Column 0, the move number, keeps its default width; the four side columns get 120 pixels
    // each.
    for (int c = 1; c < 5; ++c) ListViewMoves->setColumnWidth(c, 120);
    ListViewMoves->header()->setSortIndicatorShown(true);
    // Only the indicator is set here: column 0 ascending matches the order in which
    // LoadServerMoves adds the rows.
    ListViewMoves->header()->setSortIndicator(0, Qt::AscendingOrder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBarMentrix);
    layout->addWidget(ListViewMoves);
    RetranslateUi();
}

void TFormMoves::RetranslateUi() {
    setWindowTitle(tr("Moves"));
    ActionClose->setText(tr("Close"));
    ActionClose->setToolTip(tr("Close window"));
    ActionHelp->setText(tr("Help"));
    ActionHelp->setToolTip(tr("Help file"));
    ListViewMoves->setHeaderLabels(
        {QStringLiteral("№"), tr("White"), tr("Black"), tr("Yellow"), tr("Brown")});
}

void TFormMoves::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormMoves::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the program refetches, so a restore does not reload the
    // list from the server.
    if (!event->spontaneous()) LoadMoves();
}

void TFormMoves::LoadMoves() {
    LoadServerMoves(ListViewMoves, Links.Server, Links.Game);
}

} // namespace cubrix
