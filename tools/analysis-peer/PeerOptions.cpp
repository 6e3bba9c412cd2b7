// Reading analysis-peer's command line.
#include "PeerOptions.h"

#include <string>

namespace acq {

const std::set<Text>& peerKnownMacros() {
  static const std::set<Text> known = {"CLIP|LOAD", "CLIP|ADD", "CLIP|PLUS", "FOCUS"};
  return known;
}

Outcome parsePeerOptions(const std::vector<Text>& args, PeerOptions& options) {
  options = PeerOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Text& arg = args[i];
    const auto value = [&](Text& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--service") {
      if (!value(options.service)) return Outcome::failure("--service attend un nom");
    } else if (arg == "--log") {
      if (!value(options.logFile)) return Outcome::failure("--log attend un fichier");
    } else if (arg == "--refuse") {
      Text macro;
      if (!value(macro) || peerKnownMacros().count(macro) == 0)
        return Outcome::failure("--refuse attend CLIP|LOAD, CLIP|ADD, CLIP|PLUS ou FOCUS");
      options.refused.insert(macro);
    } else if (arg == "--refuse-all") {
      options.refuseAll = true;
    } else if (arg == "--no-clipboard") {
      options.noClipboard = true;
    } else if (arg == "--send") {
      options.send = true;
      if (!value(options.service) || !value(options.macro))
        return Outcome::failure("--send attend un service et une macro");
    } else if (arg == "--repeat") {
      Text count;
      if (!value(count) || count.empty() || count.size() > 7 ||
          count.find_first_not_of("0123456789") != Text::npos || std::stol(count) < 1)
        return Outcome::failure("--repeat attend un nombre de 1 à 9999999");
      options.repeat = std::stol(count);
    } else {
      return Outcome::failure("option inconnue : " + arg);
    }
  }
  if (options.repeat > 1 && !options.send) return Outcome::failure("--repeat va avec --send");
  return Outcome::success();
}

Text peerUsage() {
  return "Usage : analysis-peer [--service NOM] [--log FICHIER] [--refuse MACRO]... [--refuse-all]\n"
         "                      [--no-clipboard]\n"
         "        analysis-peer --send SERVICE MACRO [--repeat N]\n"
         "\n"
         "Joue le programme d'analyse sur la liaison : sert NOM (\"Curvalis\" par défaut),\n"
         "sujet \"ServeurDDE\", accepte CLIP|LOAD, CLIP|ADD, CLIP|PLUS et FOCUS, et note\n"
         "dans FICHIER chaque macro reçue avec le texte du presse-papiers à cet instant :\n"
         "  MACRO <OK|REFUSED> <n>      puis les n octets de la macro et un saut de ligne\n"
         "  CLIPBOARD <n>               puis les n octets du texte (UTF-8) et un saut de ligne\n"
         "  CLIPBOARD -                 avec --no-clipboard\n"
         "Le presse-papiers d'un autre programme demande un affichage X (DISPLAY).\n"
         "\n"
         "--send envoie MACRO (sujet \"ServeurDDE\") au service SERVICE et affiche\n"
         "OK, REFUSED ou NOSERVER (sortie 0, 1 ou 2 ; 3 pour une ligne de commande fausse).\n"
         "Avec --repeat N, la macro part N fois de suite, une conversation chacune, et la\n"
         "ligne affichée compte les réponses : OK <n> REFUSED <n> NOSERVER <n> (sortie 2\n"
         "si une n'a trouvé personne, sinon 1 si une a été refusée, sinon 0).\n";
}

}  // namespace acq
