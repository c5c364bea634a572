// Statement helpers of the data module: a failing statement throws TSqlError with the driver's own
// text, which the operation that ran it catches and shows.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace cubrix {

class TSqlError : public std::runtime_error {
  public:
    explicit TSqlError(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

// Prepares `sql`, binds the named values and executes it.
void RunStatement(QSqlQuery& query, const QString& sql,
                  std::initializer_list<std::pair<const char*, QVariant>> values = {});
// The value of a column of the current row by name; a missing column is an error.
QVariant Column(const QSqlQuery& query, const char* name);

} // namespace cubrix
