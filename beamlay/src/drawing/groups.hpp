#pragma once

#include <string_view>

namespace beamlay {

/// All that is drawn on a page goes into numbered PostScript user objects, BLudo1, BLudo2, ..., so
/// that stepwise pages can show it again. Each is defined and executed when its group closes.
class Groups {
 public:
  bool is_open() const { return duo_bs_; }
  /// The number of the newest user object of the page.
  int nudo() const { return nudo_; }

  /// Opens a group, unless one is open.
  void open();
  /// Closes the open group, if there is one.
  void close();
  /// Closes the open group and opens the next, which begins with the PostScript `start`.
  void next(std::string_view start = {});
  /// Counts one more surface or ray segment into the open group, and goes on in the next when it is
  /// full: an interpreter holds a whole group on its stack, which has a limit.
  void count_figure();
  /// Counts the room that the figure counted last takes when it is drawn through `points` points,
  /// likewise.
  void count_points(int points);
  /// Counts one more colour definition into the open group, likewise.
  void count_definition();
  /// Executes the user objects `first` to `last` once more.
  static void replay(int first, int last);

 private:
  bool duo_bs_ = false;
  int nudo_ = 0;
  int figures_ = 0;      ///< In the open group, by the room they take.
  int definitions_ = 0;  ///< Of colours, in the open group.
};

}  // namespace beamlay
