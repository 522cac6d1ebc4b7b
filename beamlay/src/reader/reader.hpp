// Turns component data into the optical model.
#pragma once

#include "drawing/groups.hpp"
#include "model/bound_variables.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "reader/data_source.hpp"
#include "reader/origin.hpp"

namespace beamlay {

/// What one read leaves for the next.
struct ReaderMemory {
  /// Parameter lines bind their defaults even when their data have bound names already. So it is
  /// from the start of the process and from a line of type I, up to a line of type i or the end of
  /// any data.
  bool rpic = true;
};

/// All that a read changes.
struct ReadTarget {
  Model& model;
  Settings& settings;
  BoundVariables& bound;
  Groups& groups;
  ReaderMemory& memory;
  int frm = 0;  ///< The only frame that gets component outlines; 0: all.
};

/// Reads `source` with all that it includes. Returns the origin at which it ended.
Origin input(DataSource& source, const ReadTarget& target);

}  // namespace beamlay
