// What the three content editors share: the navigator bar, writing a model's pending changes with
// an immediate commit, the closing check, and memos in which Enter does not start a new line.
#pragma once

#include "UnitWindowLinks.h"

#include <QToolButton>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QAbstractItemView;
class QSqlTableModel;

namespace cubrix {

// A row of buttons acting on the editor's current row. Only the buttons asked for are shown.
class TDBNavigator : public QWidget {
    Q_OBJECT
  public:
    enum TButton { Insert = 1, Delete = 2, Post = 4, Refresh = 8 };
    TDBNavigator(int buttons, QWidget* parent = nullptr);
    QToolButton* ButtonInsert = nullptr;
    QToolButton* ButtonDelete = nullptr;
    QToolButton* ButtonPost = nullptr;
    QToolButton* ButtonRefresh = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

// Writes the model's pending rows to the database and commits at once. A refused row (a required
// value missing) is reported with the database's own text and stays pending; false then.
bool ApplyAndCommit(const TWindowLinks& links, QSqlTableModel& model);

// True while a cell of the view is open for typing.
bool EditorOpen(const QAbstractItemView& view);

// A cell still open for typing in the view goes into its model.
void CommitOpenEditor(QAbstractItemView& view);

// True when the row holds a change not yet written.
bool RowDirty(const QSqlTableModel& model, int row);

// The closing check: while `editing` the message "Need to save changes." is shown and false returned.
bool ClosingCheck(const TWindowLinks& links, bool editing);

// Asks whether the current row is to be deleted.
bool ConfirmDelete(const TWindowLinks& links);

// Enter and Return in the memo are swallowed instead of starting a new line.
void KeepOnOneParagraph(QPlainTextEdit* memo);

// A caption bar above a memo ("Russian", "English").
QLabel* CaptionBar(QWidget* parent);

} // namespace cubrix
