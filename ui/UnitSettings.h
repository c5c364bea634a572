// TFormSettings: the settings dialog. Its controls are the settings themselves: they are read
// wherever a setting is used. It also carries the language rule and the program's message boxes.
#pragma once

#include "UnitMessageLink.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QSpacerItem;

namespace cubrix {

class TFormSettings : public QDialog, public TMessageLink {
    Q_OBJECT
  public:
    explicit TFormSettings(QWidget* parent = nullptr);

    QColor SelectColor() const { return Colors[0]; }
    QColor AllowedColor() const { return Colors[1]; }
    QColor BackgroundColor() const { return Colors[2]; }
    void SetSelectColor(const QColor& c) { SetColor(0, c); }
    void SetAllowedColor(const QColor& c) { SetColor(1, c); }
    void SetBackgroundColor(const QColor& c) { SetColor(2, c); }
    bool ShowMove() const;
    bool ShowPreview() const;
    bool ShowFreeze() const;
    bool ShowMark() const;
    bool ShowHint() const;
    // The two cells of the last move marked on their boards.
    bool ShowLastMove() const;
    void SetShowLastMove(bool on);
    bool SavePassword() const;
    bool Sound() const;
    // Setting a switch from the program (the settings file) never shows the restart notice.
    void SetSwitches(bool move, bool preview, bool freeze, bool mark, bool hint, bool password, bool sound);
    void SetEnglish(bool english);

    // TMessageLink
    bool English() const override;
    bool MessageBox(const QString& text, const QString& caption, TMessageKind kind) override;

    // Tests answer the message boxes here instead of a person; nothing is shown while it is set.
    using TMessageHook = std::function<bool(const QString& text, const QString& caption, TMessageKind kind)>;
    static TMessageHook MessageHook;

    QToolButton* ColorButtonLightSelect = nullptr;
    QToolButton* ColorButtonAllowed = nullptr;
    QToolButton* ColorButtonBackground = nullptr;
    QCheckBox* CheckBoxMove = nullptr;
    QCheckBox* CheckBoxPreview = nullptr;
    QCheckBox* CheckBoxFreeze = nullptr;
    QCheckBox* CheckBoxMark = nullptr;
    QCheckBox* CheckBoxHint = nullptr;
    QCheckBox* CheckBoxPassword = nullptr;
    QCheckBox* CheckBoxSound = nullptr;
    QCheckBox* CheckBoxEnglish = nullptr;
    QCheckBox* CheckBoxLastMove = nullptr;
    QPushButton* BitBtnOk = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Widens the dialog so that the window manager does not cut its title.
    void FitTitle();
    QSpacerItem* TitleRoom = nullptr;
    void RetranslateUi();
    void SetColor(int index, const QColor& color);
    void ColorButtonClick(int index);
    void CheckBoxMoveChange();
    void CheckBoxEnglishClicked();

    QColor Colors[3];
    QToolButton* ColorButtons[3] = {};
    QLabel* ColorLabels[3] = {};
};

} // namespace cubrix
