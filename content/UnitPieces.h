// TFormPieces: the editor of the piece descriptions, one piece kind at a time. Each row belongs to
// a theme, chosen by its English name; every posted or deleted row is written and committed at once.
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QComboBox;
class QDataWidgetMapper;
class QLabel;
class QPlainTextEdit;
class QSqlRelationalTableModel;
class QTableView;

namespace cubrix {

class TDBNavigator;

class TFormPieces : public QDialog {
    Q_OBJECT
  public:
    explicit TFormPieces(const TWindowLinks& links, QWidget* parent = nullptr);

    TDBNavigator* DBNavigatorThemes = nullptr;
    QTableView* DBGrid1 = nullptr;
    QComboBox* ComboBoxPiece = nullptr;
    QLabel* LabelRus = nullptr;
    QPlainTextEdit* DBMemoRus = nullptr;
    QLabel* LabelEng = nullptr;
    QPlainTextEdit* DBMemoEng = nullptr;
    // The descriptions of the chosen kind; its theme column shows the theme's English name.
    QSqlRelationalTableModel* SQLQueryPiecesEdit = nullptr;

    bool Editing() const;
    void Insert();
    bool Post();
    void Delete();
    void Refresh();
    // Reopens the descriptions for the kind chosen in ComboBoxPiece.
    void ComboBoxPieceChange();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void OpenQuery();
    void CloseQuery();
    void ShowRow(int row);
    void CurrentRowChanged(int current, int previous);
    void RetranslateUi();
    QDataWidgetMapper* Mapper = nullptr;
};

} // namespace cubrix
