// TFormRegistry: registers a new player on the game server: login, country (with its flag), e-mail
// and password. OK closes the dialog only when the server has accepted the registration.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cubrix {

// An e-mail of the form local@domain whose domain has a dot between two non-empty parts.
bool WellFormedEmail(const QString& email);

class TFormRegistry : public QDialog {
    Q_OBJECT
  public:
    TFormRegistry(const TWindowLinks& links, QWidget* parent = nullptr);

    // Sends the registration with the dialog's values; true when the server accepted it. A refusal
    // that names a field says which and puts the cursor there; what was typed stays.
    bool SendRegistration();
    void LoadCountries();

    QLabel* LabelLogin = nullptr;
    QLineEdit* EditLogin = nullptr;
    QLabel* LabelCountry = nullptr;
    QComboBox* ComboBoxCountry = nullptr;
    QLabel* LabelEmail = nullptr;
    QLineEdit* EditEmail = nullptr;
    QLabel* LabelPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QCheckBox* CheckBoxShow = nullptr;
    QLabel* LabelMinimum = nullptr;
    QPushButton* BitBtnOk = nullptr;

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
    // Tells the player what is wrong with a field and puts the cursor there.
    void RefuseField(QLineEdit* field, const QString& english, const QString& russian);
    void EditLoginChange();

    TWindowLinks Links;
};

} // namespace cubrix
