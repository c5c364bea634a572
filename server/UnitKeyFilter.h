// TKeyFilter: discards typed characters that an edit does not take (blanks in a login, anything but
// printable ASCII in an e-mail or password). Backspace and the editing keys always pass.
#pragma once

#include <QObject>
#include <functional>

namespace cubrix {

class TKeyFilter : public QObject {
  public:
    using TAccepts = std::function<bool(QChar)>;
    TKeyFilter(TAccepts accepts, QObject* parent) : QObject(parent), Accepts(std::move(accepts)) {}
    // Installs the filter on `target`; the filter belongs to it.
    static void Install(QObject* target, TAccepts accepts);
    static bool NoBlank(QChar c) { return c != QLatin1Char(' '); }
    static bool PrintableAscii(QChar c) { return c.unicode() >= 33 && c.unicode() <= 126; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TAccepts Accepts;
};

} // namespace cubrix
