/*
 * Synthesises the move click in memory as a complete WAV file. It generates 16-bit mono samples at
 * 22050 Hz, then builds the 44-byte RIFF header and appends the samples. The helpers write each
 * integer little-endian, as WAV requires, whatever the host byte order.
 */
#include "UnitWave.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace cubrix::art {

namespace {
void Append32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}
void Append16(QByteArray& out, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}
} // namespace

QByteArray MoveSound() {
    constexpr int Rate = 22050;
    // 22050 * 90 / 1000 = 1984 samples, about 90 ms.
    constexpr int Samples = Rate * 90 / 1000;
    QByteArray pcm;
    for (int i = 0; i < Samples; ++i) {
        const double t = double(i) / Rate;
        // Two partials of a struck piece of wood, dying away within a few hundredths of a second.
        const double v = 0.55 * std::sin(2 * std::numbers::pi * 700 * t) * std::exp(-t * 70) +
                         0.30 * std::sin(2 * std::numbers::pi * 1750 * t) * std::exp(-t * 120);
        // The peak can reach at most 0.85, scaled by 0.8 to 0.68 of full range, so it never clips.
        // The casts keep the two's-complement bits.
        Append16(pcm, quint16(qint16(std::lround(v * 32767 * 0.8))));
    }
    QByteArray wav("RIFF");
    // RIFF size counts what follows this field: 36 header bytes plus 3968 data bytes gives 4004.
    Append32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    Append32(wav, 16);
    Append16(wav, 1); // PCM
    Append16(wav, 1); // mono
    Append32(wav, Rate);
    // Byte rate and block align follow from two bytes per mono frame.
    Append32(wav, Rate * 2);
    Append16(wav, 2);
    Append16(wav, 16);
    wav.append("data");
    Append32(wav, quint32(pcm.size()));
    return wav + pcm;
}

} // namespace cubrix::art
