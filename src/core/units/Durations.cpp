// Steps and rounding of the time-scan duration. A duration is split into hours,
// minutes and seconds; a rule changes the minutes or the seconds, which may
// leave their 0..59 range, and the sum is the new duration.
#include "units/Durations.h"

namespace acq {

namespace {

struct Hms {
  int h;
  int m;
  int s;
};

Hms split(int d) {
  const int h = (d / 60) / 60;
  const int m = d / 60 - 60 * h;
  return {h, m, d - 60 * m - 3600 * h};
}

int join(const Hms& t) { return 3600 * t.h + 60 * t.m + t.s; }

// n rounded up to a multiple of `step` (step > 0).
int ceilTo(int n, int step) {
  const int q = n / step;
  return (q * step < n ? q + 1 : q) * step;
}

// Minute step of the grid for h hours and m minutes; 0 below 4 minutes, where
// the step is in seconds.
int minuteStep(const Hms& t) {
  if (t.h >= 1) return 15;
  if (t.m >= 31) return 10;
  if (t.m >= 11) return 5;
  if (t.m >= 4) return 1;
  return 0;
}

}  // namespace

int DureeSuivante(int secondes) {
  Hms t = split(secondes);
  if (const int step = minuteStep(t); step > 0) {
    t.m += step;
    t.s = 0;
  } else {
    t.s += t.m >= 1 ? 15 : 10;
  }
  return join(t);
}

int DureePrecedente(int secondes) {
  Hms t = split(secondes);
  if (const int step = minuteStep(t); step > 0) {
    t.m -= step;
    t.s = 0;
  } else if (t.m >= 1) {
    t.s -= 15;
  } else {
    t.s = t.s > 10 ? t.s - 10 : 10;
  }
  return join(t);
}

int ArrondiDuree(int secondes) {
  Hms t = split(secondes);
  if (const int step = minuteStep(t); step > 0) {
    t.m = ceilTo(t.m, step);
    t.s = 0;
  } else {
    t.s = ceilTo(t.s, 10);
  }
  return join(t);
}

}  // namespace acq
