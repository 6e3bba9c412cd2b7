// The macros the analysis program (or the desktop's launcher) executes in this
// program: one line each, a command and an argument in parentheses, turned
// into the order the main window carries out or the message it shows.
#pragma once

#include "platform/Text.h"

namespace acq {

enum class OrdreMacro {
  ChargeConfig,   // "CONFIG|LOAD" or "FILE|LOAD": read the configuration named by the argument
  SauveConfig,    // "CONFIG|SAVE" or "FILE|SAVE": write the configuration to the argument
  Focus,          // "FOCUS": no new page for the next transfer; the window takes the focus
  DemandeDonnees, // "GETDATA": a new acquisition whose data go back when it ends
  PlusieursLignes,// none or several lines: "Un message à la fois SVP"
  Inconnu,        // any other command: "RS232/Acquilab Fonction inconnue : " + the line
  CheminInvalide, // a load or save whose file name holds a control byte (NUL included), or a
                  // save that would not write a .rs2 file: "RS232/Acquilab : erreur syntaxe macro DDE"
};

struct MacroRecue {
  OrdreMacro ordre = OrdreMacro::Inconnu;
  Text argument;  // between the first "(" and the first ")" when in that order, else empty
  Text ligne;     // the whole line received (Unicode)
};

inline constexpr const char* kUnMessageALaFois = "Un message à la fois SVP";
inline constexpr const char* kFonctionInconnue = "RS232/Acquilab Fonction inconnue : ";
inline constexpr const char* kErreurSyntaxeMacro = "RS232/Acquilab : erreur syntaxe macro DDE";

// Reads the macro text as it arrived (Windows-1252; lines separated by CR LF,
// LF or CR; a line end at the very end closes the last line). Commands are
// compared without regard to letter case. The file name of a load or save
// holds no control byte (0x00..0x1F, 0x7F, and the five bytes Windows-1252
// leaves undefined), and the file a save writes ends in ".rs2".
MacroRecue AnalyseMacro(const ByteString& texte);

// The message box text of a macro refused by its content ("" for an order).
Text messageMacro(const MacroRecue& macro);

}  // namespace acq
