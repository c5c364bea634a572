/*
 * Shows a one-row icon list of the five pieces a pawn may become for a given side and returns the
 * piece code of the selected one. Execute clamps the side, fills the list through FormShow, then
 * runs the dialog modally. Every selection change copies the chosen item's code into ChosenCode,
 * which Execute returns whatever the dialog result. done blocks any close while nothing is
 * selected, so the dialog only ends with a piece chosen.
 */
#include "UnitTransform.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cubrix {

namespace {
// Item data role holding each item's piece code.
constexpr int CodeRole = Qt::UserRole;
}

TFormTransform::TFormTransform(const TWindowLinks& links, QWidget* parent) : QDialog(parent), Links(links) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(340, 130);
    auto* layout = new QVBoxLayout(this);
    ListViewTransform = new QListWidget(this);
    ListViewTransform->setViewMode(QListView::IconMode);
    ListViewTransform->setIconSize(QSize(30, 30));
    ListViewTransform->setGridSize(QSize(60, 56));
    ListViewTransform->setMovement(QListView::Static);
    ListViewTransform->setFlow(QListView::LeftToRight);
    ListViewTransform->setWrapping(false);
    ListViewTransform->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewTransform->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ListViewTransform);
    BitBtnOk = new QPushButton(this);
    BitBtnOk->setDefault(true);
    BitBtnOk->setFixedSize(90, 25);
    layout->addWidget(BitBtnOk, 0, Qt::AlignHCenter);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListViewTransform, &QListWidget::itemSelectionChanged, this,
            &TFormTransform::ListViewTransformSelectItem);
    RetranslateUi();
}

void TFormTransform::RetranslateUi() {
    setWindowTitle(tr("Transform"));
    BitBtnOk->setText(tr("OK"));
}

void TFormTransform::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(event);
}

int TFormTransform::Execute(int side) {
    // Any side outside 2..5 falls back to side 2.
    Side = side >= 2 && side <= 5 ? side : 2;
    FormShow();
    exec();
    // The exec result is ignored, because accept and reject both hand back the current selection.
    return ChosenCode;
}

void TFormTransform::FormShow() {
    ListViewTransform->clear();
    // Each side owns a block of 7 codes, and the five entries use codes first..first+4 in caption
    // order. Example: side 4 gives first = 16, so codes 16..20.
    const int first = (Side - 2) * 7 + 2; // the Queen of the side to move
    static const char* const captions[5][2] = {
        {"Queen", "Ферзь"}, {"Rook", "Ладья"}, {"Bishop", "Слон"}, {"Knight", "Конь"}, {"Pawn", "Пешка"}};
    for (int i = 0; i < 5; ++i) {
        auto* item = new QListWidgetItem(
            QIcon(Links.FigureAt(first + i)),
            Links.Messages.ChooseText(QString::fromUtf8(captions[i][0]), QString::fromUtf8(captions[i][1])),
            ListViewTransform);
        item->setData(CodeRole, first + i);
    }
    // Preselecting the Queen fires itemSelectionChanged, so ChosenCode already holds the Queen's
    // code if the user only presses OK.
    QListWidgetItem* queen = ListViewTransform->item(0);
    ListViewTransform->scrollToItem(queen);
    ListViewTransform->setCurrentItem(queen);
    queen->setSelected(true);
    ListViewTransform->setFocus();
}

void TFormTransform::ListViewTransformSelectItem() {
    const QList<QListWidgetItem*> selected = ListViewTransform->selectedItems();
    // An empty selection, such as the one during clear(), leaves the previous code in place.
    if (!selected.isEmpty()) ChosenCode = selected.front()->data(CodeRole).toInt();
}

void TFormTransform::done(int result) {
    // Reached for OK, Escape and the close button alike. Returning without calling the base keeps
    // the dialog open.
    if (ListViewTransform->selectedItems().isEmpty()) {
        // The same text in both languages, as the game has always shown it.
        Links.Messages.MessageBox(QStringLiteral("Please select a piece."), QStringLiteral("Error!"),
                                  TMessageKind::Warning);
        return;
    }
    QDialog::done(result);
}

} // namespace cubrix
