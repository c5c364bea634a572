/*
 * Edits the piece descriptions of one kind at a time. The combo box picks the kind, the grid lists
 * that kind's rows by theme name through a relation to the themes table, and the mapper shows the
 * current row's Russian and English texts in two memos. Changes collect in the model under manual
 * submit and are written with an immediate commit by Post, on leaving a changed row, and after a
 * delete. Switching the kind posts first and then rebuilds the whole model, so OpenQuery and
 * CloseQuery come in pairs and the model pointer is null between them.
 */
#include "UnitPieces.h"

#include "UnitContentEdit.h"
#include "UnitDM.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QSqlRelationalDelegate>
#include <QSqlRelationalTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cubrix {

namespace {
// Model columns of the pieces table.
constexpr int ColumnId = 0, ColumnTheme = 1, ColumnKind = 2, ColumnRus = 3, ColumnEng = 4;
} // namespace

TFormPieces::TFormPieces(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(625, 414);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    DBNavigatorThemes = new TDBNavigator(
        TDBNavigator::Insert | TDBNavigator::Delete | TDBNavigator::Post | TDBNavigator::Refresh, this);
    layout->addWidget(DBNavigatorThemes, 0, 0, 1, 2);
    DBGrid1 = new QTableView(this);
    DBGrid1->setFixedWidth(350);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The relational delegate lets the theme cell be edited by choosing from the theme names.
    DBGrid1->setItemDelegate(new QSqlRelationalDelegate(DBGrid1));
    layout->addWidget(DBGrid1, 1, 0);
    auto* right = new QVBoxLayout;
    ComboBoxPiece = new QComboBox(this);
    ComboBoxPiece->setIconSize(QSize(30, 30));
    ComboBoxPiece->setMinimumHeight(36);
    // Seven kinds with indexes 0..6. The combo index is the kind written into new rows and used in
    // the filter.
    for (int kind = 0; kind < 7; ++kind) ComboBoxPiece->addItem(QIcon(Links.FigureAt(kind)), QString());
    right->addWidget(ComboBoxPiece);
    LabelRus = CaptionBar(this);
    right->addWidget(LabelRus);
    DBMemoRus = new QPlainTextEdit(this);
    DBMemoRus->setFixedHeight(150);
    DBMemoRus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(DBMemoRus);
    LabelEng = CaptionBar(this);
    right->addWidget(LabelEng);
    DBMemoEng = new QPlainTextEdit(this);
    DBMemoEng->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(DBMemoEng, 1);
    layout->addLayout(right, 1, 1);
    KeepOnOneParagraph(DBMemoRus);
    KeepOnOneParagraph(DBMemoEng);
    Mapper = new QDataWidgetMapper(this);
    // AutoSubmit writes memo text into the model when a memo loses focus. Post also submits
    // explicitly, so text in a memo that still has focus is not missed.
    Mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    connect(DBNavigatorThemes->ButtonInsert, &QToolButton::clicked, this, &TFormPieces::Insert);
    connect(DBNavigatorThemes->ButtonDelete, &QToolButton::clicked, this, &TFormPieces::Delete);
    connect(DBNavigatorThemes->ButtonPost, &QToolButton::clicked, this, &TFormPieces::Post);
    connect(DBNavigatorThemes->ButtonRefresh, &QToolButton::clicked, this, &TFormPieces::Refresh);
    // activated fires only when the user picks an item, not on the setItemText calls in
    // RetranslateUi.
    connect(ComboBoxPiece, &QComboBox::activated, this, [this] { ComboBoxPieceChange(); });
    RetranslateUi();
}

void TFormPieces::RetranslateUi() {
    setWindowTitle(tr("Pieces"));
    const QStringList kinds = {tr("Vexor"),  tr("King"),   tr("Queen"), tr("Rook"),
                               tr("Bishop"), tr("Knight"), tr("Pawn")};
    // This order must match the kind indexes and the icons added in the constructor.
    for (int kind = 0; kind < 7; ++kind) ComboBoxPiece->setItemText(kind, kinds[kind]);
    LabelRus->setText(tr("Russian"));
    LabelEng->setText(tr("English"));
    if (SQLQueryPiecesEdit) SQLQueryPiecesEdit->setHeaderData(ColumnTheme, Qt::Horizontal, tr("Themes"));
}

void TFormPieces::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormPieces::showEvent(QShowEvent* event) {
    // Each showing opens the model for the current kind. After done the model is already closed,
    // so no post happens here.
    ComboBoxPieceChange();
    QDialog::showEvent(event);
}

void TFormPieces::OpenQuery() {
    SQLQueryPiecesEdit = new QSqlRelationalTableModel(this, Links.DM->Database());
    SQLQueryPiecesEdit->setTable(QStringLiteral("pieces"));
    SQLQueryPiecesEdit->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Rows whose theme is gone still show, with an empty theme name.
    SQLQueryPiecesEdit->setJoinMode(QSqlRelationalTableModel::LeftJoin);
    // The theme column shows the theme's eng name while the theme id is what gets stored.
    SQLQueryPiecesEdit->setRelation(
        ColumnTheme, QSqlRelation(QStringLiteral("themes"), QStringLiteral("_id"), QStringLiteral("eng")));
    // The kind is the combo box's index 0..6, never text from outside.
    SQLQueryPiecesEdit->setFilter(QStringLiteral("pieces.pieces = %1").arg(ComboBoxPiece->currentIndex()));
    SQLQueryPiecesEdit->setSort(ColumnId, Qt::AscendingOrder);
    // All rows are fetched so that rowCount is complete for ShowRow and Insert.
    SQLQueryPiecesEdit->select();
    while (SQLQueryPiecesEdit->canFetchMore()) SQLQueryPiecesEdit->fetchMore();
    // Called again so the theme header is set now that the model exists.
    RetranslateUi();
    DBGrid1->setModel(SQLQueryPiecesEdit);
    // Only the theme column stays visible in the grid.
    for (int column : {ColumnId, ColumnKind, ColumnRus, ColumnEng}) DBGrid1->hideColumn(column);
    DBGrid1->setColumnWidth(ColumnTheme, 325);
    Mapper->setModel(SQLQueryPiecesEdit);
    Mapper->setItemDelegate(new QSqlRelationalDelegate(Mapper));
    Mapper->addMapping(DBMemoRus, ColumnRus, "plainText");
    Mapper->addMapping(DBMemoEng, ColumnEng, "plainText");
    // Each setModel brings a new selection model, so this connection is made anew on every
    // OpenQuery.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                CurrentRowChanged(current.row(), previous.row());
            });
    // Starts at the first row, or with empty and disabled memos when the kind has no rows.
    ShowRow(SQLQueryPiecesEdit->rowCount() > 0 ? 0 : -1);
}

void TFormPieces::CloseQuery() {
    // The mapping and the grid let go of the model before it is deleted.
    Mapper->clearMapping();
    DBGrid1->setModel(nullptr);
    delete SQLQueryPiecesEdit;
    SQLQueryPiecesEdit = nullptr;
    DBMemoRus->clear();
    DBMemoEng->clear();
}

void TFormPieces::ComboBoxPieceChange() {
    if (SQLQueryPiecesEdit) {
        if (!Post()) return; // nothing typed is lost by switching the kind
        CloseQuery();
    }
    // On the first showing there is no model yet, so the query opens without posting.
    OpenQuery();
}

// Shows a row in the grid and its texts in the memos; -1 for none.
void TFormPieces::ShowRow(int row) {
    // Moving the grid's current index fires CurrentRowChanged before the mapper is set below; the
    // mapper call also covers -1.
    if (row >= 0) DBGrid1->setCurrentIndex(SQLQueryPiecesEdit->index(row, ColumnTheme));
    Mapper->setCurrentIndex(row);
    const bool present = row >= 0;
    if (!present) {
        DBMemoRus->clear();
        DBMemoEng->clear();
    }
    DBMemoRus->setEnabled(present);
    DBMemoEng->setEnabled(present);
    // The flags are reset so that Editing and Post see only text typed afterwards.
    DBMemoRus->document()->setModified(false);
    DBMemoEng->document()->setModified(false);
}

bool TFormPieces::Editing() const {
    // An open grid cell editor also counts as editing, because its text has not reached the model
    // yet.
    return SQLQueryPiecesEdit && (SQLQueryPiecesEdit->isDirty() || EditorOpen(*DBGrid1) ||
                                  DBMemoRus->document()->isModified() || DBMemoEng->document()->isModified());
}

void TFormPieces::Insert() {
    if (!SQLQueryPiecesEdit || !Post()) return;
    // The new row goes at the end: with 3 rows it becomes row 3.
    const int row = SQLQueryPiecesEdit->rowCount();
    SQLQueryPiecesEdit->insertRow(row);
    // SQLQueryPiecesEditAfterInsert: the new description is of the chosen kind.
    SQLQueryPiecesEdit->setData(SQLQueryPiecesEdit->index(row, ColumnKind), ComboBoxPiece->currentIndex());
    // The grid's current index is in the theme column, so the new row opens with its theme cell
    // ready for typing.
    ShowRow(row);
    DBGrid1->edit(DBGrid1->currentIndex());
}

bool TFormPieces::Post() {
    if (!SQLQueryPiecesEdit) return false;
    // The open grid editor and any changed memos reach the model before it is written.
    CommitOpenEditor(*DBGrid1);
    if (DBMemoRus->document()->isModified() || DBMemoEng->document()->isModified()) Mapper->submit();
    // The row is remembered because writing reloads the rows.
    const int row = Mapper->currentIndex();
    if (!ApplyAndCommit(Links, *SQLQueryPiecesEdit)) return false;
    // min clamps the row to the last one: row 5 with 5 rows left shows row 4, and with no rows
    // left it shows -1.
    ShowRow(std::min(row, SQLQueryPiecesEdit->rowCount() - 1));
    return true;
}

void TFormPieces::Delete() {
    if (!SQLQueryPiecesEdit) return;
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= SQLQueryPiecesEdit->rowCount()) return;
    if (!ConfirmDelete(Links)) return;
    // A null _id marks a row that was inserted but never written.
    if (SQLQueryPiecesEdit->record(row).value(ColumnId).isNull()) {
        SQLQueryPiecesEdit->revertRow(row); // an inserted row never written
    } else {
        // Under manual submit removeRow only marks the row; the commit below deletes it.
        SQLQueryPiecesEdit->removeRow(row);
        // On failure the removal stays pending and the current row is left as it is.
        if (!ApplyAndCommit(Links, *SQLQueryPiecesEdit)) return;
    }
    // Deleting row 2 of rows 0..2 leaves two rows, so min(2, 1) shows row 1.
    ShowRow(std::min(row, SQLQueryPiecesEdit->rowCount() - 1));
}

void TFormPieces::Refresh() {
    // Refreshing is refused while anything is unsaved.
    if (!SQLQueryPiecesEdit || !ClosingCheck(Links, Editing())) return;
    SQLQueryPiecesEdit->select();
    ShowRow(SQLQueryPiecesEdit->rowCount() > 0 ? 0 : -1);
}

void TFormPieces::CurrentRowChanged(int current, int previous) {
    // A move to the row the mapper already shows needs nothing more.
    if (current == Mapper->currentIndex()) return;
    // Only a change of the row being left is posted (a row just inserted elsewhere waits for its theme).
    if (RowDirty(*SQLQueryPiecesEdit, previous)) {
        // Leaving a row posts it; an inserted row that was left unchanged is dropped.
        const QSqlRecord record = SQLQueryPiecesEdit->record(previous);
        // An unwritten row with no theme and no text counts as an insert that was abandoned.
        if (record.value(ColumnId).isNull() && record.value(ColumnTheme).toString().isEmpty() &&
            record.value(ColumnRus).toString().isEmpty() && record.value(ColumnEng).toString().isEmpty()) {
            SQLQueryPiecesEdit->revertRow(previous);
        } else {
            // Writing reloads the rows: the row the user went to is shown again afterwards.
            if (ApplyAndCommit(Links, *SQLQueryPiecesEdit))
                ShowRow(std::min(current, SQLQueryPiecesEdit->rowCount() - 1));
            // On success ShowRow has already set the mapper. On failure the mapper stays on the
            // row that was left, and its change stays pending.
            return;
        }
    }
    // Reached when the row left held no change, or when its empty insert was dropped.
    Mapper->setCurrentIndex(current);
    DBMemoRus->document()->setModified(false);
    DBMemoEng->document()->setModified(false);
}

void TFormPieces::done(int result) {
    // Unsaved work keeps the dialog open.
    if (!ClosingCheck(Links, Editing())) return;
    QDialog::done(result);
    // The model is closed once the dialog has been hidden; the next showing reopens it.
    CloseQuery(); // FormClose
}

} // namespace cubrix
