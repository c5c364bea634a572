// TFormHints: the editor of the cell hints, one theme and one cell of the cube at a time. Visiting a
// cell creates its hint row, so the cell count tells how much of a theme has been worked through.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>
#include <array>

class QDataWidgetMapper;
class QLabel;
class QPlainTextEdit;
class QSqlTableModel;
class QTabBar;
class QTableView;
class QToolButton;

namespace cubrix {

class TDBNavigator;

class TFormHints : public QDialog {
    Q_OBJECT
  public:
    explicit TFormHints(const TWindowLinks& links, QWidget* parent = nullptr);

    TDBNavigator* DBNavigatorThemes = nullptr;
    QToolButton* SpeedButtonCheck = nullptr;
    QTableView* DBGridThemes = nullptr;
    QTabBar* TabControlHints = nullptr;
    QLabel* LabelRus = nullptr;
    QPlainTextEdit* DBMemoRus = nullptr;
    QLabel* LabelEng = nullptr;
    QPlainTextEdit* DBMemoEng = nullptr;
    std::array<QToolButton*, 9> SpeedButtonCol{}; // by column 0..8, "a".."i"
    std::array<QToolButton*, 9> SpeedButtonRow{}; // by row index 0..8, captions "9".."1"
    QSqlTableModel* SQLQueryThemesEdit = nullptr;
    QSqlTableModel* SQLQueryHintsEdit = nullptr;

    // The cell being edited.
    int HintLevel = 0, HintCol = 0, HintRow = 8;

    bool Editing() const;
    bool Post();
    void Refresh();
    // Opens the hint of the selected theme and the current cell, creating its row when missing.
    void OpenHint();
    // Shows how many cells of the selected theme have a hint row; returns the count.
    int SpeedButtonCheckClick();
    // The _id of the selected theme; 0 when there is none.
    qint64 SelectedTheme() const;

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void CloseHint();
    void ShowHintRow();
    void SelectCell(int level, int col, int row);
    // Posts the hint of the theme being left; on a refusal the grid selects that theme again.
    bool PostForTheme(int previousRow);
    void RetranslateUi();
    QDataWidgetMapper* Mapper = nullptr;
    int CheckedCount = -1;
};

} // namespace cubrix
