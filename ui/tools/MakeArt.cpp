// cubrix-mkart ART_DIR WAV_FILE: draws the program's pictures into ART_DIR and writes the move sound.
#include "UnitPieceArt.h"
#include "UnitWave.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Drawing the pictures needs a GUI application object.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: cubrix-mkart ART_DIR WAV_FILE\n");
        // Exit code 2 is for wrong usage and 1 for any failure to create or write.
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    // ok is placed after the call, so every file is still attempted after a failure; codes 0 to 27
    // give piece0.png to piece27.png.
    for (int code = 0; code < 28; ++code)
        ok = cubrix::art::PiecePicture(code).save(dir + QStringLiteral("/piece%1.png").arg(code)) && ok;
    ok = cubrix::art::ArrowPicture().save(dir + QStringLiteral("/arrow.png")) && ok;
    ok = cubrix::art::CubePicture().save(dir + QStringLiteral("/cubrix.png")) && ok;
    QFile wav(QString::fromLocal8Bit(argv[2]));
    // A write of zero bytes counts as a failure.
    ok = wav.open(QIODevice::WriteOnly) && wav.write(cubrix::art::MoveSound()) > 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "cannot write the artwork\n");
        return 1;
    }
    return 0;
}
