/*
 * Builds a label over a row of four player boxes, one per side, where a box's index is the level
 * it stands for: index 0 is Person and index n is computer level n. Levels reads that mapping
 * back, SetLevels writes it, and EnableSides turns boxes on and off.
 */
#include "UnitSidePlayers.h"

#include "Levels.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace cubrix {

TSidePlayers::TSidePlayers(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelPlayedBy = new QLabel(this);
    layout->addWidget(LabelPlayedBy, 0, 0, 1, 4);
    for (int side = 0; side < 4; ++side) {
        ComboBoxPlayer[side] = new QComboBox(this);
        // Items are added blank, MaxLevel + 1 of them, so that index equals level; RetranslateUi
        // fills in their texts.
        for (int item = 0; item <= search::MaxLevel; ++item) ComboBoxPlayer[side]->addItem(QString());
        layout->addWidget(ComboBoxPlayer[side], 1, side);
    }
    RetranslateUi();
}

void TSidePlayers::RetranslateUi() {
    LabelPlayedBy->setText(tr("Played by:"));
    for (QComboBox* box : ComboBoxPlayer) {
        box->setItemText(0, tr("Person"));
        for (int level = search::MinLevel; level <= search::MaxLevel; ++level)
            box->setItemText(level, tr("Computer, level %1").arg(level));
    }
}

void TSidePlayers::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

std::array<int, 4> TSidePlayers::Levels(const std::array<bool, 4>& sides) const {
    std::array<int, 4> levels{};
    for (int side = 0; side < 4; ++side)
        levels[side] = sides[side] ? ComboBoxPlayer[side]->currentIndex() : 0;
    return levels;
}

void TSidePlayers::SetLevels(const std::array<int, 4>& levels) {
    for (int side = 0; side < 4; ++side)
        ComboBoxPlayer[side]->setCurrentIndex(
            levels[side] >= search::MinLevel && levels[side] <= search::MaxLevel ? levels[side] : 0);
}

void TSidePlayers::EnableSides(const std::array<bool, 4>& sides) {
    for (int side = 0; side < 4; ++side) ComboBoxPlayer[side]->setEnabled(sides[side]);
}

} // namespace cubrix
