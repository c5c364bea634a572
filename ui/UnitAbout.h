// TFormAbout: the about box with the program's version.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cubrix {

// The program's version, "major.minor.patch.build".
QString FileVersion();

class TFormAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFormAbout(QWidget* parent = nullptr);
    QLabel* LabelTitle = nullptr;
    QLabel* LabelWare = nullptr;
    QLabel* LabelVersion = nullptr;
    QPushButton* BitBtnOk = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
