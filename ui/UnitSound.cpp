#include "UnitSound.h"

#include "UnitForms.h"
#include "UnitSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace cubrix {

namespace {
int Started = 0;
} // namespace

void PlaySound(const QString& fileName) {
    if (!FormSettings || !FormSettings->Sound()) return;
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile()) return; // a missing sound plays nothing and says nothing
    // One effect for the whole run, owned by the application object so that it goes before Qt does.
    static QSoundEffect* effect = nullptr;
    if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
    const QUrl url = QUrl::fromLocalFile(path);
    if (effect->source() != url) effect->setSource(url);
    effect->stop();
    effect->play();
    ++Started;
}

int SoundsStarted() {
    return Started;
}

} // namespace cubrix
