// The client's settings file reader: any file is read; written out and read again it gives the same file
// (what the program does not know is kept as it is).
#include "UnitIniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.ini")), first = dir.filePath(QStringLiteral("a.ini")),
                  second = dir.filePath(QStringLiteral("b.ini"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TIniFile ini;
    if (!ini.Load(in)) std::abort();
    (void)ini.ReadInteger(QStringLiteral("Cubrix"), QStringLiteral("Left"), 0);
    (void)ini.ReadBool(QStringLiteral("Setup"), QStringLiteral("Sound"), true);
    (void)ini.ReadString(QStringLiteral("Server"), QStringLiteral("Url"));
    if (!ini.Save(first)) std::abort();
    TIniFile again;
    if (!again.Load(first) || !again.Save(second)) std::abort();
    QFile a(first), b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        std::abort();
    return 0;
}
