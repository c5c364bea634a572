// TFormTooltip: the window that introduces the game, shown once after the first mode entry and by
// the Tooltip command.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cubrix {

class TFormTooltip : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTooltip(QWidget* parent = nullptr);
    QLabel* ImageTooltip = nullptr;
    QLabel* LabelTooltip = nullptr;
    QLabel* StaticTextTooltip = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* SpeedButtonHelp = nullptr;

    // Opens the manual while the tooltip stays open.
    void SpeedButtonHelpClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
