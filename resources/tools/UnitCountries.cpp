/*
 * Reads the ISO 3166-1 list from a JSON file and, for each entry, renders the SVG flag named by
 * its lowercase alpha-2 code into a PNG. The entries come back sorted by alpha-3 code. An
 * unreadable file, bad JSON, an empty list, a missing code, a missing flag or a failed render or
 * encode throws through Fail, so the caller gets either the whole list or an exception.
 */
#include "UnitCountries.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <stdexcept>

namespace cubrix {

namespace {
// [[noreturn]] lets callers use it after an if with no else and no return value.
[[noreturn]] void Fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QByteArray RenderFlag(const QString& svgPath) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) Fail(QStringLiteral("cannot render the flag %1").arg(svgPath));
    QImage image(FlagWidth, FlagHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing it keeps areas the SVG leaves uncovered
    // transparent in the PNG.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The SVG is stretched to fill 48 x 36 whatever its own aspect ratio.
        renderer.render(&painter, QRectF(0, 0, FlagWidth, FlagHeight));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) Fail(QStringLiteral("cannot encode the flag %1 as PNG").arg(svgPath));
    return png;
}
} // namespace

std::vector<TCountry> LoadCountries(const QString& isoJsonPath, const QString& flagFolder) {
    QFile file(isoJsonPath);
    if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read %1").arg(isoJsonPath));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull()) Fail(QStringLiteral("%1: %2").arg(isoJsonPath, error.errorString()));
    // A missing key or a root that is not an object yields an empty array, which the next check
    // rejects.
    const QJsonArray entries = document.object().value(QStringLiteral("3166-1")).toArray();
    if (entries.isEmpty()) Fail(QStringLiteral("%1 lists no countries").arg(isoJsonPath));

    std::vector<TCountry> countries;
    const QDir flags(flagFolder);
    for (const QJsonValue& entry : entries) {
        const QJsonObject country = entry.toObject();
        const QString alpha3 = country.value(QStringLiteral("alpha_3")).toString();
        const QString alpha2 = country.value(QStringLiteral("alpha_2")).toString();
        // One entry lacking either code aborts the whole load rather than skipping that entry.
        if (alpha3.size() != 3 || alpha2.size() != 2) Fail(QStringLiteral("a country without its codes"));
        const QString svg = flags.filePath(alpha2.toLower() + QStringLiteral(".svg"));
        if (!QFile::exists(svg)) Fail(QStringLiteral("no flag for %1: %2 is missing").arg(alpha3, svg));
        countries.push_back({alpha3, RenderFlag(svg)});
    }
    // Sorting by alpha-3 makes the result independent of the JSON's order; QString comparison goes
    // by UTF-16 code units.
    std::sort(countries.begin(), countries.end(),
              [](const TCountry& a, const TCountry& b) { return a.Code < b.Code; });
    return countries;
}

} // namespace cubrix
