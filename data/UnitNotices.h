// TNotice: what the background exchange has to tell the player without stopping him: someone joined
// his game, his game started, a draw is offered to him, a message arrived, a move was taken back.
// The main window shows it in a line that takes neither the focus nor a click.
#pragma once

#include "UnitMessageLink.h"

#include <QString>

namespace cubrix {

struct TNotice {
    QString Text;
    int OpenGameId = 0; // a game the notice offers to open; 0 for none
    friend bool operator==(const TNotice&, const TNotice&) = default;
};

// The texts, in the chosen language; `colour` 0..3 White .. Brown.
QString JoinedNoticeText(const TMessageLink& language, const QString& login, const QString& title);
QString StartedNoticeText(const TMessageLink& language, const QString& title);
QString DrawOfferNoticeText(const TMessageLink& language, int colour);
QString MessageNoticeText(const TMessageLink& language, const QString& title);
// The player's move could not be stored and is no longer on the boards.
QString TakenBackText(const TMessageLink& language);
// The server refused a move that was waiting to be sent again.
QString RefusedUnsentText(const TMessageLink& language);

} // namespace cubrix
