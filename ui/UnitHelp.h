// The manual and the web links: opened with the system's viewer or browser through the desktop's
// open facility. Tests replace the opener so that nothing is started.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace cubrix {

// Hands an address to the desktop; false when no viewer could be started.
using TUrlOpener = std::function<bool(const QUrl&)>;
extern TUrlOpener UrlOpener;
bool OpenExternal(const QUrl& url);

// The manual beside the program in the chosen language: Cubrix.en.html or Cubrix.ru.html.
QString HelpFilePath(bool english);

// The help command of every window: opens the manual; "Error open CHM-file." when no viewer starts.
void OpenHelpFile();

} // namespace cubrix
