// TFormLast: asked when the local moves window closes on an earlier position: cut the game there,
// go back to the last position, or stay.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cubrix {

class TFormLast : public QDialog {
    Q_OBJECT
  public:
    // Results of exec(): Cancel is QDialog::Rejected, "Go to the last move" QDialog::Accepted.
    static constexpr int Abort = 3;
    explicit TFormLast(QWidget* parent = nullptr);
    QLabel* LabelText = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonLast = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
