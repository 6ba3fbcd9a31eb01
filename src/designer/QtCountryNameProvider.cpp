// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/QtCountryNameProvider.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Territories that the table knows under another name: older or official
// spellings, and the successors of the table's Serbia and Montenegro and
// Netherlands Antilles. Keyed by territory rather than by Qt's English text,
// which Qt has changed between versions.
constexpr std::array<std::pair<QLocale::Territory, std::string_view>, 38> kTableSpellings{{
    {QLocale::AmericanSamoa, "Territory of American Samoa"},
    {QLocale::AntiguaAndBarbuda, "Antigua"},
    {QLocale::BosniaAndHerzegovina, "Bosnia and Herzegovina"},
    {QLocale::CapeVerde, "Cape Verde Islands"},
    {QLocale::CaribbeanNetherlands, "Netherlands Antilles"},
    {QLocale::CocosIslands, "Cocos-Keeling Islands"},
    {QLocale::CongoBrazzaville, "Congo"},
    {QLocale::CongoKinshasa, "Congo(DRC)"},
    {QLocale::Curacao, "Netherlands Antilles"},
    {QLocale::Czechia, "Czech Republic"},
    {QLocale::Eswatini, "Swaziland"},
    {QLocale::FalklandIslands, "Falkland Islands (Islas Malvinas)"},
    {QLocale::Fiji, "Fiji Islands"},
    {QLocale::GuineaBissau, "Guinea-Bissau"},
    {QLocale::HongKong, "Hong Kong SAR"},
    {QLocale::IvoryCoast, "Cote D'Ivoire"},
    {QLocale::Kiribati, "Kiribati Republic"},
    {QLocale::Macao, "Macao SAR"},
    {QLocale::Macedonia, "F.Y.R.O.M. (Former Yugoslav Republic of Macedonia)"},
    {QLocale::Mayotte, "Mayotte Island"},
    {QLocale::Montenegro, "Serbia and Montenegro"},
    {QLocale::NorthKorea, "Korea (North)"},
    {QLocale::Reunion, "Reunion Island"},
    {QLocale::SaintHelena, "St. Helena"},
    {QLocale::SaintKittsAndNevis, "St. Kitts"},
    {QLocale::SaintPierreAndMiquelon, "St. Pierre and Miquelon"},
    {QLocale::SaintVincentAndGrenadines, "St. Vincent and the Grenadines"},
    {QLocale::SaoTomeAndPrincipe, "Sao Tome and Principe"},
    {QLocale::Senegal, "Senegal Republic"},
    {QLocale::Serbia, "Serbia and Montenegro"},
    {QLocale::Seychelles, "Seychelle Islands"},
    {QLocale::SintMaarten, "Netherlands Antilles"},
    {QLocale::Slovakia, "Slovak Republic"},
    {QLocale::SouthKorea, "Korea (South)"},
    {QLocale::TrinidadAndTobago, "Trinidad and Tobago"},
    {QLocale::TurksAndCaicosIslands, "Turks and Caicos Islands"},
    {QLocale::Venezuela, "Bolivarian Republic of Venezuela"},
    {QLocale::WallisAndFutuna, "Wallis and Futuna Islands"},
}};

}  // namespace

// Gives the name under which the country table knows the system's territory. The system locale is
// asked on every call, and its territory goes through TableName, which prefers the spellings
// listed above and otherwise uses Qt's English name. There is no value only when the locale names
// no territory.
std::optional<std::string> QtCountryNameProvider::CountryName() const {
    return TableName(QLocale::system().territory());
}

// The mapping cannot be reversed, since several territories may share one name: Serbia and
// Montenegro both give "Serbia and Montenegro".
std::optional<std::string> QtCountryNameProvider::TableName(QLocale::Territory territory) {
    // Must come first, because this value names no particular country and Qt's text for it would
    // not be a country name.
    if (territory == QLocale::AnyTerritory) return std::nullopt;
    // A plain search is enough for 38 entries, and the first match wins. The array's size is
    // written out, so a new spelling needs the count raised too.
    const auto alias = std::find_if(kTableSpellings.begin(), kTableSpellings.end(),
                                    [territory](const auto& entry) { return entry.first == territory; });
    // Copied into a string of its own, as the table holds only views.
    if (alias != kTableSpellings.end()) return std::string(alias->second);
    // Reached when Qt's name is taken to match the table's: France stays "France", while Czechia
    // was already turned into "Czech Republic" above.
    return QLocale::territoryToString(territory).toStdString();
}
