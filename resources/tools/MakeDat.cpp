// cubrix-mkdat: builds Cubrix.dat, the database file that ships beside the program, from the
// schema, the content sources, the demo script, the ISO country list and the flag pictures.
//
// The file is written under a temporary name and renamed only when everything succeeded, so a
// failed build never leaves a half-filled database behind.
#include "UnitCellHints.h"
#include "UnitCountries.h"
#include "UnitDemoScript.h"
#include "UnitSnapshotCodec.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

using namespace cubrix;

namespace {
// Every build error ends here; main catches the exception, prints its text and deletes the partial
// file.
[[noreturn]] void Fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// The whole file is read as UTF-8; a file that cannot be opened aborts the build.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

// The failing SQL is appended to the driver's message, so the report shows which statement broke.
void Exec(QSqlQuery& query) {
    if (!query.exec()) Fail(query.lastError().text() + QStringLiteral(" in: ") + query.lastQuery());
}

void Prepare(QSqlQuery& query, const QString& sql) {
    if (!query.prepare(sql)) Fail(query.lastError().text() + QStringLiteral(" in: ") + sql);
}

// The schema file holds statements separated by ";" at the end of a line (a trigger body keeps its
// inner statements on lines of their own ending with ";" and closes with "end;").
void RunSchema(QSqlDatabase& db, const QString& schema) {
    QString statement;
    bool inTrigger = false;
    for (const QString& raw : schema.split(QLatin1Char('\n'))) {
        // Everything from the first "--" on a line is dropped, and blank lines are skipped, so
        // comment-only lines never reach the database.
        const QString line = raw.section(QStringLiteral("--"), 0, 0).trimmed();
        if (line.isEmpty()) continue;
        statement += line + QLatin1Char('\n');
        if (line.startsWith(QLatin1String("create trigger"), Qt::CaseInsensitive)) inTrigger = true;
        // Inside a trigger only a line that is exactly "end;" closes the statement, so inner lines
        // ending in ";" stay part of the body. Example: the lines "create trigger t ...", "begin",
        // "delete from x;", "end;" are sent as one statement when the fourth line is read.
        const bool ends = inTrigger ? line.compare(QLatin1String("end;"), Qt::CaseInsensitive) == 0
                                    : line.endsWith(QLatin1Char(';'));
        if (!ends) continue;
        QSqlQuery query(db);
        if (!query.exec(statement)) Fail(query.lastError().text() + QStringLiteral(" in: ") + statement);
        statement.clear();
        // Reset per statement, so a trigger never reaches into the next statement.
        inTrigger = false;
    }
    // Text left after the last line means a missing terminator. Failing here stops a truncated
    // schema from passing unnoticed.
    if (!statement.trimmed().isEmpty()) Fail(QStringLiteral("the schema ends inside a statement"));
}

int InsertContent(QSqlDatabase& db, const QString& contentPath, const std::vector<TCellHint>& hints) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ReadText(contentPath).toUtf8(), &error);
    if (document.isNull()) Fail(QStringLiteral("%1: %2").arg(contentPath, error.errorString()));
    const QJsonArray themes = document.object().value(QStringLiteral("themes")).toArray();
    // A missing or non-array "themes" member reads as an empty array and is refused as well.
    if (themes.isEmpty()) Fail(QStringLiteral("%1 holds no theme").arg(contentPath));
    for (const QJsonValue& value : themes) {
        const QJsonObject theme = value.toObject();
        QSqlQuery query(db);
        Prepare(query, QStringLiteral("insert into themes (rus, eng) values (:rus, :eng)"));
        query.bindValue(QStringLiteral(":rus"), theme.value(QStringLiteral("rus")).toString());
        query.bindValue(QStringLiteral(":eng"), theme.value(QStringLiteral("eng")).toString());
        Exec(query);
        // The new theme's row id links its pieces and hints.
        const qlonglong themeId = query.lastInsertId().toLongLong();

        const QJsonArray pieces = theme.value(QStringLiteral("pieces")).toArray();
        bool seen[7] = {};
        for (const QJsonValue& p : pieces) {
            const QJsonObject piece = p.toObject();
            // A missing kind reads as -1 and fails the range check. Each theme must name kinds
            // 0..6 exactly once, which seen checks here and again after the loop.
            const int kind = piece.value(QStringLiteral("kind")).toInt(-1);
            if (kind < 0 || kind > 6 || seen[kind])
                Fail(QStringLiteral("%1: bad or repeated kind").arg(contentPath));
            seen[kind] = true;
            Prepare(query, QStringLiteral("insert into pieces (themes, pieces, rus, eng) "
                                          "values (:themes, :pieces, :rus, :eng)"));
            query.bindValue(QStringLiteral(":themes"), themeId);
            query.bindValue(QStringLiteral(":pieces"), kind);
            query.bindValue(QStringLiteral(":rus"), piece.value(QStringLiteral("rus")).toString());
            query.bindValue(QStringLiteral(":eng"), piece.value(QStringLiteral("eng")).toString());
            Exec(query);
        }
        for (bool s : seen)
            if (!s) Fail(QStringLiteral("%1: a theme lacks a piece description").arg(contentPath));

        // Prepared once per theme and rebound for each row. Every theme gets the full hint list,
        // so the hints table holds themes × hints.size() rows.
        Prepare(query, QStringLiteral("insert into hints (themes, level, col, row, rus, eng) "
                                      "values (:themes, :level, :col, :row, :rus, :eng)"));
        for (const TCellHint& hint : hints) {
            query.bindValue(QStringLiteral(":themes"), themeId);
            query.bindValue(QStringLiteral(":level"), hint.Cell.Level);
            query.bindValue(QStringLiteral(":col"), hint.Cell.Col);
            query.bindValue(QStringLiteral(":row"), hint.Cell.Row);
            query.bindValue(QStringLiteral(":rus"), hint.Rus);
            query.bindValue(QStringLiteral(":eng"), hint.Eng);
            Exec(query);
        }
    }
    return static_cast<int>(themes.size());
}

void InsertDemo(QSqlDatabase& db, const std::vector<TDemoRecord>& records) {
    auto column = [](const TSnapshotField& field) {
        return QString::fromLatin1(field.Name.data(), static_cast<qsizetype>(field.Name.size()));
    };
    // The same column list, with and without a ":" prefix, gives placeholders named exactly like
    // the columns, which the field loop below binds by name.
    const QString columns = QStringLiteral("_id, moves, ") + QString::fromStdString(SnapshotColumnList(""));
    const QString values = QStringLiteral(":_id, :moves, ") + QString::fromStdString(SnapshotColumnList(":"));
    QSqlQuery query(db);
    Prepare(query, QStringLiteral("insert into demo (%1) values (%2)").arg(columns, values));
    // Demo rows get ids 1, 2, 3... in script order.
    int id = 0;
    for (const TDemoRecord& record : records) {
        query.bindValue(QStringLiteral(":_id"), ++id);
        query.bindValue(QStringLiteral(":moves"), record.MoveText);
        ForEachSnapshotField(record.Position, [&](const TSnapshotField& field, const auto& value) {
            // Numeric fields are bound as they are; the others hold std::string and are bound as
            // QString.
            if constexpr (IsNumberValue<decltype(value)>)
                query.bindValue(QLatin1Char(':') + column(field), value);
            else
                query.bindValue(QLatin1Char(':') + column(field), QString::fromStdString(value));
        });
        Exec(query);
    }
}

void InsertCountries(QSqlDatabase& db, const std::vector<TCountry>& countries) {
    QSqlQuery query(db);
    Prepare(query, QStringLiteral("insert into country (_id, flag) values (:id, :flag)"));
    for (const TCountry& country : countries) {
        query.bindValue(QStringLiteral(":id"), country.Code);
        query.bindValue(QStringLiteral(":flag"), country.FlagPng);
        Exec(query);
    }
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // flags are rendered with QPainter
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Cubrix database file."));
    parser.addHelpOption();
    const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Schema SQL file."),
                                    QStringLiteral("file"));
    const QCommandLineOption content(QStringLiteral("content"),
                                     QStringLiteral("Themes and piece descriptions (JSON)."),
                                     QStringLiteral("file"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Demo game script."),
                                  QStringLiteral("file"));
    const QCommandLineOption iso(QStringLiteral("iso-codes"), QStringLiteral("ISO 3166-1 JSON file."),
                                 QStringLiteral("file"));
    const QCommandLineOption flags(QStringLiteral("flags"),
                                   QStringLiteral("Folder of SVG flags by alpha-2 code."),
                                   QStringLiteral("folder"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The database file to write."),
                                 QStringLiteral("file"));
    parser.addOptions({schema, content, demo, iso, flags, out});
    parser.process(app);
    // All six options are required. The first missing one is reported and the tool exits with 2
    // before any file is touched.
    for (const auto& option : {schema, content, demo, iso, flags, out})
        if (!parser.isSet(option)) {
            std::fprintf(stderr, "cubrix-mkdat: --%s is required\n", qPrintable(option.names().first()));
            return 2;
        }

    const QString target = parser.value(out);
    const QString partial = target + QStringLiteral(".partial");
    // A leftover from an earlier failed run would otherwise be opened and appended to.
    QFile::remove(partial);
    int exitCode = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkdat"));
        db.setDatabaseName(partial);
        try {
            if (!db.open()) Fail(db.lastError().text());
            // All inserts share one transaction, which is committed only after every step has
            // succeeded.
            db.transaction();
            RunSchema(db, ReadText(parser.value(schema)));
            const auto hints = MakeCellHints();
            const int themes = InsertContent(db, parser.value(content), hints);
            const auto records = PlayDemoScript(ReadText(parser.value(demo)));
            InsertDemo(db, records);
            const auto countries = LoadCountries(parser.value(iso), parser.value(flags));
            InsertCountries(db, countries);
            if (!db.commit()) Fail(db.lastError().text());
            // Compacts the file after the commit, because SQLite cannot vacuum inside a
            // transaction.
            QSqlQuery(db).exec(QStringLiteral("vacuum"));
            std::printf("cubrix-mkdat: %d theme(s), %zu hints per theme, %zu demo positions, %zu countries\n",
                        themes, hints.size(), records.size(), countries.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "cubrix-mkdat: %s\n", e.what());
            exitCode = 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mkdat"));
    // On any failure the partial file is deleted, and a target from an earlier build stays
    // untouched.
    if (exitCode != 0) {
        QFile::remove(partial);
        return exitCode;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "cubrix-mkdat: cannot move %s into place\n", qPrintable(partial));
        return 1;
    }
    return 0;
}
