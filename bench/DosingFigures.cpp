// The figures of simulated titrations, for comparing the dosing rules: the
// loop of the titration mode on simulated time with instrument-sim's beakers
// (strong, weak and diacid, 0.1 mol/L base, 10 mL at 0.1 mol/L of
// acid), many noise draws each. A plain program that prints its figures.
//
//   dosing_figures [--seeds N] [--poll S] [--water ML]
#include "SimulatedTitration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace acq;

namespace {

struct Rule {
  const char* name;
  DosingRule rule;
  double sensitivity;  // ecartSensible
};

// The dynamic rule with a target suited to a pH meter (0.14: a hundredth of a
// pH axis from 0 to 14, the cap a titration puts on the sensitivity); the
// curve rule with the catalogue's sensitivity and the two others tried with it.
constexpr Rule kRules[] = {{"Dynamique 0.2", DosingRule::Dynamique, 0.2},
                           {"Dynamique 0.14", DosingRule::Dynamique, 0.14},
                           {"Dynamique 0.1", DosingRule::Dynamique, 0.1},
                           {"Courbe 0.01", DosingRule::Courbe, 0.01},
                           {"Courbe 0.1", DosingRule::Courbe, 0.1},
                           {"Courbe 0.5", DosingRule::Courbe, 0.5}};

struct Beaker {
  const char* name;
  const char* description;
  std::vector<double> equivalences;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double worst(const std::vector<double>& v, bool highest) {
  return highest ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end());
}

// One line per rule and beaker: medians over the seeds, and the worst draw.
void report(const Rule& rule, const Beaker& beaker, int seeds, double poll) {
  std::vector<double> points, near, step, error, minutes, found;
  for (int seed = 1; seed <= seeds; ++seed) {
    SimulatedTitrationSettings s{.beaker = beaker.description, .rule = rule.rule, .ecartSensible = rule.sensitivity};
    s.pollSeconds = poll;
    s.seed = static_cast<std::uint32_t>(seed);
    const SimulatedTitration run = simulateTitration(s);
    const TitrationFigures f = figuresOf(run, beaker.equivalences.back());
    points.push_back(static_cast<double>(f.points));
    double fewestNear = 1e9;
    for (double v : beaker.equivalences) fewestNear = std::min(fewestNear, static_cast<double>(figuresOf(run, v).nearEquivalence));
    near.push_back(fewestNear);
    step.push_back(f.largestStep);
    minutes.push_back(run.seconds / 60);
    found.push_back(static_cast<double>(f.found.size()));
    double err = f.found.size() == beaker.equivalences.size() ? 0 : INFINITY;
    for (std::size_t i = 0; i < f.found.size() && i < beaker.equivalences.size(); ++i)
      err = std::max(err, std::fabs(f.found[i].volume - beaker.equivalences[i]));
    error.push_back(err);
  }
  std::printf("%-14s %-22s %7.0f %6.0f %6.0f %7.2f %6.2f %9.3f %9.3f %7.1f %6.1f\n", rule.name, beaker.name,
              median(points), median(near), worst(near, false), median(step), worst(step, true), median(error),
              worst(error, true), median(minutes), worst(minutes, true));
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  double poll = 0.5;
  double water = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--poll") == 0) poll = std::max(0.05, std::atof(argv[i + 1]));
    else if (std::strcmp(argv[i], "--water") == 0) water = std::max(0.0, std::atof(argv[i + 1]));
  }
  const std::string w = water > 0 ? ":" + std::to_string(water) : "";
  const std::vector<Beaker> beakers{{"strong (HCl)", "chemistry:strong", {10}},
                                    {"weak (acetic)", "chemistry:weak", {10}},
                                    {"diacid (sulfurous)", "chemistry:diacid", {5, 10}}};
  std::printf("Simulated titrations of 19 mL: %d noise draws each, a reading every %.2f s, %.0f mL of water.\n"
              "Smallest addition 0.01 mL, largest 1 mL, waits 1 s and 10 s, stability 0.01.\n"
              "Medians, then the worst draw; near: points within 0.5 mL of (each) equivalence;\n"
              "error: |found - true| of the equivalence(s) in mL (inf: not all found).\n\n",
              seeds, poll, water);
  std::printf("%-14s %-22s %7s %6s %6s %7s %6s %9s %9s %7s %6s\n", "rule", "beaker", "points", "near", "min",
              "step", "max", "error", "max", "min.", "max");
  for (const Rule& rule : kRules) {
    for (const Beaker& beaker : beakers) {
      const Beaker b{beaker.name, nullptr, beaker.equivalences};
      const std::string description = beaker.description + w;
      report(rule, {b.name, description.c_str(), b.equivalences}, seeds, poll);
    }
  }
  return 0;
}
