#include "UnitHelp.h"

#include "UnitForms.h"
#include "UnitManualView.h"
#include "UnitSettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace cubrix {

TUrlOpener UrlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

bool OpenExternal(const QUrl& url) {
    return UrlOpener && UrlOpener(url);
}

QString HelpFilePath(bool english) {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() +
           (english ? QStringLiteral(".en.html") : QStringLiteral(".ru.html"));
}

void OpenHelpFile() {
    // A missing manual is left to the viewer to report; only a viewer that cannot start is ours.
    const QString path = HelpFilePath(FormSettings->English());
    if (OpenExternal(QUrl::fromLocalFile(path))) return;
    // No browser on this desktop: the program shows the manual itself.
    if (ShowManualInside(path, QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                 : QApplication::activeWindow()))
        return;
    FormSettings->MessageBox(QStringLiteral("Error open CHM-file."), FormSettings->MessageCaption(1),
                             TMessageKind::Error);
}

} // namespace cubrix
