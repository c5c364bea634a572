// The windows of online play: the games lobby, registration, player information, rating and
// messages. They exist from start-up under their names and captions; their content arrives with
// online play.
#pragma once

#include <QDialog>

namespace cubrix {

class TFormGames : public QDialog {
    Q_OBJECT
  public:
    explicit TFormGames(QWidget* parent = nullptr);

    // The lobby's view (settings key "View" of section "Games").
    int View = 1;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TFormInfo(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormRegistry : public QDialog {
    Q_OBJECT
  public:
    explicit TFormRegistry(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormMessage : public QDialog {
    Q_OBJECT
  public:
    explicit TFormMessage(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

class TFormRating : public QDialog {
    Q_OBJECT
  public:
    explicit TFormRating(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
