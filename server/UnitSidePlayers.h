// TSidePlayers: the row of the local New game dialog that says who plays each side, a person or the
// computer at a level 1..6. A side that does not take part is played by nobody and its box is off.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;

namespace cubrix {

class TSidePlayers : public QWidget {
    Q_OBJECT
  public:
    explicit TSidePlayers(QWidget* parent = nullptr);

    QLabel* LabelPlayedBy = nullptr;
    std::array<QComboBox*, 4> ComboBoxPlayer{}; // White, Black, Yellow, Brown

    // The computer's level for each side, 0 for a person or a side that does not play.
    std::array<int, 4> Levels(const std::array<bool, 4>& sides) const;
    void SetLevels(const std::array<int, 4>& levels);
    // Only the boxes of the sides that take part can be changed.
    void EnableSides(const std::array<bool, 4>& sides);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
