// The editors of the reference content: themes, piece descriptions and cell hints. They exist from
// start-up under their names and captions; their editing arrives with the content editors.
#pragma once

#include <QDialog>

namespace cubrix {

class TFormThemes : public QDialog {
    Q_OBJECT
  public:
    explicit TFormThemes(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormPieces : public QDialog {
    Q_OBJECT
  public:
    explicit TFormPieces(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormHints : public QDialog {
    Q_OBJECT
  public:
    explicit TFormHints(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
