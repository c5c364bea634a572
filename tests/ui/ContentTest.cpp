// The content editors, the about box, the tooltip window and the help command against a temporary
// copy of the database file; what the editors commit is read back through a second connection,
// which sees only committed rows. Also: every entry of the Russian catalogue is translated.
#include "UnitAbout.h"
#include "UnitContentEdit.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitHelp.h"
#include "UnitHints.h"
#include "UnitPieces.h"
#include "UnitSettings.h"
#include "UnitThemes.h"
#include "UnitTooltip.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace cubrix;

namespace {
// A message the forms would have shown, captured by MessageHook instead of a dialog, so tests can
// compare its text, caption and kind.
struct TMessage {
    QString Text, Caption;
    TMessageKind Kind;
};
} // namespace

class ContentTest : public QObject {
    Q_OBJECT
  private:
    // The temporary directory holds the writable copy of the database that every editor in this
    // test works on.
    QTemporaryDir Dir;
    QString DatPath;
    std::vector<TMessage> Messages;
    std::vector<QUrl> Opened;
    // The value UrlOpener reports back; a test sets it to false to make opening a link fail, then
    // restores it.
    bool OpenerWorks = true;

    // A count through a connection of its own: only committed rows are seen.
    qint64 Committed(const QString& sql, const QVariantList& values = {}) {
        qint64 result = -1;
        {
            // The separate connection named reader sees only what the forms' own connection has
            // committed. Failure to open or an empty result gives -1.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            db.setDatabaseName(DatPath);
            if (!db.open()) return -1;
            QSqlQuery q(db);
            q.prepare(sql);
            // Values are bound in order, one for each '?' in the statement.
            for (const QVariant& v : values) q.addBindValue(v);
            if (q.exec() && q.next()) result = q.value(0).toLongLong();
            db.close();
        }
        // The inner block ends the last QSqlDatabase handle first, so the named connection is no
        // longer in use when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        return result;
    }
    // A theme written straight into the database, with optional description and hints.
    qint64 AddTheme(const QString& eng, int pieces, int hints) {
        // Goes through the forms' own connection and commits at the end, so both the reader
        // connection and the editors' queries see the new theme.
        QSqlQuery q(DataModuleDM->Database());
        q.prepare(QStringLiteral("insert into themes (rus, eng) values (?, ?)"));
        q.addBindValue(eng + QStringLiteral("-ru"));
        q.addBindValue(eng);
        // A failed insert returns 0; the callers then find no row with that id, and their row
        // checks fail.
        if (!q.exec()) return 0;
        const qint64 id = q.lastInsertId().toLongLong();
        // Each piece gets its own number, 0 up to pieces minus one. Each hint sits at level 2, row
        // 0, in column i, so every hint has a cell of its own.
        for (int i = 0; i < pieces; ++i)
            q.exec(QStringLiteral("insert into pieces (themes, pieces, rus, eng) values (%1, %2, 'r', 'e')")
                       .arg(id)
                       .arg(i));
        for (int i = 0; i < hints; ++i)
            q.exec(
                QStringLiteral(
                    "insert into hints (themes, level, col, row, rus, eng) values (%1, 2, %2, 0, 'r', 'e')")
                    .arg(id)
                    .arg(i));
        DataModuleDM->CommitRetaining();
        return id;
    }
    // The forms take Escape as a request to close, and they refuse it while a row is still
    // unposted.
    void Escape(QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }
    bool LastMessageIs(const QString& text) const {
        return !Messages.empty() && Messages.back().Text == text;
    }

  private slots:
    void initTestCase() {
        QVERIFY(Dir.isValid());
        // Test mode sends the standard locations to test directories, so settings written by the
        // forms stay out of the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        DatPath = Dir.filePath(QStringLiteral("Cubrix.dat"));
        QVERIFY(QFile::copy(QStringLiteral(CUBRIX_DAT_FILE), DatPath));
        // The copy is made readable and writable for its owner, so the editors can commit to it
        // whatever permissions the source file had.
        QFile::setPermissions(DatPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Returning true answers each question with yes; that is what lets the confirmed delete in
        // deletingAThemeRemovesItsPiecesAndHints go ahead.
        TFormSettings::MessageHook = [this](const QString& text, const QString& caption, TMessageKind kind) {
            Messages.push_back({text, caption, kind});
            return true;
        };
        UrlOpener = [this](const QUrl& url) {
            Opened.push_back(url);
            return OpenerWorks;
        };
        QVERIFY(CreateForms(DatPath));
        // English texts are selected so that the message strings compared below match.
        FormSettings->SetEnglish(true);
    }

    void cleanupTestCase() {
        DestroyForms();
        // The hooks are cleared after the forms are gone, so nothing can call back into a
        // destroyed test object.
        TFormSettings::MessageHook = nullptr;
        UrlOpener = nullptr;
    }

    void themeInsertedPostedAndCommittedWithTheClosingCheck() {
        const qint64 before = Committed(QStringLiteral("select count(*) from themes"));
        FormThemes->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormThemes));
        Messages.clear();
        FormThemes->Insert();
        // Insert only opens an editing row; nothing is posted, so no database error is reported
        // yet.
        QVERIFY(Messages.empty()); // an inserted row is not posted before it is typed
        QWidget* editor = FormThemes->DBGrid1->indexWidget(FormThemes->DBGrid1->currentIndex());
        QVERIFY(editor);
        // The typed name goes into the cell that has the focus, which is the Russian name, as the
        // rus = 'Half' check below shows.
        QTest::keyClicks(editor, QStringLiteral("Half"));
        // Escape with the name half typed: refused, the editor stays open.
        Messages.clear();
        Escape(FormThemes);
        QVERIFY(FormThemes->isVisible());
        QCOMPARE(Messages.size(), size_t(1));
        QCOMPARE(Messages[0].Text, QStringLiteral("Need to save changes."));
        QCOMPARE(Messages[0].Caption, QStringLiteral("Attention!"));
        QCOMPARE(Messages[0].Kind, TMessageKind::Notice);
        // A theme needs both names: posting with one is refused by the database and stays pending.
        QVERIFY(!FormThemes->Post());
        QCOMPARE(Messages.back().Kind, TMessageKind::Error);
        QVERIFY(FormThemes->Editing());
        QCOMPARE(Committed(QStringLiteral("select count(*) from themes")), before);
        // Column 2 holds the English name, the one still missing; filling it lets the database
        // accept the row.
        const int row = FormThemes->DBGrid1->currentIndex().row();
        FormThemes->SQLQueryThemesEdit->setData(FormThemes->SQLQueryThemesEdit->index(row, 2),
                                                QStringLiteral("Halfway"));
        QVERIFY(FormThemes->Post());
        QCOMPARE(
            Committed(QStringLiteral("select count(*) from themes where rus = 'Half' and eng = 'Halfway'")),
            1);
        // After Post, Escape closes.
        Messages.clear();
        Escape(FormThemes);
        QVERIFY(!FormThemes->isVisible());
        QVERIFY(Messages.empty());
        // Closing the form releases its editing model, so the next test that opens it gets a fresh
        // one.
        QCOMPARE(FormThemes->SQLQueryThemesEdit, nullptr);
    }

    void leavingARowPostsItOrDropsItWhenBlank() {
        FormThemes->show();
        const int rows = FormThemes->SQLQueryThemesEdit->rowCount();
        // Insert followed by a move to another row with nothing typed drops the blank row: the row
        // count is back to rows, and the form leaves editing.
        FormThemes->Insert();
        FormThemes->DBGrid1->setCurrentIndex(FormThemes->SQLQueryThemesEdit->index(0, 1));
        QCOMPARE(FormThemes->SQLQueryThemesEdit->rowCount(), rows);
        QVERIFY(!FormThemes->Editing());
        // Leaving a changed row posts it.
        auto* model = FormThemes->SQLQueryThemesEdit;
        // At least two rows are needed, so that moving from the last row to the first is a real
        // change of row.
        QVERIFY(rows >= 2);
        FormThemes->DBGrid1->setCurrentIndex(model->index(rows - 1, 1));
        model->setData(model->index(rows - 1, 2), QStringLiteral("Renamed"));
        QVERIFY(FormThemes->Editing());
        FormThemes->DBGrid1->setCurrentIndex(model->index(0, 1));
        QVERIFY(!FormThemes->Editing());
        QCOMPARE(Committed(QStringLiteral("select count(*) from themes where eng = 'Renamed'")), 1);
        Escape(FormThemes);
        QVERIFY(!FormThemes->isVisible());
    }

    void deletingAThemeRemovesItsPiecesAndHints() {
        // The theme has 3 pieces and 5 hints; all of them must go with it.
        const qint64 id = AddTheme(QStringLiteral("Doomed"), 3, 5);
        QCOMPARE(Committed(QStringLiteral("select count(*) from hints where themes = ?"), {id}), 5);
        FormThemes->show();
        auto* model = FormThemes->SQLQueryThemesEdit;
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toLongLong() == id) row = r;
        QVERIFY(row >= 0);
        FormThemes->DBGrid1->setCurrentIndex(model->index(row, 1));
        Messages.clear();
        FormThemes->Delete();
        // The single message is the confirmation question, which the hook answers with yes.
        QCOMPARE(Messages.size(), size_t(1)); // the confirmation question
        QCOMPARE(Messages[0].Kind, TMessageKind::Question);
        QCOMPARE(Committed(QStringLiteral("select count(*) from themes where _id = ?"), {id}), 0);
        QCOMPARE(Committed(QStringLiteral("select count(*) from pieces where themes = ?"), {id}), 0);
        QCOMPARE(Committed(QStringLiteral("select count(*) from hints where themes = ?"), {id}), 0);
        // This needs the copied database to hold hints of other themes, and it shows the delete
        // was limited to one theme.
        QVERIFY(Committed(QStringLiteral("select count(*) from hints")) > 0); // other themes keep theirs
        Escape(FormThemes);
        QVERIFY(!FormThemes->isVisible());
    }

    void hintsEditorCreatesTheVisitedCells() {
        const qint64 id = AddTheme(QStringLiteral("Fresh"), 0, 0);
        FormHints->show();
        auto* themes = FormHints->SQLQueryThemesEdit;
        int row = -1;
        for (int r = 0; r < themes->rowCount(); ++r)
            if (themes->index(r, 0).data().toLongLong() == id) row = r;
        QVERIFY(row > 0);
        // Choosing the theme opens its hint of I:a1 (row index 8), creating it.
        FormHints->DBGridThemes->setCurrentIndex(themes->index(row, 2));
        QCOMPARE(FormHints->SelectedTheme(), id);
        // One cell exists after the theme is chosen, the I:a1 hint that was just created.
        QCOMPARE(FormHints->SpeedButtonCheckClick(), 1);
        QCOMPARE(FormHints->SpeedButtonCheck->text(), QStringLiteral("Number of cells: 1"));
        QCOMPARE(Committed(
                     QStringLiteral(
                         "select count(*) from hints where themes = ? and level = 0 and col = 0 and row = 8"),
                     {id}),
                 1);
        // Row buttons 0 to 8 visit every cell of column 0 on level 0; row 8 exists already, so 8
        // new cells are added and the count becomes 1 + 8 = 9.
        for (int r = 0; r < 9; ++r) QTest::mouseClick(FormHints->SpeedButtonRow[r], Qt::LeftButton);
        QCOMPARE(FormHints->HintRow, 8);
        QCOMPARE(FormHints->SpeedButtonCheckClick(), 9);
        // Revisiting adds nothing; text typed for a cell is kept when the cell changes.
        QTest::mouseClick(FormHints->SpeedButtonRow[3], Qt::LeftButton);
        QTest::keyClicks(FormHints->DBMemoEng, QStringLiteral("Watch the corner"));
        QTest::keyClick(FormHints->DBMemoEng, Qt::Key_Return); // Enter starts no new line
        QCOMPARE(FormHints->DBMemoEng->toPlainText(), QStringLiteral("Watch the corner"));
        // Going to column 2 at row 3 creates one more cell, so the count is 10, and the text typed
        // for column 0, row 3 is committed as that cell is left.
        QTest::mouseClick(FormHints->SpeedButtonCol[2], Qt::LeftButton);
        QCOMPARE(FormHints->SpeedButtonCheckClick(), 10);
        QCOMPARE(
            Committed(QStringLiteral(
                          "select count(*) from hints where themes = ? and level = 0 and col = 0 and row = 3 "
                          "and eng = 'Watch the corner'"),
                      {id}),
            1);
        // Back at column 0, row 3 the stored text shows again, and the count stays 10 because the
        // cell already exists.
        QTest::mouseClick(FormHints->SpeedButtonCol[0], Qt::LeftButton);
        QCOMPARE(FormHints->DBMemoEng->toPlainText(), QStringLiteral("Watch the corner"));
        QCOMPARE(FormHints->SpeedButtonCheckClick(), 10);
        // Unposted text keeps the editor open; Post lets it close.
        QTest::keyClicks(FormHints->DBMemoRus, QStringLiteral("x"));
        Messages.clear();
        Escape(FormHints);
        QVERIFY(FormHints->isVisible());
        QVERIFY(LastMessageIs(QStringLiteral("Need to save changes.")));
        QVERIFY(FormHints->Post());
        Escape(FormHints);
        QVERIFY(!FormHints->isVisible());
        // Reopening starts at I:a1 again.
        FormHints->show();
        // Tab 0, column 0 and row 8 make up I:a1; the editor returns there on every reopen,
        // wherever it was left.
        QCOMPARE(FormHints->TabControlHints->currentIndex(), 0);
        QVERIFY(FormHints->SpeedButtonCol[0]->isChecked() && FormHints->SpeedButtonRow[8]->isChecked());
        QCOMPARE(std::tuple(FormHints->HintLevel, FormHints->HintCol, FormHints->HintRow),
                 std::tuple(0, 0, 8));
        Escape(FormHints);
        QVERIFY(!FormHints->isVisible());
    }

    void hintsLevelByKeyboardAndThemeChangeKeepTheText() {
        const qint64 first = AddTheme(QStringLiteral("Levels"), 0, 0);
        const qint64 second = AddTheme(QStringLiteral("Other"), 0, 0);
        FormHints->show();
        auto* themes = FormHints->SQLQueryThemesEdit;
        const auto rowOf = [&](qint64 id) {
            for (int r = 0; r < themes->rowCount(); ++r)
                if (themes->index(r, 0).data().toLongLong() == id) return r;
            return -1;
        };
        FormHints->DBGridThemes->setCurrentIndex(themes->index(rowOf(first), 2));
        // The arrow keys and the mouse wheel change the tab without a click: the level follows.
        FormHints->TabControlHints->setFocus();
        // Two Right presses from tab 0 reach tab 2, which is level 2. The cell stays at column 0,
        // row 8, where the theme opened.
        QTest::keyClick(FormHints->TabControlHints, Qt::Key_Right);
        QTest::keyClick(FormHints->TabControlHints, Qt::Key_Right);
        QCOMPARE(FormHints->TabControlHints->currentIndex(), 2);
        QCOMPARE(FormHints->HintLevel, 2);
        QTest::keyClicks(FormHints->DBMemoEng, QStringLiteral("On level three"));
        // Another theme: the typed text is posted for the cell and theme it was typed for.
        FormHints->DBGridThemes->setCurrentIndex(themes->index(rowOf(second), 2));
        QCOMPARE(FormHints->SelectedTheme(), second);
        QCOMPARE(
            Committed(QStringLiteral("select count(*) from hints where themes = ? and level = 2 and col = 0 "
                                     "and row = 8 and eng = 'On level three'"),
                      {first}),
            1);
        QCOMPARE(FormHints->DBMemoEng->toPlainText(), QString());
        Escape(FormHints);
        QVERIFY(!FormHints->isVisible());
    }

    void helpWithoutABrowserShowsTheManualInside() {
        // The manual file is written first, so the fallback window has something to show;
        // tooltipAndHelp covers the case where no manual file exists.
        const QString manual = HelpFilePath(true);
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Cubrix manual</title></head><body><h1>Turn line</h1></body></html>");
        file.close();
        // A failing opener makes the help command fall back to its own manual window.
        OpenerWorks = false;
        Messages.clear();
        QString shown;
        // The help command blocks while its modal window is open; this timer fires inside that
        // window's event loop, reads the browser text and closes the window, so the call can
        // return. A failing QVERIFY here only leaves the lambda, and shown then stays empty.
        QTimer::singleShot(0, this, [&] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(window && window->objectName() == QStringLiteral("FormManual"));
            auto* browser = window->findChild<QTextBrowser*>();
            QVERIFY(browser);
            shown = browser->toPlainText();
            window->close();
        });
        FormCubrix->ActionHelpExecute();
        OpenerWorks = true;
        QFile::remove(manual);
        QVERIFY(Messages.empty());
        QVERIFY(shown.contains(QStringLiteral("Turn line")));
    }

    void piecesEditorTakesTheChosenKind() {
        const qint64 id = AddTheme(QStringLiteral("Kinds"), 0, 0);
        FormPieces->show();
        // Kind 3 is chosen; the change handler is then called directly, and the model it builds
        // must hold exactly the committed rows of that kind.
        FormPieces->ComboBoxPiece->setCurrentIndex(3);
        FormPieces->ComboBoxPieceChange();
        auto* model = FormPieces->SQLQueryPiecesEdit;
        QCOMPARE(qint64(model->rowCount()),
                 Committed(QStringLiteral("select count(*) from pieces where pieces = 3")));
        Messages.clear();
        FormPieces->Insert();
        QVERIFY(Messages.empty());
        const int row = model->rowCount() - 1;
        // Insert fills column 2 of the new row with the chosen kind.
        QCOMPARE(model->index(row, 2).data().toInt(), 3);
        // Closes the cell editor that Insert opened, so the theme id set next goes straight into
        // the model.
        if (QWidget* editor = FormPieces->DBGrid1->indexWidget(FormPieces->DBGrid1->currentIndex()))
            emit FormPieces->DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Column 1 holds the theme the piece text belongs to.
        model->setData(model->index(row, 1), id);
        QTest::keyClicks(FormPieces->DBMemoEng, QStringLiteral("Moves along the lines"));
        Messages.clear();
        Escape(FormPieces);
        QVERIFY(FormPieces->isVisible());
        QVERIFY(LastMessageIs(QStringLiteral("Need to save changes.")));
        QVERIFY(FormPieces->Post());
        QCOMPARE(
            Committed(QStringLiteral("select count(*) from pieces where themes = ? and pieces = 3 and eng = "
                                     "'Moves along the lines'"),
                      {id}),
            1);
        // Another kind shows only that kind's rows.
        FormPieces->ComboBoxPiece->setCurrentIndex(5);
        FormPieces->ComboBoxPieceChange();
        model = FormPieces->SQLQueryPiecesEdit;
        QCOMPARE(qint64(model->rowCount()),
                 Committed(QStringLiteral("select count(*) from pieces where pieces = 5")));
        for (int r = 0; r < model->rowCount(); ++r) QCOMPARE(model->index(r, 2).data().toInt(), 5);
        Escape(FormPieces);
        QVERIFY(!FormPieces->isVisible());
    }

    void versionAndAboutBox() {
        // The four parts are joined with dots in plain decimal, with no padding, so 0 stays 0 and
        // 10 stays 10.
        QCOMPARE(FileVersionText(1, 2, 3, 4), QStringLiteral("1.2.3.4"));
        QCOMPARE(FileVersionText(0, 10, 0, 65535), QStringLiteral("0.10.0.65535"));
        QCOMPARE(FileVersion(), QStringLiteral(CUBRIX_EXPECTED_VERSION));
        FormAbout->show();
        QCOMPARE(FormAbout->LabelVersion->text(),
                 QStringLiteral("v. ") + QStringLiteral(CUBRIX_EXPECTED_VERSION));
        Escape(FormAbout);
        QVERIFY(!FormAbout->isVisible());
    }

    void siteLinkByLanguage() {
        // The base is the Russian address without its final index.html; the English address adds
        // english/ to that base.
        const QString base = SiteAddress(false).chopped(QStringLiteral("index.html").size());
        QVERIFY(base.endsWith(u'/'));
        QCOMPARE(SiteAddress(true), base + QStringLiteral("english/index.html"));
        Opened.clear();
        FormSettings->SetEnglish(false);
        FormAbout->LabelSiteClick();
        FormSettings->SetEnglish(true);
        FormAbout->LabelSiteClick();
        FormAbout->LabelFacebookClick();
        // The three clicks are recorded in order: the Russian site, the English site, then the
        // community address.
        QCOMPARE(Opened.size(), size_t(3));
        QCOMPARE(Opened[0], QUrl(base + QStringLiteral("index.html")));
        QCOMPARE(Opened[1], QUrl(base + QStringLiteral("english/index.html")));
        QCOMPARE(Opened[2], QUrl(CommunityAddress()));
    }

    void tooltipAndHelp() {
        FormTooltip->show();
        QVERIFY(FormTooltip->ImageTooltip->pixmap().size() == QSize(796, 348));
        Opened.clear();
        Messages.clear();
        // The help button opens the English help file through the opener while the tooltip window
        // stays open.
        QTest::mouseClick(FormTooltip->SpeedButtonHelp, Qt::LeftButton); // the tooltip stays open
        QVERIFY(FormTooltip->isVisible());
        QCOMPARE(Opened.size(), size_t(1));
        QVERIFY(Opened[0].isLocalFile());
        QVERIFY(Opened[0].toLocalFile().endsWith(QStringLiteral("/cubrix_content_tests.en.html")));
        QVERIFY(Messages.empty());
        FormSettings->SetEnglish(false);
        OpenerWorks = false;
        // With Russian selected and the opener failing, the .ru.html file is still requested, and
        // exactly one error message follows.
        FormCubrix->ActionHelpExecute();
        QVERIFY(Opened.back().toLocalFile().endsWith(QStringLiteral(".ru.html")));
        QCOMPARE(Messages.size(), size_t(1));
        QCOMPARE(Messages[0].Text, QStringLiteral("Error open CHM-file."));
        QCOMPARE(Messages[0].Kind, TMessageKind::Error);
        OpenerWorks = true;
        FormSettings->SetEnglish(true);
        Escape(FormTooltip);
        QVERIFY(!FormTooltip->isVisible());
    }

    void everyCatalogueEntryTranslated() {
        QFile file(QStringLiteral(CUBRIX_TS_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int entries = 0;
        QString source;
        while (!xml.atEnd()) {
            // Every non-start token is skipped; source keeps the latest source text, so a failure
            // names the entry it belongs to.
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QStringLiteral("source")) source = xml.readElementText();
            if (xml.name() == QStringLiteral("translation")) {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                const QString text = xml.readElementText();
                // In the Qt Linguist format a type attribute marks an entry as unfinished or
                // obsolete, so any type at all counts as a failure here.
                QVERIFY2(type.isEmpty(), qPrintable(source + QStringLiteral(": ") + type));
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(source));
                ++entries;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // More than 100 entries guards against an empty or wrong catalogue file that would pass
        // the loop unchecked.
        QVERIFY2(entries > 100, qPrintable(QString::number(entries)));
    }

    void windowsOfThisPartInTheCatalogue() {
        QTranslator russian;
        // The compiled catalogue is loaded from the resources, and a few strings from each window
        // of this part are checked in their own contexts.
        QVERIFY(russian.load(QStringLiteral(":/i18n/cubrix_ru.qm")));
        const struct {
            const char *Context, *Source, *Russian;
        } cases[] = {
            {"cubrix::TFormThemes", "When deleting a theme, piece and hint are also deleted!",
             "При удалении темы удаляются и её фигуры, и подсказки!"},
            {"cubrix::TDBNavigator", "Post", "Сохранить"},
            {"cubrix::TFormPieces", "Queen", "Ферзь"},
            {"cubrix::TFormHints", "English", "Английский"},
            {"cubrix::TFormAbout", "FreeWare program", "Бесплатная программа"},
            {"cubrix::TFormTooltip", "Help", "Справка"},
        };
        for (const auto& c : cases)
            QCOMPARE(russian.translate(c.Context, c.Source), QString::fromUtf8(c.Russian));
    }
};

QTEST_MAIN(ContentTest)
#include "ContentTest.moc"
