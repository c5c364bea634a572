// The lookups of the reference content: descriptions and hints, theme names and country flags.
#include "UnitDM.h"
#include "UnitSqlError.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>

namespace cubrix {

// Joins pieces and hints on their shared theme and keeps the first row ordered by theme, then
// piece id, then hint id. The result is empty when no theme holds both the kind and the cell, or
// when the read fails.
std::optional<THintTexts> TDataModuleDM::SQLQueryHints(int kind, int level, int col, int row) {
    std::optional<THintTexts> texts;
    RunRead([&](QSqlQuery& query) {
        // Several themes may match; the one created first counts.
        RunStatement(query,
                     QStringLiteral("select p.rus as rus_piece, p.eng as eng_piece, h.rus as rus_hint, "
                                    "h.eng as eng_hint from pieces p join hints h on h.themes = p.themes "
                                    "where p.pieces = :pieces and h.level = :level and h.col = :col "
                                    "and h.row = :row order by p.themes, p._id, h._id limit 1"),
                     {{":pieces", kind}, {":level", level}, {":col", col}, {":row", row}});
        // At most one row comes back because of `limit 1`; no row leaves `texts` empty.
        if (query.next())
            texts = THintTexts{Column(query, "rus_piece").toString(), Column(query, "eng_piece").toString(),
                               Column(query, "rus_hint").toString(), Column(query, "eng_hint").toString()};
        // Releases the result set before RunRead's query goes out of use.
        query.finish();
    });
    return texts;
}

QString TDataModuleDM::CellHintText(int level, int col, int row, int code, bool description) {
    // A code that fails ValidCode or a coordinate outside the cube gives the empty text without
    // reading the file.
    if (!ValidCode(code) || !InCube(level) || !InCube(col) || !InCube(row)) return {};
    const auto texts = SQLQueryHints(KindOf(code), level, col, row);
    // A description starts with the piece's short name; a hint starts with the cell's square text.
    const QString prefix =
        QString::fromStdString(description ? ShortName(code) : SquareText(level, col, row));
    QString body;
    // With no matching theme the body stays empty, so the result is the prefix followed by " - "
    // and nothing else.
    if (texts)
        body = description ? Messages.ChooseText(texts->EngPiece, texts->RusPiece)
                           : Messages.ChooseText(texts->EngHint, texts->RusHint);
    return prefix + QStringLiteral(" - ") + body;
}

// Takes the theme with the lowest _id. The result is empty when the themes table is empty or the
// read fails.
std::optional<TThemeNames> TDataModuleDM::ThemeNames() {
    std::optional<TThemeNames> names;
    RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select rus, eng from themes order by _id limit 1"));
        if (query.next())
            names = TThemeNames{Column(query, "rus").toString(), Column(query, "eng").toString()};
        query.finish();
    });
    return names;
}

// With no theme the label stands alone: "Theme: " in English.
QString TDataModuleDM::ThemeText() {
    const auto names = ThemeNames();
    return Messages.ChooseText(QStringLiteral("Theme: ") + (names ? names->Eng : QString()),
                               QStringLiteral("Тема: ") + (names ? names->Rus : QString()));
}

// Looks up the flag bytes by code. An unknown code, an empty value or bytes QImage cannot decode
// all give a null image.
QImage TDataModuleDM::CountryFlag(const QString& code) {
    QByteArray data;
    RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select flag from country where _id = :code"), {{":code", code}});
        if (query.next()) data = Column(query, "flag").toByteArray();
        query.finish();
    });
    return data.isEmpty() ? QImage() : QImage::fromData(data);
}

// Stays 0 when the read fails, which RandomCountry treats as an empty table.
int TDataModuleDM::CountryCount() {
    int count = 0;
    RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select count(*) as records from country"));
        if (query.next()) count = Column(query, "records").toInt();
        query.finish();
    });
    return count;
}

// Record numbers count from 1, so the offset is recordNo - 1: record 3 skips two codes. A number
// below 1 or beyond the last record gives the empty text.
QString TDataModuleDM::CountryCode(int recordNo) {
    QString code;
    if (recordNo < 1) return code;
    RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select _id from country order by _id limit 1 offset :offset"),
                     {{":offset", recordNo - 1}});
        if (query.next()) code = Column(query, "_id").toString();
        query.finish();
    });
    return code;
}

QString TDataModuleDM::RandomCountry(int upper, QRandomGenerator& random) {
    const int count = CountryCount();
    if (count <= 0) return {};
    // `bounded(low, high)` excludes `high`, so this draws 1..upper; an upper below 1 is treated as
    // 1. For example, with upper 250 and 200 countries, a draw of 230 triggers a second draw in
    // 1..200.
    int recordNo = random.bounded(1, std::max(upper, 1) + 1);
    if (recordNo > count) recordNo = random.bounded(1, count + 1);
    return CountryCode(recordNo);
}

} // namespace cubrix
