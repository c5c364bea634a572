// Colours in the settings file: the classic colour names ("clTeal", "clMaroon", ...) where a colour
// has one, otherwise "$" and the eight hexadecimal digits of 0x00BBGGRR.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace cubrix {

QString ColorToText(const QColor& color);
// Accepts a colour name, a "$" hexadecimal number or a decimal number; nothing for anything else.
std::optional<QColor> ColorFromText(const QString& text);

} // namespace cubrix
