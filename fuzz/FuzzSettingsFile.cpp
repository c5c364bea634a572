// The client's settings file reader: any file is read; written out and read again it gives the same file
// (what the program does not know is kept as it is). Load and Save open the file and call Read and Write,
// which run here on memory so that the fuzzer is not slowed by the file system.
#include "UnitIniFile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using namespace cubrix;

namespace {

QByteArray Written(const TIniFile& ini) {
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly | QIODevice::Text)) std::abort();
    ini.Write(buffer);
    return buffer.data();
}

void ReadInto(TIniFile& ini, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text)) std::abort();
    ini.Read(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniFile ini;
    ReadInto(ini, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)ini.ReadInteger(QStringLiteral("Cubrix"), QStringLiteral("Left"), 0);
    (void)ini.ReadBool(QStringLiteral("Setup"), QStringLiteral("Sound"), true);
    (void)ini.ReadString(QStringLiteral("Server"), QStringLiteral("Url"));
    const QByteArray first = Written(ini);
    TIniFile again;
    ReadInto(again, first);
    if (Written(again) != first) std::abort();
    return 0;
}
