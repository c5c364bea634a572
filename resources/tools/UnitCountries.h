// Country codes from Debian's iso-codes list and their flags rendered from Debian's iso-flags-svg.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace cubrix {

struct TCountry {
    QString Code; // ISO 3166-1 alpha-3
    QByteArray FlagPng;
};

constexpr int FlagWidth = 48;
constexpr int FlagHeight = 36;

// Every country of the ISO 3166-1 JSON file with its flag (the SVG named by the lowercase alpha-2
// code in `flagFolder`) rendered to a PNG of FlagWidth x FlagHeight. Throws std::runtime_error when
// the list cannot be read or a flag is missing or cannot be rendered.
std::vector<TCountry> LoadCountries(const QString& isoJsonPath, const QString& flagFolder);

} // namespace cubrix
