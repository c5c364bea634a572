// Checks the manual pages built beside the program: each is well-formed, has a table of contents whose
// links all lead somewhere, refers to nothing outside itself, and the Russian page has every section of
// the English one, translated.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <set>

namespace {

// One manual page as ReadPage gathers it in a single pass; when Error is set, the other fields
// hold whatever was read before the failure, or nothing if the file did not open.
struct Page {
    QString Error;         // empty when the page parsed as well-formed XML
    QString Language;      // lang attribute of <html>
    QStringList Contents;  // targets of the links of <nav id="contents">, in order
    std::set<QString> Ids; // every id attribute
    QStringList Outside;   // attributes or texts that point outside the page
    // Text of each h2 outside the table of contents, one entry per heading, built from all
    // character data up to the heading's end tag.
    QStringList SectionTitles;
    int Scripts = 0; // <script>, <link>, <iframe>, <object>, <embed>, <img> elements
};

// True for any value holding "//" or starting, after blanks, with a scheme such as "mailto:";
// "#intro" and "Intro" give false, while a value whose first word is followed by a colon, like
// "note: x", gives true.
bool PointsOutside(const QString& value) {
    static const QRegularExpression scheme(QStringLiteral("^\\s*[a-zA-Z][a-zA-Z0-9+.-]*:"));
    return value.contains(QStringLiteral("//")) || scheme.match(value).hasMatch();
}

// Reads the page as a stream of XML tokens: start tags feed the counters, attributes, contents and
// titles, end tags close the contents and titles, and character data is searched for remote
// addresses.
Page ReadPage(const QString& path) {
    Page page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.Error = QStringLiteral("cannot open ") + path;
        return page;
    }
    QXmlStreamReader xml(&file);
    bool inContents = false;
    bool inSectionTitle = false;
    // Counts the elements open inside the contents nav, the nav itself included, so inContents
    // ends at the nav's own end tag and not at the first nested element's.
    int depthInContents = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const auto attributes = xml.attributes();
            if (name == QStringLiteral("html"))
                page.Language = attributes.value(QStringLiteral("lang")).toString();
            if (name == QStringLiteral("script") || name == QStringLiteral("link") ||
                name == QStringLiteral("iframe") || name == QStringLiteral("object") ||
                name == QStringLiteral("embed") || name == QStringLiteral("img"))
                ++page.Scripts;
            for (const auto& attribute : attributes) {
                const QString attributeName = attribute.qualifiedName().toString();
                const QString value = attribute.value().toString();
                // Ids are taken before the xmlns and outside checks, so every id reaches Ids
                // whatever its value.
                if (attributeName == QStringLiteral("id")) page.Ids.insert(value);
                if (attributeName.startsWith(QStringLiteral("xmlns")))
                    continue; // a namespace name, not a link
                // Any href not starting with '#' counts as outside, even a relative file name;
                // other attributes, and hrefs that do start with '#', go through PointsOutside.
                if (attributeName == QStringLiteral("href") && !value.startsWith(u'#'))
                    page.Outside << attributeName + QStringLiteral("=") + value;
                else if (PointsOutside(value))
                    page.Outside << attributeName + QStringLiteral("=") + value;
            }
            if (name == QStringLiteral("nav") &&
                attributes.value(QStringLiteral("id")) == QStringLiteral("contents"))
                inContents = true;
            // The nav start tag itself passes here too, making the depth 1; an a without href adds
            // an empty string, which the test's '#' check rejects.
            if (inContents) {
                ++depthInContents;
                if (name == QStringLiteral("a"))
                    page.Contents << attributes.value(QStringLiteral("href")).toString();
            }
            // An h2 inside the contents is not a section; each other h2 opens a new empty title
            // that the character tokens below fill.
            if (name == QStringLiteral("h2") && !inContents) {
                inSectionTitle = true;
                page.SectionTitles << QString();
            }
        } else if (xml.isEndElement()) {
            if (inContents && --depthInContents == 0) inContents = false;
            if (xml.name() == QStringLiteral("h2")) inSectionTitle = false;
        } else if (xml.isCharacters()) {
            const QString text = xml.text().toString();
            if (inSectionTitle) page.SectionTitles.last() += text;
            // Text is scanned too, so a style or script body with url( or @import, or a plain http
            // address in prose, is reported; only its first 80 characters are kept for the
            // message.
            if (text.contains(QStringLiteral("http:")) || text.contains(QStringLiteral("https:")) ||
                text.contains(QStringLiteral("url(")) || text.contains(QStringLiteral("@import")))
                page.Outside << text.left(80);
        }
    }
    // A parse error makes atEnd true and ends the loop early; the message reads "path:line:
    // reason".
    if (xml.hasError())
        page.Error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

// CUBRIX_HELP_DIR is a string literal joined at compile time; "en" gives <dir>/Cubrix.en.html.
QString PagePath(const char* language) {
    return QStringLiteral(CUBRIX_HELP_DIR "/Cubrix.%1.html").arg(QLatin1String(language));
}

class HelpManualPage : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpManualPage, IsWellFormedSelfContainedAndItsContentsLeadToSections) {
    const Page page = ReadPage(PagePath(GetParam()));
    ASSERT_TRUE(page.Error.isEmpty()) << page.Error.toStdString();
    EXPECT_EQ(page.Language, QLatin1String(GetParam()));
    EXPECT_EQ(page.Scripts, 0) << "the page must not load or run anything";
    EXPECT_TRUE(page.Outside.isEmpty())
        << "points outside the page: " << page.Outside.join(u' ').toStdString();
    // Requires at least 20 entries, so an empty or missing nav cannot pass the loop below with
    // nothing to check.
    ASSERT_GE(page.Contents.size(), 20) << "table of contents missing or cut short";
    for (const QString& link : page.Contents) {
        ASSERT_TRUE(link.startsWith(u'#')) << link.toStdString();
        // link.mid(1) drops the '#', so "#moves" must match an element with id="moves".
        EXPECT_TRUE(page.Ids.count(link.mid(1)))
            << "contents entry without a section: " << link.toStdString();
    }
    // Only the counts are compared: one h2 per contents entry, not which title each link leads to.
    EXPECT_EQ(page.SectionTitles.size(), page.Contents.size()) << "a section is missing from the contents";
}

// Runs the test above once for "en" and once for "ru"; the parameter is also the expected lang
// attribute.
INSTANTIATE_TEST_SUITE_P(Languages, HelpManualPage, ::testing::Values("en", "ru"));

TEST(HelpManual, RussianPageHasEverySectionOfTheEnglishOneTranslated) {
    const Page english = ReadPage(PagePath("en"));
    const Page russian = ReadPage(PagePath("ru"));
    ASSERT_TRUE(english.Error.isEmpty() && russian.Error.isEmpty());
    // Equal lists mean the same targets in the same order, so both pages name their sections with
    // the same ids.
    EXPECT_EQ(russian.Contents, english.Contents) << "the two tables of contents differ";
    for (const QString& id : english.Ids)
        EXPECT_TRUE(russian.Ids.count(id)) << "missing in Russian: " << id.toStdString();
    // Any character from U+0400 to U+04FF, the Cyrillic block, is enough; a title with one Russian
    // word among English ones passes.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    // Stops here when the counts differ, so the per-title check runs only when every English
    // section has a Russian title.
    ASSERT_EQ(russian.SectionTitles.size(), english.SectionTitles.size());
    for (int i = 0; i < russian.SectionTitles.size(); ++i)
        EXPECT_TRUE(cyrillic.match(russian.SectionTitles[i]).hasMatch())
            << "untranslated section title: " << russian.SectionTitles[i].toStdString();
}

} // namespace
