/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value pairs, so that Save writes back every pair it read, in its first order, without the
 * comments and blank lines. Load and Save wrap Read and Write, which parse and print the text on
 * any device in UTF-8. Every reader and writer looks names up through Find or Ensure, which ignore
 * case; Ensure adds a missing section at the end, and writers add a missing key at the end of its
 * section.
 */
#include "UnitIniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace cubrix {

bool TIniFile::Load(const QString& path) {
    // Cleared first, so a missing file leaves no sections rather than the previous contents.
    Sections.clear();
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    Read(file);
    return true;
}

void TIniFile::Read(QIODevice& device) {
    Sections.clear();
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    TSection* current = nullptr;
    while (!in.atEnd()) {
        // Whole lines are trimmed, so indented lines still count and a value loses its trailing
        // spaces but keeps those after "=": "Name = Bob" gives key "Name" and value " Bob".
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated header, in any case, continues the existing section. current is taken
            // anew at each header and never held across a push_back that could move the sections.
            current = &Ensure(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" or starting with it, and pairs before the first header, are dropped.
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        bool replaced = false;
        // A key repeated within one section keeps its last value and its first position.
        for (auto& [k, v] : current->Values)
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                v = value;
                replaced = true;
            }
        if (!replaced) current->Values.emplace_back(key, value);
    }
}

bool TIniFile::Save(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    Write(file);
    return file.commit();
}

void TIniFile::Write(QIODevice& device) const {
    QTextStream out(&device);
    out.setEncoding(QStringConverter::Utf8);
    bool first = true;
    for (const TSection& section : Sections) {
        // A blank line separates sections; none comes before the first.
        if (!first) out << '\n';
        first = false;
        out << '[' << section.Name << "]\n";
        for (const auto& [key, value] : section.Values) out << key << '=' << value << '\n';
    }
    out.flush();
}

const TIniFile::TSection* TIniFile::Find(const QString& section) const {
    for (const TSection& s : Sections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

TIniFile::TSection& TIniFile::Ensure(const QString& section) {
    for (TSection& s : Sections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0) return s;
    Sections.push_back({section, {}});
    return Sections.back();
}

bool TIniFile::HasKey(const QString& section, const QString& key) const {
    if (const TSection* s = Find(section))
        for (const auto& [k, v] : s->Values)
            if (k.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    if (const TSection* s = Find(section))
        for (const auto& [k, v] : s->Values)
            if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
    return fallback;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    // toInt must accept the whole trimmed text: " 12 " gives 12, while "12abc" or an absent key
    // gives the fallback.
    const int value = ReadString(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    const QString value = ReadString(section, key);
    // "1" and "10" read as true; "0", "true" or "yes" read as false.
    return value.isEmpty() ? fallback : value.front() == QLatin1Char('1');
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break in a value would start a new key when the file is read again.
    QString flat = value;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    TSection& s = Ensure(section);
    for (auto& [k, v] : s.Values)
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            v = flat;
            return;
        }
    s.Values.emplace_back(key, flat);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    // An emptied section stays and is still written as its header line.
    for (TSection& s : Sections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0)
            std::erase_if(s.Values,
                          [&](const auto& kv) { return kv.first.compare(key, Qt::CaseInsensitive) == 0; });
}

} // namespace cubrix
