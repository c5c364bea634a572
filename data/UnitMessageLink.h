// TMessageLink: the language setting and the modal message boxes, as the data module needs them.
// The desktop program implements it with its settings and QMessageBox; tests record the messages.
#pragma once

#include <QString>

namespace cubrix {

// The four forms of message box the program uses.
enum class TMessageKind { Notice, Warning, Error, Question };

class TMessageLink {
  public:
    virtual ~TMessageLink() = default;

    // The "English" setting: texts the program builds are English when it is on, else Russian.
    virtual bool English() const = 0;
    // Shows a modal box; for a question, false means the user answered No.
    virtual bool MessageBox(const QString& text, const QString& caption, TMessageKind kind) = 0;

    QString ChooseText(const QString& english, const QString& russian) const {
        return English() ? english : russian;
    }
    // 0 "Attention!", 1 "Error!", anything else the empty text.
    QString MessageCaption(int kind) const;
    // An error box with its own text under "Error!".
    void ShowError(const QString& text) { MessageBox(text, MessageCaption(1), TMessageKind::Error); }
};

} // namespace cubrix
