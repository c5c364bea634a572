/*
 * Converts colours to and from text, using a table of named colours packed with red in the low
 * byte or a "$" hex value. ColorToText writes the first matching name, or else "$" with eight
 * upper-case hex digits. ColorFromText accepts names case-insensitively, "$" hex or plain decimal,
 * and rejects values outside 0..0xFFFFFF.
 */
#include "UnitColorNames.h"

#include <array>

namespace cubrix {

namespace {
struct TNamedColor {
    const char* Name;
    quint32 Bgr; // 0x00BBGGRR
};
// The first name of a value is the one written.
constexpr std::array<TNamedColor, 22> NamedColors{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},
}};

quint32 ToBgr(const QColor& c) {
    // Alpha is dropped.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
QColor FromBgr(quint32 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace

QString ColorToText(const QColor& color) {
    const quint32 bgr = ToBgr(color);
    for (const TNamedColor& named : NamedColors)
        if (named.Bgr == bgr) return QString::fromLatin1(named.Name);
    // For example, RGB (1, 2, 3) packs to 0x030201 and is written "$00030201".
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> ColorFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const TNamedColor& named : NamedColors)
        if (t.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0) return FromBgr(named.Bgr);
    bool ok = false;
    // Text without "$" is read as decimal, so "255" gives pure red.
    qlonglong value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // System colour values (negative or with a high byte) have no fixed RGB value here.
    if (!ok || value < 0 || value > 0xFFFFFF) return std::nullopt;
    return FromBgr(quint32(value));
}

} // namespace cubrix
