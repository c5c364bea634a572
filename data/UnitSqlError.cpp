/*
 * Wraps QSqlQuery so that a failed prepare or execute, or reading a missing column, throws
 * TSqlError carrying the driver's text, or a fixed text when the driver gives none.
 */
#include "UnitSqlError.h"

#include <QSqlError>
#include <QSqlRecord>

namespace cubrix {

namespace {
QString ErrorText(const QSqlError& error) {
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}
} // namespace

void RunStatement(QSqlQuery& query, const QString& sql,
                  std::initializer_list<std::pair<const char*, QVariant>> values) {
    // Values are bound only after a successful prepare; each name is used exactly as given, so it
    // must match its placeholder, leading colon included.
    if (!query.prepare(sql)) throw TSqlError(ErrorText(query.lastError()));
    for (const auto& [name, value] : values) query.bindValue(QString::fromLatin1(name), value);
    if (!query.exec()) throw TSqlError(ErrorText(query.lastError()));
}

QVariant Column(const QSqlQuery& query, const char* name) {
    const int index = query.record().indexOf(QString::fromLatin1(name));
    // A misspelt column name throws instead of giving an invalid QVariant.
    if (index < 0) throw TSqlError(QStringLiteral("no such column: %1").arg(QString::fromLatin1(name)));
    return query.value(index);
}

} // namespace cubrix
