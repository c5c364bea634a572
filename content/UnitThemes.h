// TFormThemes: the editor of the theme names. Every posted or deleted row is written and committed
// at once; deleting a theme also deletes its piece descriptions and cell hints (the database does it).
#pragma once

#include "UnitWindowLinks.h"

#include <QDialog>

class QLabel;
class QSqlTableModel;
class QTableView;

namespace cubrix {

class TDBNavigator;

class TFormThemes : public QDialog {
    Q_OBJECT
  public:
    explicit TFormThemes(const TWindowLinks& links, QWidget* parent = nullptr);

    QLabel* Panel1 = nullptr;
    TDBNavigator* DBNavigatorThemes = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSqlTableModel* SQLQueryThemesEdit = nullptr;

    // True while a row is being inserted or edited and not yet posted.
    bool Editing() const;
    void Insert();
    bool Post();
    void Delete();
    void Refresh();

    // FormCloseQuery and FormClose: Escape, the close button and accept all come here.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void changeEvent(QEvent* event) override;

  private:
    TWindowLinks Links;
    void CurrentRowChanged(int current, int previous);
    void RetranslateUi();
};

} // namespace cubrix
