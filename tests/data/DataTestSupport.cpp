/*
 * Gives each data test its own writable copy of the built database file in a temporary directory,
 * with the fake main window attached to the game flow. Reopen swaps in a fresh data module on that
 * same copy, so a test can check what survives a restart. Sql and Count go through the module's
 * own connection.
 */
#include "DataTestSupport.h"

#include <QFile>
#include <QSqlError>

namespace cubrix::test {

QString BuiltDatabase() {
    // The path comes from the CUBRIX_DAT_FILE macro, so the tests read the file this build
    // produced.
    return QStringLiteral(CUBRIX_DAT_FILE);
}

void DataModuleFixture::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    Path = Dir.filePath(QStringLiteral("Cubrix.dat"));
    ASSERT_TRUE(QFile::copy(BuiltDatabase(), Path)) << "the build has not produced " << CUBRIX_DAT_FILE;
    // QFile::copy keeps the source's permissions, so the copy is made writable here before the
    // module writes to it.
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
    MainWindow = std::make_unique<TFakeMainWindow>(Game);
    Flow.SetView(MainWindow.get());
    Reopen();
}

void DataModuleFixture::Reopen() {
    // The old module is destroyed before the new one opens the same file.
    DM.reset();
    DM = std::make_unique<TDataModuleDM>(Flow, Game, *MainWindow, Messages);
    Flow.SetLocalStore(DM.get());
    ASSERT_TRUE(DM->Open(Path));
}

void DataModuleFixture::TearDown() {
    DM.reset();
    Flow.SetView(nullptr);
}

void DataModuleFixture::Sql(const QString& statement) {
    QSqlQuery query(DM->Database());
    ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    // The query is finished before the commit so it no longer holds the statement open.
    query.finish();
    ASSERT_TRUE(DM->CommitRetaining());
}

qint64 DataModuleFixture::Count(const QString& table) {
    QSqlQuery query(DM->Database());
    // A missing table or a failed query gives -1 rather than a count.
    if (!query.exec(QStringLiteral("select count(*) from ") + table) || !query.next()) return -1;
    return query.value(0).toLongLong();
}

} // namespace cubrix::test
