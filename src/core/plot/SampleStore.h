// The store of every acquired value: the abscissa axis and the nine channel
// axes with their sample vectors, the number of recorded points and channels,
// and the rules by which points are written, undone, cleared and halved.
// The main window holds one for the whole run of the program: the engine
// records into it, the plot and the data files read it.
#pragma once

#include "plot/Tmonde.h"
#include "units/Vecteur.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace acq {

// What the abscissa is in master-device mode: elapsed time, point number, or
// the master device's own value.
enum TabscisseMaitre { amTemps, amIndex, amVoie0 };

class SampleStore {
 public:
  // Points recorded at most: a day at ten points a second, twelve days at
  // one a second. The vectors grow as points come; memory follows the points.
  static constexpr indiceVecteur maxPoints = 1 << 20;  // 1,048,576
  static constexpr std::size_t capacity = maxPoints + 1;  // entries per vector
  static constexpr indiceVoie maxVoies = 9;         // channels 0 to 8

  // A store of at most `limite` points (1 .. maxPoints): the program's holds
  // maxPoints; a smaller one lets a test reach a full store quickly.
  explicit SampleStore(indiceVecteur limite = maxPoints);
  indiceVecteur limite() const { return limite_; }

  // Entry k of mondeX.valeur is the abscissa of point k; entry k of
  // mondeY[v].valeur is channel v's value at point k. Points 0 .. NbrePoints-1
  // and channels 0 .. NbreVoies-1 are valid; entries at and above NbrePoints
  // mean nothing to readers and are not cleared between acquisitions.
  Tmonde mondeX;
  std::array<Tmonde, maxVoies> mondeY;
  indiceVecteur NbrePoints = 0;
  std::int32_t NbreVoies = 0;  // channels in use, 0 to 9
  TabscisseMaitre AbscisseMaitre = amTemps;
  indiceVoie voieMaitre = 0;  // channel of the master device
  // Consecutive points whose abscissas lie further apart than this are not
  // joined on the plot: the points of a time scan that the run could not take
  // (a channel without a value) leave a gap. 0: every point is joined.
  double ecartMaxJoint = 0;

  // Sets abscissa entry k (0 .. limite) to first + k * step for the whole
  // vector, without allocating the entries not yet written: step = interval in seconds from 0 in time mode, 1 from 0 in
  // increment mode, 1 from 1 for the point number in master-device mode.
  void presetAbscissa(double first, double step);

  // Writes the abscissa of the point at index k. False, and nothing written,
  // when k is above limite.
  bool setAbscissa(std::size_t k, double x);

  // Writes the channel values (one per channel in use, channel 0 first) of the
  // point at index NbrePoints, without counting it yet. False, and nothing
  // written, when the store is full, when the count of values is not
  // NbreVoies, or when a value is NaN: a recorded point has every channel.
  bool writePoint(std::span<const double> values);

  // Counts the point written at index NbrePoints. True when the store is then
  // full (limite points), which ends the acquisition; a full store stays as it is.
  bool commitPoint();

  // Undo: forgets the last point. False when there is none.
  bool removeLastPoint();

  // Reset: forgets every point; the vectors keep their entries.
  void clear();

  // Keeps every other point in place: NbrePoints becomes NbrePoints div 2 and
  // each vector takes entry 2j into entry j for j = 1 .. new count - 1
  // (entry 0 stays). Used when the store fills in a titration and when the
  // duration of a time scan is doubled during the run.
  void halve();

  bool isFull() const { return NbrePoints >= limite_; }

  // Bytes the vectors hold (the abscissa and the nine channels).
  std::size_t bytes() const;

  // A number that changes whenever points already recorded change or are
  // forgotten: undo, reset, halving, a new abscissa for a recorded point, the
  // abscissa preset. Recording a new point leaves it as it is. A reader that
  // keeps something worked out from the points (the plot's curves) starts it
  // again when the number changes, or when NbrePoints falls below the points
  // it has taken.
  std::uint64_t revision() const { return revision_; }

 private:
  indiceVecteur limite_;
  std::uint64_t revision_ = 0;
};

}  // namespace acq
