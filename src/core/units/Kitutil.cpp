// The program's small helpers: conversions between numbers and text with both
// decimal separators, the numeric key filter, Greek letter codes, paths, the
// data folder, the diagnostic trace and times of day.
#include "units/Kitutil.h"

#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/ShellServices.h"

#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace acq {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Unit-prefix letters and the exponent text that replaces each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kPrefixes{{
    {"y", "E-24"},
    {"z", "E-21"},
    {"a", "E-18"},
    {"f", "E-15"},
    {"p", "E-12"},
    {"n", "E-9"},
    {"\u00B5", "E-6"},  // µ, the micro sign
    {"m", "E-3"},
    {"k", "E+3"},
    {"M", "E+6"},
    {"G", "E+9"},
    {"T", "E+12"},
    {"P", "E+15"},
    {"E", "E+18"},
}};

// A Greek letter and the code the analysis program reads for it.
struct GreekCode {
  char32_t letter;
  char32_t code;
};

// In the order of LettresGrecques.
constexpr std::array<GreekCode, 30> kGreekCodes{{
    {U'α', 128}, {U'β', 129}, {U'γ', 134}, {U'Γ', 152}, {U'δ', 131}, {U'Δ', 150},
    {U'χ', 130}, {U'ε', 132}, {U'φ', 133}, {U'Φ', 151}, {U'η', 135}, {U'ψ', 148},
    {U'Ψ', 159}, {U'λ', 136}, {U'Λ', 153}, {U'μ', 181}, {U'ν', 138}, {U'π', 139},
    {U'Π', 154}, {U'θ', 140}, {U'Θ', 155}, {U'ρ', 141}, {U'σ', 142}, {U'Σ', 156},
    {U'τ', 143}, {U'ω', 144}, {U'Ω', 157}, {U'ξ', 147}, {U'Ξ', 158}, {U'ζ', 149},
}};

TraceSink& traceSink() {
  static TraceSink sink;
  return sink;
}

std::filesystem::path toPath(const Text& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

constexpr long long kMsPerDay = 86'400'000;

}  // namespace

Text RepertoireDonnees;

double ChaineVersReel(const Text& texte) {
  const char sep = formatSettings().decimalSeparator;
  Text t = texte;
  const char foreign = sep == '.' ? ',' : '.';
  if (const auto pos = t.find(foreign); pos != Text::npos) t[pos] = sep;
  return parseNumber(t, sep).value_or(kNaN);
}

double ChaineVersReelDef(const Text& texte, double defaut) {
  const double v = ChaineVersReel(texte);
  return std::isnan(v) ? defaut : v;
}

ByteString EntierVersAnsi(long long valeur) { return std::to_string(valeur); }

Text ReelVersChainePoint(double valeur) {
  if (std::isnan(valeur)) return " ";
  return formatGeneral(valeur, 7, 2, '.');
}

ByteString ReelVersAnsiFixe(double valeur, int precision, int decimales) {
  if (std::isnan(valeur)) return " ";
  return formatFixed(valeur, precision, decimales, '.');
}

Text ReelVersChaineCourt(double valeur) {
  if (std::isnan(valeur)) return " ";
  const double a = std::fabs(valeur);
  const int expDigits = (a >= 1e-10 && a < 1e10) ? 1 : 2;
  return formatGeneral(valeur, 3, expDigits, formatSettings().decimalSeparator);
}

void PrefixeVersExposant(Text& texte) {
  for (const auto& [letter, exponent] : kPrefixes) {
    // At least one character must come before the letter.
    if (texte.size() > letter.size() && texte.ends_with(letter)) {
      texte.replace(texte.size() - letter.size(), letter.size(), exponent);
      return;
    }
  }
}

int ValeurChiffre(char32_t caractere) {
  return (caractere >= U'0' && caractere <= U'9') ? static_cast<int>(caractere - U'0') : 0;
}

Text CodeGrec(const Text& texte) {
  Text out;
  out.reserve(texte.size());
  std::size_t pos = 0;
  while (pos < texte.size()) {
    const std::size_t start = pos;
    const char32_t cp = cp1252::nextCodePoint(texte, pos);
    char32_t code = 0;
    for (const auto& g : kGreekCodes)
      if (g.letter == cp) code = g.code;
    if (code != 0)
      cp1252::appendUtf8(out, code);
    else
      out.append(texte, start, pos - start);
  }
  return out;
}

void OrdonneBornes(double& mini, double& maxi) {
  if (mini > maxi) std::swap(mini, maxi);
  if (mini == maxi) maxi = 2 * mini;
  // Doubling a negative bound goes below it: keep the pair in order.
  if (mini > maxi) std::swap(mini, maxi);
}

void FiltreTouche(char& key) {
  const unsigned char k = static_cast<unsigned char>(key);
  if (k == ',' || k == '.') {
    key = formatSettings().decimalSeparator;
    return;
  }
  const bool allowed = k == 8 || k == 12 || k == 13 || k == '+' || k == '-' ||
                       (k >= '0' && k <= '9') || k == 'E' || k == 'e';
  if (!allowed) key = '\0';
}

Text AjouteSeparateur(const Text& chemin) {
  if (chemin.empty() || chemin.back() == kPathSeparator) return chemin;
  return chemin + kPathSeparator;
}

bool initDataFolder(ShellServices& shell) {
  RepertoireDonnees = shell.DossierSpecial(SpecialFolder::Documents) + Text(kDataFolderName);
  const std::filesystem::path folder = toPath(RepertoireDonnees);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directories(folder, ec);
  RepertoireDonnees = AjouteSeparateur(RepertoireDonnees);
  return std::filesystem::is_directory(folder, ec);
}

void setTraceSink(TraceSink sink) { traceSink() = std::move(sink); }

void Trace(const Text& message) {
  if (const TraceSink& sink = traceSink()) sink(message);
}

double SecondesVersTemps(long long secondes) {
  if (secondes < 0 || secondes >= 86400)
    throw EConvertError("Heure incorrecte : " + std::to_string(secondes) + " s");
  const long long heures = secondes / 3600;
  const long long minutes = (secondes % 3600) / 60;
  const long long sec = secondes % 60;
  const long long ms = heures * 3'600'000 + minutes * 60'000 + sec * 1000;
  return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

double EcartSecondes(double a, double b) {
  const double enMs = std::fabs(b - a) * static_cast<double>(kMsPerDay);
  if (!std::isfinite(enMs)) return kNaN;
  // Milliseconds of the time-of-day part, rounded halves to even.
  const double ms = std::fmod(std::nearbyint(enMs), static_cast<double>(kMsPerDay));
  const long long total = static_cast<long long>(ms);
  const long long heures = total / 3'600'000;
  const long long minutes = (total / 60'000) % 60;
  const long long sec = (total / 1000) % 60;
  const long long milli = total % 1000;
  const long long secondes = heures * 3600 + minutes * 60 + sec;
  return static_cast<double>(secondes) + static_cast<double>(milli) * 0.001;
}

}  // namespace acq
