// TIniFile: a settings file in the INI format ("[Section]" lines, then "Key=Value" lines). Sections
// and keys keep their order, and what this program does not know is written back unchanged.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace cubrix {

class TIniFile {
  public:
    // A missing file reads as empty; false only when an existing file cannot be read.
    bool Load(const QString& path);
    bool Save(const QString& path) const;
    // The same format on an open device (Load and Save go through these).
    void Read(QIODevice& device);
    void Write(QIODevice& device) const;

    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Decimal; an absent or unreadable value gives the fallback.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    // True exactly when the value's first character is "1"; absent or empty gives the fallback.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);

  private:
    struct TSection {
        QString Name;
        std::vector<std::pair<QString, QString>> Values;
    };
    const TSection* Find(const QString& section) const;
    TSection& Ensure(const QString& section);
    std::vector<TSection> Sections;
};

} // namespace cubrix
