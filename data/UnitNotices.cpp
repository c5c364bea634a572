/*
 * Builds the notice texts the lobby watch and the move exchange show, in the language TMessageLink
 * chooses. Each text fills its placeholders with QString::arg. Side names come from one table of
 * subject forms, in English or Russian.
 */
#include "UnitNotices.h"

namespace cubrix {

namespace {
// A side as the subject of a sentence.
QString SideSubject(const TMessageLink& language, int colour) {
    static const char* const english[4] = {"White", "Black", "Yellow", "Brown"};
    static const char* const russian[4] = {"Белые", "Черные", "Желтые", "Коричневые"};
    // A colour outside 0..3 gives the empty text, so the draw notice would then begin with a blank
    // subject.
    if (colour < 0 || colour > 3) return {};
    // The Russian literals are decoded with fromUtf8, so their bytes must be UTF-8; the English
    // ones are plain Latin-1.
    return language.ChooseText(QString::fromLatin1(english[colour]), QString::fromUtf8(russian[colour]));
}
} // namespace

// The two-argument arg fills %1 and %2 in one pass, so a login that itself contains "%2" is left
// as it is.
QString JoinedNoticeText(const TMessageLink& language, const QString& login, const QString& title) {
    return language
        .ChooseText(QStringLiteral("%1 joined your game \"%2\""),
                    QStringLiteral("%1 присоединился к вашей игре \"%2\""))
        .arg(login, title);
}

QString StartedNoticeText(const TMessageLink& language, const QString& title) {
    return language
        .ChooseText(QStringLiteral("The game \"%1\" has started"), QStringLiteral("Игра \"%1\" началась"))
        .arg(title);
}

// The Russian verb is plural to agree with the plural side names from SideSubject.
QString DrawOfferNoticeText(const TMessageLink& language, int colour) {
    return language
        .ChooseText(QStringLiteral("%1 offers a draw — press Draw on your move to accept"),
                    QStringLiteral("%1 предлагают ничью — нажмите «Ничья» в свой ход, чтобы согласиться"))
        .arg(SideSubject(language, colour));
}

QString MessageNoticeText(const TMessageLink& language, const QString& title) {
    return language
        .ChooseText(QStringLiteral("New message: \"%1\" (Server → Message)"),
                    QStringLiteral("Новое сообщение: \"%1\" (Сервер → Сообщения)"))
        .arg(title);
}

QString TakenBackText(const TMessageLink& language) {
    return language.ChooseText(QStringLiteral("The move was not sent to the server and has been taken back."),
                               QStringLiteral("Ход не отправлен на сервер и отменен."));
}

QString RefusedUnsentText(const TMessageLink& language) {
    return language.ChooseText(
        QStringLiteral("The server refused the move that was waiting to be sent; it has been taken back."),
        QStringLiteral("Сервер отклонил ожидавший отправки ход; ход отменен."));
}

} // namespace cubrix
