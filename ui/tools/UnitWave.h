// The move sound: a short wooden click written as a 16-bit mono PCM WAV file.
#pragma once

#include <QByteArray>

namespace cubrix::art {

QByteArray MoveSound();

} // namespace cubrix::art
