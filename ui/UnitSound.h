// PlaySound: the move sound through Qt Multimedia. Without a sound device nothing is heard and
// nothing is reported.
#pragma once

#include <QString>

namespace cubrix {

// Plays the file (a name beside the program) when the "Sound" setting is on; a new sound replaces
// the one playing.
void PlaySound(const QString& fileName);
// How many sounds were started since the program began (what a test can observe without a device).
int SoundsStarted();

} // namespace cubrix
