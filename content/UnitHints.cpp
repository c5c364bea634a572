/*
 * Edits the hint texts of one cell per theme. A themes grid picks the theme, a tab bar picks the
 * level, and two exclusive groups of nine toggle buttons pick the column and row. The themes model
 * is built on each showing and deleted in done. The hints model is recreated by OpenHint for every
 * change of theme or cell, filtered on the theme id and the three coordinates, and mapped onto the
 * Russian and English memos with manual submit. Every move to another cell or theme first calls
 * Post; when that fails, the tab, buttons or grid selection are set back to the cell still being
 * edited.
 */
#include "UnitHints.h"

#include "UnitContentEdit.h"
#include "UnitDM.h"

#include <QButtonGroup>
#include <QDataWidgetMapper>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace cubrix {

namespace {
// Model column indexes: the themes table's id and English name, and the hints columns shown in the
// Russian and English memos.
constexpr int ThemeColumnId = 0, ThemeColumnEng = 2;
constexpr int HintColumnRus = 5, HintColumnEng = 6;

// The button's id in its exclusive group is the column or row index that the click handlers pass
// to SelectCell.
QToolButton* ToggleButton(const QString& caption, QWidget* parent, QButtonGroup* group, int id) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setCheckable(true);
    b->setFixedSize(30, 24);
    group->addButton(b, id);
    return b;
}
} // namespace

TFormHints::TFormHints(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(970, 375);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* panelHints = new QHBoxLayout; // PanelHints
    // Only Post and Refresh are offered here, because hint rows are created by visiting cells.
    DBNavigatorThemes = new TDBNavigator(TDBNavigator::Post | TDBNavigator::Refresh, this);
    panelHints->addWidget(DBNavigatorThemes, 1);
    SpeedButtonCheck = new QToolButton(this);
    SpeedButtonCheck->setFixedWidth(160);
    SpeedButtonCheck->setFocusPolicy(Qt::StrongFocus);
    panelHints->addWidget(SpeedButtonCheck);
    layout->addLayout(panelHints, 0, 0, 1, 3);

    DBGridThemes = new QTableView(this);
    DBGridThemes->setFixedWidth(350);
    // The themes grid is only for choosing a theme; the themes are not edited here.
    DBGridThemes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridThemes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridThemes->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridThemes->verticalHeader()->setDefaultSectionSize(22);
    DBGridThemes->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(DBGridThemes, 1, 0, 2, 1);

    auto* middle = new QVBoxLayout;
    TabControlHints = new QTabBar(this);
    TabControlHints->setExpanding(true);
    // One tab per entry of LevelNames; the tab index is the level written to the hint row.
    for (const char* name : LevelNames) TabControlHints->addTab(QString::fromLatin1(name));
    middle->addWidget(TabControlHints);
    auto* columns = new QHBoxLayout;
    auto* columnGroup = new QButtonGroup(this);
    for (int col = 0; col < 9; ++col) {
        SpeedButtonCol[col] = ToggleButton(QString(QChar(u'a' + col)), this, columnGroup, col);
        columns->addWidget(SpeedButtonCol[col]);
    }
    columns->addStretch(1);
    middle->addLayout(columns);
    LabelRus = CaptionBar(this);
    middle->addWidget(LabelRus);
    DBMemoRus = new QPlainTextEdit(this);
    DBMemoRus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    middle->addWidget(DBMemoRus, 1);
    LabelEng = CaptionBar(this);
    middle->addWidget(LabelEng);
    DBMemoEng = new QPlainTextEdit(this);
    DBMemoEng->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    middle->addWidget(DBMemoEng, 1);
    layout->addLayout(middle, 1, 1, 2, 1);
    KeepOnOneParagraph(DBMemoRus);
    KeepOnOneParagraph(DBMemoEng);

    auto* rows = new QVBoxLayout;
    auto* rowGroup = new QButtonGroup(this);
    for (int row = 0; row < 9; ++row) {
        // Index 0 is captioned 9 and index 8 is captioned 1, so the starting HintRow of 8 is the
        // button captioned 1.
        SpeedButtonRow[row] = ToggleButton(QString::number(9 - row), this, rowGroup, row);
        rows->addWidget(SpeedButtonRow[row]);
    }
    rows->addStretch(1);
    layout->addLayout(rows, 1, 2, 2, 1);
    layout->setColumnStretch(1, 1);

    Mapper = new QDataWidgetMapper(this);
    // With manual submit, memo text reaches the model only through the Mapper->submit call in
    // Post.
    Mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    connect(DBNavigatorThemes->ButtonPost, &QToolButton::clicked, this, &TFormHints::Post);
    connect(DBNavigatorThemes->ButtonRefresh, &QToolButton::clicked, this, &TFormHints::Refresh);
    connect(SpeedButtonCheck, &QToolButton::clicked, this, [this] { SpeedButtonCheckClick(); });
    // TabControlHintsChange, SpeedButtonColClick, SpeedButtonRowClick
    // Any change of the tab counts: a click, the arrow keys or the mouse wheel.
    connect(TabControlHints, &QTabBar::currentChanged, this, [this](int level) {
        // This signal also fires when SelectCell moves the tab forward or back. At that point
        // HintLevel already equals the tab index, so the check keeps SelectCell from running
        // again; -1 means the tab bar is empty.
        if (level >= 0 && level != HintLevel) SelectCell(level, HintCol, HintRow);
    });
    connect(columnGroup, &QButtonGroup::idClicked, this,
            [this](int col) { SelectCell(HintLevel, col, HintRow); });
    connect(rowGroup, &QButtonGroup::idClicked, this,
            [this](int row) { SelectCell(HintLevel, HintCol, row); });
    RetranslateUi();
}

void TFormHints::RetranslateUi() {
    setWindowTitle(tr("Hints"));
    SpeedButtonCheck->setToolTip(tr("Check"));
    // CheckedCount is -1 until a count has been taken. Until then the button shows the plain word;
    // afterwards it keeps its count text.
    if (CheckedCount < 0) SpeedButtonCheck->setText(tr("Check"));
    LabelRus->setText(tr("Russian"));
    LabelEng->setText(tr("English"));
    // The header can be set only while the themes model exists, that is, between showing and
    // closing.
    if (SQLQueryThemesEdit) SQLQueryThemesEdit->setHeaderData(ThemeColumnEng, Qt::Horizontal, tr("Themes"));
}

void TFormHints::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormHints::showEvent(QShowEvent* event) {
    // Every showing starts at I:a1.
    HintLevel = 0;
    HintCol = 0;
    HintRow = 8;
    TabControlHints->setCurrentIndex(0);
    SpeedButtonCol[0]->setChecked(true);
    SpeedButtonRow[8]->setChecked(true);
    // A new themes model is created for each showing, and done deletes it, so the two must stay
    // paired.
    SQLQueryThemesEdit = new QSqlTableModel(this, Links.DM->Database());
    SQLQueryThemesEdit->setTable(QStringLiteral("themes"));
    SQLQueryThemesEdit->setSort(ThemeColumnId, Qt::AscendingOrder);
    // All rows are fetched so that rowCount covers every theme.
    SQLQueryThemesEdit->select();
    while (SQLQueryThemesEdit->canFetchMore()) SQLQueryThemesEdit->fetchMore();
    RetranslateUi();
    DBGridThemes->setModel(SQLQueryThemesEdit);
    for (int column = 0; column < SQLQueryThemesEdit->columnCount(); ++column)
        DBGridThemes->setColumnHidden(column, column != ThemeColumnEng);
    DBGridThemes->setColumnWidth(ThemeColumnEng, 325);
    // With no themes, no row is selected, SelectedTheme returns 0 and OpenHint disables both
    // memos.
    if (SQLQueryThemesEdit->rowCount() > 0) DBGridThemes->selectRow(0);
    OpenHint();
    // The cell count of the first theme is shown at once.
    SpeedButtonCheckClick();
    // DataSourceThemesEditDataChange: another theme shows the same cell of that theme.
    // Text typed for the cell is posted first; when that fails the grid goes back to its theme.
    connect(DBGridThemes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // previous is the theme being left. If posting is refused, PostForTheme selects it
                // again and its hint stays open, because OpenHint is skipped.
                if (!PostForTheme(previous.row())) return;
                OpenHint();
                SpeedButtonCheckClick();
            });
    QDialog::showEvent(event);
}

qint64 TFormHints::SelectedTheme() const {
    // Before the first showing and after closing there is no model, so the result is 0.
    if (!SQLQueryThemesEdit) return 0;
    const int row = DBGridThemes->currentIndex().row();
    if (row < 0 || row >= SQLQueryThemesEdit->rowCount()) return 0;
    return SQLQueryThemesEdit->record(row).value(ThemeColumnId).toLongLong();
}

void TFormHints::SelectCell(int level, int col, int row) {
    // Text typed for the cell being left is kept, not dropped.
    if (!Post()) {
        // The tab and buttons may already show the new cell, so they are set back to the cell
        // whose text is still pending.
        TabControlHints->setCurrentIndex(HintLevel);
        SpeedButtonCol[HintCol]->setChecked(true);
        SpeedButtonRow[HintRow]->setChecked(true);
        return;
    }
    HintLevel = level;
    HintCol = col;
    HintRow = row;
    TabControlHints->setCurrentIndex(level);
    SpeedButtonCol[col]->setChecked(true);
    SpeedButtonRow[row]->setChecked(true);
    OpenHint();
}

void TFormHints::CloseHint() {
    // The mapping is cleared before the model it points at is deleted.
    Mapper->clearMapping();
    delete SQLQueryHintsEdit;
    SQLQueryHintsEdit = nullptr;
    // The memos are emptied so that no text of the old cell remains when the next cell cannot be
    // opened.
    DBMemoRus->clear();
    DBMemoEng->clear();
}

void TFormHints::OpenHint() {
    CloseHint();
    const qint64 theme = SelectedTheme();
    // The memos can be edited only while a theme is selected.
    DBMemoRus->setEnabled(theme != 0);
    DBMemoEng->setEnabled(theme != 0);
    if (theme == 0) return;
    SQLQueryHintsEdit = new QSqlTableModel(this, Links.DM->Database());
    SQLQueryHintsEdit->setTable(QStringLiteral("hints"));
    SQLQueryHintsEdit->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Integers only: the theme id read from the database and the cell's three coordinates.
    SQLQueryHintsEdit->setFilter(QStringLiteral("themes = %1 and level = %2 and col = %3 and row = %4")
                                     .arg(theme)
                                     .arg(HintLevel)
                                     .arg(HintCol)
                                     .arg(HintRow));
    // An empty result means the cell has no hint row yet.
    SQLQueryHintsEdit->select();
    if (SQLQueryHintsEdit->rowCount() == 0) {
        // Visiting a cell creates its row, so that the memos edit a stored hint.
        QSqlRecord record = SQLQueryHintsEdit->record();
        // _id is removed from the record so that the insert does not set it.
        record.remove(record.indexOf(QStringLiteral("_id")));
        record.setValue(QStringLiteral("themes"), theme);
        record.setValue(QStringLiteral("level"), HintLevel);
        record.setValue(QStringLiteral("col"), HintCol);
        record.setValue(QStringLiteral("row"), HintRow);
        // Both texts start as empty strings rather than null.
        record.setValue(QStringLiteral("rus"), QString(""));
        record.setValue(QStringLiteral("eng"), QString(""));
        // The new row is committed at once, so merely visiting a cell raises the theme's cell
        // count. If the insert or the commit fails, both memos stay disabled.
        if (!SQLQueryHintsEdit->insertRecord(-1, record) || !ApplyAndCommit(Links, *SQLQueryHintsEdit)) {
            CloseHint();
            DBMemoRus->setEnabled(false);
            DBMemoEng->setEnabled(false);
            return;
        }
        // Selecting again makes the model hold the stored row instead of the pending insert.
        SQLQueryHintsEdit->select();
    }
    Mapper->setModel(SQLQueryHintsEdit);
    Mapper->addMapping(DBMemoRus, HintColumnRus, "plainText");
    Mapper->addMapping(DBMemoEng, HintColumnEng, "plainText");
    ShowHintRow();
}

void TFormHints::ShowHintRow() {
    // Shows the first row of the filtered model. The modified flags are then reset so that Editing
    // sees only text typed afterwards.
    Mapper->toFirst();
    DBMemoRus->document()->setModified(false);
    DBMemoEng->document()->setModified(false);
}

bool TFormHints::Editing() const {
    // Typing marks a memo's document as modified before anything reaches the model, so both the
    // model and the documents are checked.
    return SQLQueryHintsEdit && (SQLQueryHintsEdit->isDirty() || DBMemoRus->document()->isModified() ||
                                 DBMemoEng->document()->isModified());
}

bool TFormHints::Post() {
    if (!SQLQueryHintsEdit) return true;
    // Only changed memos are submitted. When nothing changed, the model stays clean and
    // ApplyAndCommit returns true at once.
    if (DBMemoRus->document()->isModified() || DBMemoEng->document()->isModified()) Mapper->submit();
    if (!ApplyAndCommit(Links, *SQLQueryHintsEdit)) return false;
    ShowHintRow();
    return true;
}

bool TFormHints::PostForTheme(int previousRow) {
    if (Post()) return true;
    if (previousRow >= 0) {
        // Blocking the selection signals keeps the reselection of the old theme from running the
        // row-change handler and posting a second time.
        const QSignalBlocker quiet(DBGridThemes->selectionModel());
        DBGridThemes->selectRow(previousRow);
    }
    return false;
}

void TFormHints::Refresh() {
    // Refreshing is refused while text is unsaved, so the user has to post first.
    if (!SQLQueryHintsEdit || !ClosingCheck(Links, Editing())) return;
    SQLQueryHintsEdit->select();
    ShowHintRow();
}

int TFormHints::SpeedButtonCheckClick() {
    int count = 0;
    QSqlQuery query(Links.DM->Database());
    query.prepare(QStringLiteral("select count(*) from hints where themes = :themes"));
    // SelectedTheme gives 0 when no theme is selected.
    query.bindValue(QStringLiteral(":themes"), SelectedTheme());
    if (!query.exec()) {
        Links.Messages.ShowError(query.lastError().text());
        // On failure CheckedCount keeps its earlier value.
        return -1;
    }
    if (query.next()) count = query.value(0).toInt();
    // A count of zero or more tells RetranslateUi to leave the button's count text alone.
    CheckedCount = count;
    SpeedButtonCheck->setText(
        Links.Messages.ChooseText(QStringLiteral("Number of cells: "), QStringLiteral("Количество ячеек: ")) +
        QString::number(count));
    return count;
}

void TFormHints::done(int result) {
    // Escape, the close button, accept and reject all end here, so unsaved text keeps the dialog
    // open.
    if (!ClosingCheck(Links, Editing())) return;
    QDialog::done(result);
    // FormClose
    CloseHint();
    // The grid drops the model before it is deleted; the next showing builds a new one.
    DBGridThemes->setModel(nullptr);
    delete SQLQueryThemesEdit;
    SQLQueryThemesEdit = nullptr;
    // Reset to -1 so that RetranslateUi shows the plain caption again.
    CheckedCount = -1;
    RetranslateUi();
}

} // namespace cubrix
