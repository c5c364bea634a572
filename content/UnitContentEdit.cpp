/*
 * Helpers shared by the content editors. They cover a navigator bar of optional tool buttons,
 * writing a QSqlTableModel's pending changes and then committing through the data module, checks
 * on open grid editors and dirty rows, the confirmation and closing messages, and memos that
 * swallow Enter. TDBNavigator creates only the buttons whose bits are set, and callers connect to
 * its public button pointers. ApplyAndCommit runs submitAll before CommitRetaining, so nothing is
 * committed when the model refuses a row.
 */
#include "UnitContentEdit.h"

#include "UnitDM.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlTableModel>

namespace cubrix {

TDBNavigator::TDBNavigator(int buttons, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Creates a button only when its bit is in `buttons`. For example, Post | Refresh = 12 yields
    // ButtonPost and ButtonRefresh, and the other two pointers stay nullptr, so callers must
    // connect only to buttons they asked for.
    auto make = [&](TButton which, QStyle::StandardPixmap icon) -> QToolButton* {
        if (!(buttons & which)) return nullptr;
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(90);
        b->setFocusPolicy(Qt::StrongFocus); // a click ends the typing in a grid cell
        layout->addWidget(b);
        return b;
    };
    ButtonInsert = make(Insert, QStyle::SP_FileDialogNewFolder);
    ButtonDelete = make(Delete, QStyle::SP_TrashIcon);
    ButtonPost = make(Post, QStyle::SP_DialogApplyButton);
    ButtonRefresh = make(Refresh, QStyle::SP_BrowserReload);
    // The stretch keeps the buttons packed at the left edge.
    layout->addStretch(1);
    // Texts are set here and again on every language change, which is why RetranslateUi
    // null-checks each pointer.
    RetranslateUi();
}

void TDBNavigator::RetranslateUi() {
    if (ButtonInsert) ButtonInsert->setText(tr("Insert"));
    if (ButtonDelete) ButtonDelete->setText(tr("Delete"));
    if (ButtonPost) ButtonPost->setText(tr("Post"));
    if (ButtonRefresh) ButtonRefresh->setText(tr("Refresh"));
}

void TDBNavigator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

bool ApplyAndCommit(const TWindowLinks& links, QSqlTableModel& model) {
    // Nothing pending counts as success and skips the commit.
    if (!model.isDirty()) return true;
    if (!model.submitAll()) {
        links.Messages.ShowError(model.lastError().text());
        return false;
    }
    // submitAll has succeeded at this point, so the result is that of the commit alone.
    return links.DM->CommitRetaining();
}

bool EditorOpen(const QAbstractItemView& view) {
    // Only the current index is looked at; an editor open on another cell is not seen.
    return view.indexWidget(view.currentIndex()) != nullptr;
}

void CommitOpenEditor(QAbstractItemView& view) {
    QWidget* editor = view.indexWidget(view.currentIndex());
    if (!editor) return;
    // The data is committed before the editor is closed, because closing with NoHint alone would
    // drop the typed text.
    emit view.itemDelegate()->commitData(editor);
    emit view.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool RowDirty(const QSqlTableModel& model, int row) {
    // Out-of-range rows, including -1 when there is no previous row, count as clean.
    if (row < 0 || row >= model.rowCount()) return false;
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.isDirty(model.index(row, column))) return true;
    return false;
}

bool ClosingCheck(const TWindowLinks& links, bool editing) {
    if (!editing) return true;
    // The same text and caption in both languages.
    links.Messages.MessageBox(QStringLiteral("Need to save changes."), QStringLiteral("Attention!"),
                              TMessageKind::Notice);
    return false;
}

bool ConfirmDelete(const TWindowLinks& links) {
    // The answer of the question box is returned as the bool. The text is chosen by language, and
    // the caption comes from MessageCaption(0).
    return links.Messages.MessageBox(
        links.Messages.ChooseText(QStringLiteral("Delete record?"), QStringLiteral("Удалить запись?")),
        links.Messages.MessageCaption(0), TMessageKind::Question);
}

namespace {
class TEnterFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true consumes the key, so the memo never receives it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void KeepOnOneParagraph(QPlainTextEdit* memo) {
    // The filter is parented to the memo, so it is deleted together with it.
    memo->installEventFilter(new TEnterFilter(memo));
}

QLabel* CaptionBar(QWidget* parent) {
    auto* bar = new QLabel(parent);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    bar->setFixedHeight(20);
    return bar;
}

} // namespace cubrix
