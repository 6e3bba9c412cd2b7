// The link with the analysis program: the macros this program executes, the
// search for the analysis program's executable and the orders sent to it.
#include "MapSettingsStore.h"
#include "link/ClientCurvalis.h"
#include "link/MacroServeur.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

struct MacroCase {
  const char* name;
  ByteString texte;
  OrdreMacro ordre;
  Text argument;
  Text message;
};
void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.name; }

class Macros : public ::testing::TestWithParam<MacroCase> {};

TEST_P(Macros, AreReadAsOneLineCommandAndArgument) {
  const MacroCase& c = GetParam();
  const MacroRecue m = AnalyseMacro(c.texte);
  EXPECT_EQ(m.ordre, c.ordre);
  EXPECT_EQ(m.argument, c.argument);
  EXPECT_EQ(messageMacro(m), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Macros,
    ::testing::Values(
        MacroCase{"load_lower_case", "config|load(C:\\essai.rs2)", OrdreMacro::ChargeConfig, "C:\\essai.rs2", ""},
        MacroCase{"file_load_with_line_end", "FILE|LOAD(/tmp/a b.rs2)\r\n", OrdreMacro::ChargeConfig, "/tmp/a b.rs2", ""},
        MacroCase{"accented_path", "FILE|LOAD(/tmp/\xe9t\xe9.rs2)", OrdreMacro::ChargeConfig, "/tmp/été.rs2", ""},
        MacroCase{"save_without_parentheses", "FILE|SAVE", OrdreMacro::SauveConfig, "", ""},
        MacroCase{"no_closing", "CONFIG|SAVE(/a.rs2", OrdreMacro::SauveConfig, "", ""},
        MacroCase{"closing_before_opening", "FOCUS)(x)", OrdreMacro::Inconnu, "",
                  "RS232/Acquilab Fonction inconnue : FOCUS)(x)"},
        MacroCase{"argument_up_to_first_closing", "config|save(/a)b)", OrdreMacro::SauveConfig, "/a", ""},
        MacroCase{"focus", "Focus", OrdreMacro::Focus, "", ""},
        MacroCase{"getdata", "GETDATA", OrdreMacro::DemandeDonnees, "", ""},
        MacroCase{"two_lines", "FOCUS\r\nGETDATA", OrdreMacro::PlusieursLignes, "", "Un message à la fois SVP"},
        MacroCase{"empty", "", OrdreMacro::PlusieursLignes, "", "Un message à la fois SVP"},
        MacroCase{"unknown", "CLIP|LOAD(x)", OrdreMacro::Inconnu, "x",
                  "RS232/Acquilab Fonction inconnue : CLIP|LOAD(x)"},
        MacroCase{"command_with_space", "FOCUS (x)", OrdreMacro::Inconnu, "x",
                  "RS232/Acquilab Fonction inconnue : FOCUS (x)"},
        // A file name is refused whole when the system would read it otherwise
        // than it shows (cut at a NUL) or it holds a control byte.
        MacroCase{"save_cut_by_nul", ByteString("CONFIG|SAVE(/d/victim.txt\0.rs2)", 31), OrdreMacro::CheminInvalide,
                  Text("/d/victim.txt\0.rs2", 18), "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"load_cut_by_nul", ByteString("FILE|LOAD(/etc/x\0.rs2)", 22), OrdreMacro::CheminInvalide,
                  Text("/etc/x\0.rs2", 11), "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"save_with_tab", "FILE|SAVE(/d/a\tb.rs2)", OrdreMacro::CheminInvalide, "/d/a\tb.rs2",
                  "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"load_with_escape", "config|load(/d/\x1b[2J.rs2)", OrdreMacro::CheminInvalide, "/d/\x1b[2J.rs2",
                  "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"save_with_del", "CONFIG|SAVE(/d/a\x7f.rs2)", OrdreMacro::CheminInvalide, "/d/a\x7f.rs2",
                  "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"save_with_undefined_byte", "CONFIG|SAVE(/d/a\x9d.rs2)", OrdreMacro::CheminInvalide,
                  "/d/a\xc2\x9d.rs2", "RS232/Acquilab : erreur syntaxe macro DDE"},
        MacroCase{"save_of_a_txt_writes_its_rs2", "CONFIG|SAVE(/d/victim.txt)", OrdreMacro::SauveConfig,
                  "/d/victim.txt", ""},
        MacroCase{"control_byte_outside_the_name", "FILE|LOAD(/d/a.rs2)\x01", OrdreMacro::ChargeConfig, "/d/a.rs2",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrouveCurvalis, TakesTheFirstExistingOfSettingsProgramFolderAndSearchPath) {
  MapSettingsStore reglages;
  std::set<Text> fichiers;
  auto existe = [&fichiers](const Text& f) { return fichiers.count(f) > 0; };
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "", existe), "");

  fichiers = {"/usr/bin/curvalis"};
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "/usr/bin/curvalis", existe), "/usr/bin/curvalis");
  fichiers.insert("/opt/acq/curvalis");
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "/usr/bin/curvalis", existe), "/opt/acq/curvalis");
  reglages.values[{"", "Path"}] = "/home/u/cv/";
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "", existe), "/opt/acq/curvalis") << "a path that does not exist";
  fichiers.insert("/home/u/cv/curvalis");
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "", existe), "/home/u/cv/curvalis");
  reglages.values[{"Curvalis", "Path"}] = "/srv/c/";
  fichiers.insert("/srv/c/curvalis");
  EXPECT_EQ(TrouveCurvalis(reglages, "/opt/acq", "", existe), "/srv/c/curvalis");
}

// The platform as a script: which services answer and how.
class FakeLiaison : public LiaisonCurvalis {
 public:
  bool enMarche() override { return running; }
  bool lance(const Text& exe) override {
    started.push_back(exe);
    return startWorks;
  }
  Reponse execute(const Text& service, const ByteString& macro) override {
    calls.push_back(service + " " + macro);
    const auto r = answers.find(service);
    return r == answers.end() ? Reponse::PasDeServeur : r->second;
  }
  void attend(int ms) override { waits.push_back(ms); }
  void message(const Text& t) override { messages.push_back(t); }

  bool running = true;
  bool startWorks = true;
  std::map<Text, Reponse> answers;
  std::vector<Text> started, calls, messages;
  std::vector<int> waits;
};

TEST(ClientCurvalis, TriesBothServiceNamesAndReportsWhatWentWrong) {
  FakeLiaison l;
  ClientCurvalis client(l, "/opt/acq/curvalis");
  l.answers["Curvalis"] = LiaisonCurvalis::Reponse::Acceptee;
  EXPECT_TRUE(client.Execute(eLoad));
  EXPECT_EQ(l.calls, (std::vector<Text>{"CURVALIS CLIP|LOAD", "Curvalis CLIP|LOAD"}));
  EXPECT_EQ(l.waits, std::vector<int>{1000});
  EXPECT_TRUE(l.messages.empty());
  EXPECT_TRUE(l.started.empty()) << "already running";

  l.answers = {{"CURVALIS", LiaisonCurvalis::Reponse::Refusee}};
  EXPECT_FALSE(client.Execute(eAdd));
  EXPECT_EQ(l.messages.back(), "Transfert non exécuté");
  EXPECT_FALSE(client.Execute(eFocus));
  EXPECT_EQ(l.messages.back(), "?");

  l.answers.clear();
  l.running = false;
  l.waits.clear();
  EXPECT_FALSE(client.Execute(eAdd));
  EXPECT_EQ(l.started, std::vector<Text>{"/opt/acq/curvalis"});
  EXPECT_EQ(l.waits, (std::vector<int>{2000, 1000}));
  EXPECT_EQ(l.messages.back(), "Impossible de lancer Curvalis");
}

TEST(ClientCurvalis, WithoutExecutableNothingIsStarted) {
  FakeLiaison l;
  l.running = false;
  ClientCurvalis client(l, "");
  EXPECT_FALSE(client.Execute(ePlus));
  EXPECT_TRUE(l.started.empty());
  EXPECT_EQ(l.calls, (std::vector<Text>{"CURVALIS CLIP|PLUS", "Curvalis CLIP|PLUS"}));
  EXPECT_EQ(l.messages, std::vector<Text>{"Impossible de lancer Curvalis"});
}

}  // namespace
}  // namespace acq::testing
