// The device editor's rules: speed table, Délai steps, captions of the
// "Format des données" tab, manual orders and replies, and the load and save
// of the controls.
#include "instruments/DeviceEditorRules.h"

#include "instruments/EscapeNotation.h"
#include "platform/Cp1252.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/TextCase.h"
#include "platform/Translate.h"
#include "units/Kitutil.h"
#include "platform/Translate.h"

#include <cmath>
#include <utility>

namespace acq {

namespace {

// The item used for a speed missing from VitessesBauds and for an item outside the list.
constexpr int kItemVitesseDefaut = 6;  // 19200
// The last item chargeGrandeur compares, so items 0 to 8 are matched.
constexpr int kItemAutre = 8;

}  // namespace

// Returns the index of the first equal speed. An unlisted speed such as 1234 gives item 6.
int ItemVitesse(std::int32_t baud) {
  for (std::size_t i = 0; i < VitessesBauds.size(); ++i)
    if (VitessesBauds[i] == baud) return static_cast<int>(i);
  return kItemVitesseDefaut;
}

std::int32_t VitesseItem(int item) {
  // No selection (-1) or an item past the end falls back to the default item's speed.
  if (item < 0 || item >= static_cast<int>(VitessesBauds.size())) item = kItemVitesseDefaut;
  return VitessesBauds[static_cast<std::size_t>(item)];
}

int DelaiMonte(int valeur) {
  // Rounds down to the hundred, then steps up 100 while below 5000. 250 gives 300, and 5050 gives
  // 5000.
  const int t = (valeur / 100) * 100;
  return t < 5000 ? t + 100 : t;
}

int DelaiDescend(int valeur) {
  // Rounds down to the hundred, then steps down 100 while above 100. 250 gives 200, 150 gives 100,
  // and 50 gives 0.
  const int t = (valeur / 100) * 100;
  return t > 100 ? t - 100 : t;
}

std::optional<std::uint16_t> LitDelai(const Text& texte) {
  const std::optional<long long> v = parseInteger(texte);
  // Only an integer from 0 to 65535 fits Delai's 16 bits. Any other text, or one out of that
  // range, is refused.
  if (!v || *v < 0 || *v > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}

Text MessageDelaiInvalide(const Text& texte) { return coreArg(coreTr("DeviceEditorRules", "'%1' n'est pas un nombre entier valide"), {texte}); }

FormatAffiche AfficheFormat(bool envoiDirect, bool formatFixe, int posDebut, bool demandeVide) {
  FormatAffiche f;
  // With replies requested, the first text is the order sent. With direct sending, posDebut ≤ 0
  // means the texts follow the number, and a positive posDebut means they precede it.
  if (!envoiDirect) {
    f.demandeCaption = coreTr("DeviceEditorRules", "Ordre pour obtenir les données");
  } else if (posDebut <= 0) {
    f.demandeCaption = coreTr("DeviceEditorRules", "Texte après les données");
    f.demandeBisCaption = coreTr("DeviceEditorRules", "Autre texte après les données");
  } else {
    f.demandeCaption = coreTr("DeviceEditorRules", "Texte avant les données");
    f.demandeBisCaption = coreTr("DeviceEditorRules", "Autre texte avant les données");
  }
  f.nbreCaracVisible = formatFixe;
  // The start position also applies to direct sending when a text is given around the number.
  f.posDebutVisible = formatFixe || (envoiDirect && !demandeVide);
  f.nbreLignesVisible = !formatFixe;
  f.numeroOrdreVisible = !formatFixe;
  f.demandeBisVisible = envoiDirect;
  return f;
}

Text TexteValeur(double valeur, int chiffres) {
  if (std::isnan(valeur)) return "???";
  return formatGeneral(valeur, chiffres, 2, formatSettings().decimalSeparator);
}

double ValeurTapee(const Text& texte, double enregistree) {
  const double v = ChaineVersReel(texte);
  // A text that is not a number keeps the stored value.
  return std::isnan(v) ? enregistree : v;
}

namespace {

// The quantity combo for a stored kind: one of the first eight items when the
// kind is one of them (in any case), "Autre" for "autre"; any other kind is
// kept as the combo's own text, so that OK does not turn it into "autre".
void chargeGrandeur(const Text& nomGrandeur, DeviceEditorForm& f) {
  Text nom = nomGrandeur;
  // "CONDUCTANCE" in any case is compared as "conductivité", the name the catalogue gives it on
  // loading.
  if (equalsIgnoreCase(nom, "CONDUCTANCE")) nom = "conductivité";
  for (int i = 0; i <= kItemAutre; ++i) {
    if (equalsIgnoreCase(nom, ItemsGrandeur[static_cast<std::size_t>(i)])) {
      f.grandeurItem = i;
      f.grandeurTexte = ItemsGrandeur[static_cast<std::size_t>(i)];
      return;
    }
  }
  // Item -1 with the kind as text. SauveFormulaire then saves grandeurTexte lower-cased rather
  // than "autre".
  f.grandeurItem = -1;
  f.grandeurTexte = nom;
}

// Eight data bits give item 0 and seven give item 1. sauveVoieSerie applies the inverse, 8 − item.
int itemDataBits(int dataBits) { return 8 - dataBits; }

}  // namespace

DeviceEditorForm ChargeFormulaire(const Tappareil& a) {
  DeviceEditorForm f;
  chargeGrandeur(a.nomGrandeur, f);
  f.symbole = a.SymboleGrandeur;
  f.unite = a.UniteGrandeur;
  f.mini = a.FormatApp(a.ValMini);
  f.maxi = a.FormatApp(a.ValMaxi);
  f.nomAppareil = a.NomAppareil;
  f.precision = a.Precision;
  // Only a Derive above 1e-25 is shown. The -1 that SauveFormulaire stores for an empty or
  // non-numeric text, and NaN, show an empty field.
  f.derive = !std::isnan(a.Derive) && a.Derive > 1e-25 ? a.FormatApp(a.Derive) : Text();
  f.vitesseItem = ItemVitesse(a.Baud);
  f.pariteItem = static_cast<int>(a.Parite);
  f.dataBitsItem = itemDataBits(a.DataBits);
  // One stop bit is item 0 and two stop bits are item 1.
  f.stopBitsItem = a.StopBits - 1;
  f.rtscts = a.RTSCTS;
  f.xonxoff = a.XonXoff;
  f.envoiItem = a.EnvoiDirect ? 1 : 0;
  f.fixeItem = a.FormatFixe ? 1 : 0;
  f.delai = std::to_string(a.Delai);
  f.separateur = static_cast<unsigned char>(a.SeparateurChiffre);
  f.nbreCarac = a.NbreCarac;
  f.nbreLignes = a.NbreLignes;
  f.posDebut = a.DebutNombre;
  f.numeroOrdre = a.NumeroOrdre;
  // The byte strings go through CodeControles for display and come back through DecodeControles
  // when saved.
  f.demande = CodeControles(a.Demande);
  f.demandeBis = CodeControles(a.DemandeBis);
  f.init = CodeControles(a.ChaineInit);
  f.fin = CodeControles(a.ChaineFin);
  f.verif = CodeControles(a.TexteVerif);
  f.numVerif = a.NumeroVerif;
  f.lectureCoeff = a.LireCoeffUnite;
  f.lectureNomUnite = a.LireNomUnite;
  f.lectureStab = a.lectureSTAB;
  f.depassement = a.FiltrageDepassement;
  // AidePilotage is used from index 1, while the form's list starts at 0.
  for (int i = 1; i <= kLignesAide; ++i) f.aide.push_back(a.AidePilotage[static_cast<std::size_t>(i)]);
  return f;
}

namespace {

Text grandeurSauvee(const Text& texte) {
  Text nom = lowerCase(texte);
  // "PH" becomes "pH" and "Température" becomes "température", matching the catalogue's names.
  return nom == "ph" ? Text("pH") : nom;
}

void sauveValeurs(const DeviceEditorForm& f, Tappareil& a) {
  a.ValMini = ChaineVersReel(f.mini);
  // An unreadable Mini becomes 0, and an unreadable Maxi becomes Mini + 1. For example, "abc" and
  // "" give 0 and 1.
  if (std::isnan(a.ValMini)) a.ValMini = 0;
  a.ValMaxi = ChaineVersReel(f.maxi);
  if (std::isnan(a.ValMaxi)) a.ValMaxi = a.ValMini + 1;
  a.Precision = f.precision;
}

void sauveVoieSerie(const DeviceEditorForm& f, std::optional<int> comNumber, Tappareil& a) {
  // With no port number given, the stored port is kept.
  if (comNumber) a.ComNumber = static_cast<std::uint16_t>(*comNumber);
  a.Baud = VitesseItem(f.vitesseItem);
  // A parity item outside pNone..pSpace is stored as item 0.
  a.Parite = static_cast<TParity>(f.pariteItem >= pNone && f.pariteItem <= pSpace ? f.pariteItem : 0);
  a.DataBits = static_cast<std::uint16_t>(8 - f.dataBitsItem);
  a.StopBits = static_cast<std::uint16_t>(f.stopBitsItem + 1);
  a.RTSCTS = f.rtscts;
  a.XonXoff = f.xonxoff;
}

}  // namespace

namespace {

// A text of only spaces and tabs counts as empty.
bool vide(const Text& texte) { return texte.find_first_not_of(" \t") == Text::npos; }

// The captions as the editor shows them (lupdate reads the literal texts).
Text ongletGrandeur() { return coreTr("acq::TConfigDlg", "Grandeur"); }

}  // namespace

// Fields are checked in tab order: name, range, Ecart maxi (may be empty) and Délai. The first
// refusal is returned.
FieldCheck VerifieFormulaire(const DeviceEditorForm& f) {
  if (vide(f.nomAppareil))
    return FieldRefusal{"EditNomAppareil", ongletGrandeur(), coreTr("acq::TConfigDlg", "Nom appareil"), RaisonVide()};
  FieldRefusal mini{"EditMin", ongletGrandeur(), coreTr("acq::TConfigDlg", "Minimum"), {}};
  FieldRefusal maxi{"EditMax", ongletGrandeur(), coreTr("acq::TConfigDlg", "Maximum"), {}};
  if (FieldCheck r = VerifieBornes(f.mini, f.maxi, std::move(mini), std::move(maxi))) return r;
  if (!vide(f.derive) && !NombreTape(f.derive))
    return FieldRefusal{"DeriveEdit", ongletGrandeur(), coreTr("acq::TConfigDlg", "Ecart maxi"),
                        RaisonPasUnNombre(f.derive)};
  if (!LitDelai(f.delai))
    return FieldRefusal{"DelaiEdit", coreTr("acq::TConfigDlg", "Format des données"),
                        coreTr("acq::TConfigDlg", "Délai mini entre mesures (ms)"),
                        RaisonEntierEntre(f.delai, 0, 65535)};
  return std::nullopt;
}

Outcome SauveFormulaire(const DeviceEditorForm& f, std::optional<int> comNumber, Tappareil& a) {
  const std::optional<std::uint16_t> delai = LitDelai(f.delai);
  // Délai is checked before anything is written, so a refusal leaves the instrument unchanged.
  if (!delai) return Outcome::failure(MessageDelaiInvalide(f.delai));
  a.FormatFixe = f.fixeItem == 1;
  a.EnvoiDirect = f.envoiItem == 1;
  a.Delai = *delai;
  a.NomAppareil = f.nomAppareil;
  a.nomGrandeur = grandeurSauvee(f.grandeurTexte);
  a.UniteGrandeur = f.unite;
  a.LireCoeffUnite = f.lectureCoeff;
  a.LireNomUnite = f.lectureNomUnite;
  a.FiltrageDepassement = f.depassement;
  a.lectureSTAB = f.lectureStab;
  a.Derive = ChaineVersReel(f.derive);
  if (std::isnan(a.Derive)) a.Derive = -1;
  a.SetCoeffUnite();
  a.SymboleGrandeur = f.symbole;
  sauveValeurs(f, a);
  a.SeparateurChiffre = static_cast<char>(static_cast<unsigned char>(f.separateur));
  a.NbreCarac = f.nbreCarac;
  a.NumeroVerif = f.numVerif;
  a.DebutNombre = f.posDebut;
  a.Demande = DecodeControles(f.demande);
  a.DemandeBis = DecodeControles(f.demandeBis);
  a.ChaineInit = DecodeControles(f.init);
  a.ChaineFin = DecodeControles(f.fin);
  a.TexteVerif = DecodeControles(f.verif);
  a.NbreLignes = static_cast<std::uint8_t>(f.nbreLignes);
  a.NumeroOrdre = static_cast<std::uint8_t>(f.numeroOrdre);
  sauveVoieSerie(f, comNumber, a);
  for (int i = 1; i <= kLignesAide; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Help lines missing from the form are stored empty, so every line up to kLignesAide is
    // rewritten.
    a.AidePilotage[static_cast<std::size_t>(i)] = k < f.aide.size() ? f.aide[k] : Text();
  }
  return Outcome::success();
}

ByteString OrdreManuel(const Text& texte, FinOrdre fin) {
  ByteString octets = cp1252::encode(texte);
  // Any ending other than Rien adds CR, and CRLF adds LF after it. For example, "MES?" with CRLF
  // sends "MES?\r\n".
  if (fin != FinOrdre::Rien) octets += '\r';
  if (fin == FinOrdre::CRLF) octets += '\n';
  return octets;
}

Text LigneEnvoi(const Text& texte) { return coreTr("DeviceEditorRules", "Envoi de : ") + CodeControles(cp1252::encode(texte)); }

std::optional<Text> PilotageReception::recoit(char octet) {
  const auto b = static_cast<unsigned char>(octet);
  // Bytes from 32 up, including Windows-1252 letters, are gathered. Other control bytes end a line
  // or are dropped.
  if (b >= 32) {
    tampon_ += octet;
    return std::nullopt;
  }
  const bool finDeLigne = b == 9 || b == 10 || b == 13 || b == 17 || b == 19;
  // Tab, LF, CR, DC1 and DC3 end a line. One met with an empty buffer yields nothing, so CR LF
  // gives a single line.
  if (!finDeLigne || tampon_.empty()) return std::nullopt;
  Text ligne = coreTr("DeviceEditorRules", "Réception de : ") + cp1252::decode(tampon_);
  tampon_.clear();
  return ligne;
}

}  // namespace acq
