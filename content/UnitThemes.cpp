/*
 * Shows the themes table in a fixed-size grid with a warning line and a navigator whose insert,
 * delete, post and refresh buttons call the methods of the same names. Each showing builds a fresh
 * model on the data module's connection, and closing destroys it, so every method first checks
 * that the model exists. Edits stay in the model's cache until Post, leaving an edited row or
 * Delete hands them to ApplyAndCommit. Refreshing and closing first pass Editing() to
 * ClosingCheck.
 */
#include "UnitThemes.h"

#include "UnitContentEdit.h"
#include "UnitDM.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cubrix {

namespace {
// Model columns of the themes table.
constexpr int ColumnId = 0, ColumnRus = 1, ColumnEng = 2;
} // namespace

TFormThemes::TFormThemes(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(625, 370);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QLabel(this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setMinimumHeight(28);
    layout->addWidget(Panel1);
    DBNavigatorThemes = new TDBNavigator(
        TDBNavigator::Insert | TDBNavigator::Delete | TDBNavigator::Post | TDBNavigator::Refresh, this);
    layout->addWidget(DBNavigatorThemes);
    DBGrid1 = new QTableView(this);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(DBGrid1, 1);
    connect(DBNavigatorThemes->ButtonInsert, &QToolButton::clicked, this, &TFormThemes::Insert);
    connect(DBNavigatorThemes->ButtonDelete, &QToolButton::clicked, this, &TFormThemes::Delete);
    connect(DBNavigatorThemes->ButtonPost, &QToolButton::clicked, this, &TFormThemes::Post);
    connect(DBNavigatorThemes->ButtonRefresh, &QToolButton::clicked, this, &TFormThemes::Refresh);
    // Runs before any model exists, so only the title and the warning are set here; the headers
    // follow at the first showing.
    RetranslateUi();
}

void TFormThemes::RetranslateUi() {
    setWindowTitle(tr("Themes"));
    Panel1->setText(tr("When deleting a theme, piece and hint are also deleted!"));
    if (SQLQueryThemesEdit) {
        SQLQueryThemesEdit->setHeaderData(ColumnRus, Qt::Horizontal, tr("Russian"));
        SQLQueryThemesEdit->setHeaderData(ColumnEng, Qt::Horizontal, tr("English"));
    }
}

void TFormThemes::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormThemes::showEvent(QShowEvent* event) {
    // Each showing reopens the query on the current database connection.
    delete SQLQueryThemesEdit;
    // The model of the previous showing, if any, was deleted just above; the grid is given the new
    // one further down.
    SQLQueryThemesEdit = new QSqlTableModel(this, Links.DM->Database());
    SQLQueryThemesEdit->setTable(QStringLiteral("themes"));
    // With manual submit, typed values stay in the model's cache until ApplyAndCommit writes them,
    // and isDirty() in Editing() reports them.
    SQLQueryThemesEdit->setEditStrategy(QSqlTableModel::OnManualSubmit);
    SQLQueryThemesEdit->setSort(ColumnId, Qt::AscendingOrder);
    // Fetching every batch makes rowCount() the full number of themes, which Insert uses as the
    // index of the new last row.
    SQLQueryThemesEdit->select();
    while (SQLQueryThemesEdit->canFetchMore()) SQLQueryThemesEdit->fetchMore();
    // Called again now that the model exists, so the column headers get their translated names.
    RetranslateUi();
    DBGrid1->setModel(SQLQueryThemesEdit);
    DBGrid1->hideColumn(ColumnId);
    DBGrid1->setColumnWidth(ColumnRus, 300);
    DBGrid1->setColumnWidth(ColumnEng, 300);
    // setModel gives the grid a new selection model, so this connection has to be made again on
    // every showing.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                CurrentRowChanged(current.row(), previous.row());
            });
    // The hidden id column cannot hold the current cell, so the first row starts on the Russian
    // column.
    if (SQLQueryThemesEdit->rowCount() > 0) DBGrid1->setCurrentIndex(SQLQueryThemesEdit->index(0, ColumnRus));
    QDialog::showEvent(event);
}

bool TFormThemes::Editing() const {
    // An editor still open in the grid counts as editing, since its text has not reached the model
    // yet.
    return SQLQueryThemesEdit && (SQLQueryThemesEdit->isDirty() || EditorOpen(*DBGrid1));
}

void TFormThemes::Insert() {
    // Pending changes are posted first; if that fails, no row is added.
    if (!SQLQueryThemesEdit || !Post()) return;
    const int row = SQLQueryThemesEdit->rowCount();
    SQLQueryThemesEdit->insertRow(row);
    DBGrid1->setCurrentIndex(SQLQueryThemesEdit->index(row, ColumnRus));
    DBGrid1->edit(DBGrid1->currentIndex());
}

bool TFormThemes::Post() {
    if (!SQLQueryThemesEdit) return false;
    // Without this, the text of an open editor would not be part of what is written.
    CommitOpenEditor(*DBGrid1);
    // Read before writing, because applying the changes reloads the rows and loses the current
    // cell.
    const int row = DBGrid1->currentIndex().row();
    const bool ok = ApplyAndCommit(Links, *SQLQueryThemesEdit);
    if (ok && row >= 0 && row < SQLQueryThemesEdit->rowCount())
        DBGrid1->setCurrentIndex(
            SQLQueryThemesEdit->index(row, std::max(DBGrid1->currentIndex().column(), ColumnRus)));
    return ok;
}

void TFormThemes::Delete() {
    if (!SQLQueryThemesEdit) return;
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= SQLQueryThemesEdit->rowCount()) return;
    if (!ConfirmDelete(Links)) return;
    // A null id means the row was inserted in the cache and never written, so dropping it from the
    // cache is enough.
    if (SQLQueryThemesEdit->record(row).value(ColumnId).isNull()) {
        SQLQueryThemesEdit->revertRow(row); // an inserted row never written
        return;
    }
    SQLQueryThemesEdit->removeRow(row);
    ApplyAndCommit(Links, *SQLQueryThemesEdit);
}

void TFormThemes::Refresh() {
    // select() discards whatever the cache still holds, which is why ClosingCheck runs first.
    if (!SQLQueryThemesEdit || !ClosingCheck(Links, Editing())) return;
    SQLQueryThemesEdit->select();
}

void TFormThemes::CurrentRowChanged(int current, int previous) {
    // Only a change of the row being left is posted (a row just inserted elsewhere waits for its names).
    if (previous < 0 || previous == current || !RowDirty(*SQLQueryThemesEdit, previous)) return;
    // Leaving a row posts it; an inserted row that was left unchanged is dropped.
    const QSqlRecord record = SQLQueryThemesEdit->record(previous);
    const bool inserted = record.value(ColumnId).isNull();
    const bool blank =
        record.value(ColumnRus).toString().isEmpty() && record.value(ColumnEng).toString().isEmpty();
    if (inserted && blank) {
        SQLQueryThemesEdit->revertRow(previous);
        return;
    }
    // Writing reloads the rows: the row the user went to is made current again afterwards.
    if (ApplyAndCommit(Links, *SQLQueryThemesEdit) && current >= 0 &&
        current < SQLQueryThemesEdit->rowCount())
        DBGrid1->setCurrentIndex(SQLQueryThemesEdit->index(current, ColumnRus));
}

void TFormThemes::done(int result) {
    // When ClosingCheck refuses, returning without QDialog::done keeps the dialog open.
    if (!ClosingCheck(Links, Editing())) return;
    QDialog::done(result);
    // FormClose: the query is closed until the next showing.
    DBGrid1->setModel(nullptr);
    delete SQLQueryThemesEdit;
    SQLQueryThemesEdit = nullptr;
}

} // namespace cubrix
