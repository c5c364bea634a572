/*
 * Gives the caption of a message box in the chosen language: kinds 0 and 1 have a title, any other
 * kind has none.
 */
#include "UnitMessageLink.h"

namespace cubrix {

QString TMessageLink::MessageCaption(int kind) const {
    switch (kind) {
    case 0:
        return ChooseText(QStringLiteral("Attention!"), QStringLiteral("Внимание!"));
    case 1:
        return ChooseText(QStringLiteral("Error!"), QStringLiteral("Ошибка!"));
    default:
        return {};
    }
}

} // namespace cubrix
