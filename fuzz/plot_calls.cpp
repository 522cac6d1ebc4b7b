// Turns the bytes of a file into a sequence of public plot calls, in whatever order they come:
// pieces of paths in every mode, arrow heads, symbols, axes, contours, meshes, texts, new pages,
// fatal errors and the end of the document, at positions up to 1e30 mm off or left out. Whatever
// the order, the document must stay readable.

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <quillo/quillo.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quillo;

namespace {

constexpr int kLinear = 1;    ///< 0 to 100 in both directions, clipped.
constexpr int kLogX = 2;      ///< x from 1 to 1000 on a logarithmic scale, y from -5 to 5.
constexpr int kBox = 3;       ///< A 3-D frame over 0 to 10 by 0 to 10 by 0 to 1.
constexpr int kUnset = 4;     ///< Never set up: drawing in it is fatal.
constexpr int kSkipped = -1;  ///< Swallows every drawing.

/// The bytes of the file, read from the front. Past their end every byte reads as 0.
class Script {
 public:
  explicit Script(std::string bytes) : bytes_(std::move(bytes)) {}

  bool done() const { return at_ >= bytes_.size(); }

  // The zeros past the end let a call that has begun still get all its values. The cast keeps
  // bytes above 127 from turning negative.
  unsigned byte() { return done() ? 0U : static_cast<unsigned char>(bytes_[at_++]); }

  // Gives 0 to choices - 1, so choices must be positive. Byte 20 with 18 choices gives 2.
  int pick(int choices) { return static_cast<int>(byte() % static_cast<unsigned>(choices)); }

  bool flag() { return (byte() & 1U) != 0; }

  /// Mostly within the frames, now and then far outside them, up to 1e30, or not a number at all.
  double coordinate() { return coordinate_of(byte()); }

  /// A coordinate of a figure's position, now and then left out, so that it is that of the frame's
  /// stored point.
  std::optional<double> position() {
    // One byte is used up whether or not the position is left out, so the bytes after it keep
    // their meaning. Bytes 236 to 239 leave it out; coordinate() turns the same four into 108 to
    // 109.5.
    const unsigned b = byte();
    if (b >= kLeftOut && b < kLeftOut + 4) return std::nullopt;
    return coordinate_of(b);
  }

  /// A length in mm: mostly up to 50, sometimes zero, tiny or huge.
  double length() {
    const unsigned b = byte();
    // Bytes 0 to 249 give 0 to 49.8, and the last six index the table, where -3 is the one
    // negative length.
    if (b < 250) return static_cast<double>(b) * 0.2;
    constexpr std::array<double, 6> odd{0., 1e-9, 0.01, 1e5, -3., 1e9};
    return odd[b - 250];
  }

  // Runs from -6.4 for byte 0 to 6.35 for byte 255.
  double angle() { return (static_cast<double>(byte()) - 128.) * 0.05; }

  std::string_view mode() {
    // The empty mode and "c" stand twice, which doubles their odds.
    constexpr std::array<std::string_view, 10> modes{"", "b", "c", "e", "s",
                                                     "", "B", "E", "x", "c"};
    return modes[static_cast<std::size_t>(pick(modes.size()))];
  }

  std::optional<int> colour() {
    // Two picks in three give a colour from 0 to 15; the others leave the option unset.
    const int c = pick(24);
    return c < 16 ? std::optional(c) : std::nullopt;
  }

  std::optional<double> width() {
    const unsigned b = byte();
    // The lower half of the bytes gives widths from 0 to 2.54, the upper half none.
    return b < 128 ? std::optional(static_cast<double>(b) * 0.02) : std::nullopt;
  }

  int frame() {
    // Five entries of eight are the linear frame. kUnset is absent because a fatal error would cut
    // the script short; fatal_error draws there on purpose.
    constexpr std::array<int, 8> frames{kLinear, kLinear, kLinear,  kLogX,
                                        kBox,    kLinear, kSkipped, kLinear};
    return frames[static_cast<std::size_t>(pick(frames.size()))];
  }

  /// Up to `most` points as x1, y1, x2, y2, ...
  std::vector<double> points(int most) {
    // The count runs from 0 to `most`, so callers must cope with an empty list. The size is always
    // even.
    std::vector<double> xy(2 * static_cast<std::size_t>(pick(most + 1)));
    for (double& value : xy) value = coordinate();
    return xy;
  }

 private:
  /// The bytes from which a position is left out.
  static constexpr unsigned kLeftOut = 236;

  static double coordinate_of(unsigned b) {
    // Byte 20 gives 0 and byte 220 gives 100, the edges of the linear frame. Byte 0 gives -10, so
    // some points fall just outside.
    if (b < kLeftOut + 4) return (static_cast<double>(b) - 20.) * 0.5;
    constexpr std::array<double, 16> odd{1e15,
                                         -1e20,
                                         1e25,
                                         -1e30,
                                         0.,
                                         1e-40,
                                         -1e-3,
                                         1e4,
                                         -1e4,
                                         1e5,
                                         -1e8,
                                         3e12,
                                         std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         1e300,
                                         500.};
    // Bytes 240 to 255 map to the 16 entries in order.
    return odd[b - kLeftOut - 4];
  }

  std::string bytes_;
  std::size_t at_ = 0;
};

/// Each page needs its frames set up anew.
void set_up_frames() {
  ps_frame(kLinear, 0., 0., 100., 100., {.xbl = 30., .ybl = 30., .xlen = 100., .clip = 1});
  ps_frame(kLogX, 1., -5., 1000., 5., {.xbl = 150., .ybl = 30., .logx = true});
  ps_frame3d(kBox, 0., 10., 0., 10., 0., 1.);
}

void open_document() {
  ps_init({.fileout = "fuzz", .pid = "fuzz"});
  set_up_frames();
}

void new_page(Script& s) {
  ps_init();
  // One pick in four leaves the new page without frames, so that later calls also meet frames not
  // set up on it.
  if (s.pick(4) != 0) set_up_frames();
}

void line(Script& s) {
  const int nf = s.frame();
  // Braces evaluate their initialisers from left to right, so the same bytes always give the same
  // call. As function arguments in parentheses the reads could change places.
  LineOptions o{.x1 = s.position(), .y1 = s.position(), .x2 = s.coordinate(), .y2 = s.coordinate()};
  // The length and the angle come on top of the end point, so a call can carry all of them at
  // once.
  if (s.pick(4) == 0) o.len = s.length();
  if (s.pick(4) == 0) o.ang = s.angle();
  o.ci = s.colour();
  o.lw = s.width();
  o.fill = s.colour();
  o.cl = s.flag();
  o.pm = s.mode();
  ps_line(nf, o);
}

void arc(Script& s) {
  const int nf = s.frame();
  ArcOptions o{.x = s.position(), .y = s.position(), .a1 = s.angle()};
  if (s.flag()) {
    const double sweep = s.angle();
    // Half of the sweeps shrink to a hundredth, which makes very short arcs: 5 becomes 0.05.
    o.a2 = o.a1 + (s.flag() ? sweep : 0.01 * sweep);
  }
  if (s.pick(3) == 0) {
    o.rux = s.coordinate();
  } else {
    // The offset keeps a length of zero from giving a zero radius. The odd length -3 still gives
    // -2.5.
    o.r = s.length() + 0.5;
  }
  if (s.pick(4) == 0) o.ex = 0.5;
  o.ci = s.colour();
  o.lw = s.width();
  o.fill = s.colour();
  o.cl = s.pick(3);
  o.pm = s.mode();
  ps_arc(nf, o);
}

void quad(Script& s) {
  const int nf = s.frame();
  QuadOptions o{.x = s.position(), .y = s.position()};
  // The size is given either by a second corner, which may lie anywhere, or by width and height.
  if (s.flag()) {
    o.x2 = s.coordinate();
    o.y2 = s.coordinate();
  } else {
    o.w = s.length();
    o.h = s.length();
  }
  if (s.pick(3) == 0) o.cr = s.length() * 0.1;
  if (s.pick(3) == 0) o.ref = std::array{0.5, 0.5};
  if (s.pick(4) == 0) o.ang = s.angle();
  o.ci = s.colour();
  o.lw = s.width();
  o.fill = s.colour();
  o.pm = s.mode();
  ps_quad(nf, o);
}

void plot(Script& s, bool as_symbols) {
  const int nf = s.frame();
  const std::vector<double> xy = s.points(6);
  // Each point takes two values. With no points, np is 0 and the sign chosen below makes no
  // difference.
  const int np = static_cast<int>(xy.size() / 2);
  PlotOptions o{.xy = xy};
  o.ci = s.colour();
  o.lw = s.width();
  o.fill = s.colour();
  o.cl = s.flag();
  o.nip = s.pick(3);
  o.pm = s.mode();
  if (as_symbols) {
    constexpr std::array<std::string_view, 4> symbols{"l", "\\154", "u", " "};
    o.sym = symbols[static_cast<std::size_t>(s.pick(symbols.size()))];
    if (s.flag()) o.slw = 0.1;
    if (s.flag()) o.sfs = s.length();
  }
  // A negative count is as likely as a positive one, with the same points behind it.
  ps_plot(nf, s.flag() ? -np : np, o);
}

void arrow(Script& s) {
  const int nf = s.frame();
  const double length = s.length();
  // Half of the heads get the opposite sign of length.
  const double lh = s.flag() ? length : -length;
  ArrowOptions o{.x = s.position(), .y = s.position(), .ang = s.angle()};
  // Declared outside the branch so that the points are still alive when ps_arrow gets the options.
  std::vector<double> curve;
  if (s.pick(3) == 0) {
    curve = s.points(4);
    o.xy = curve;
    // The index runs from 0 to 4 whatever the curve holds, so it can lie beyond a curve of 0 to 4
    // points.
    o.ia = s.pick(5);
  }
  if (s.flag()) o.wd = s.length() * 0.05;
  // Runs from -0.5 for byte 0 to about 1.49 for byte 255, so it passes both 0 and 1.
  if (s.flag()) o.sg = (static_cast<double>(s.byte()) - 64.) / 128.;
  if (s.flag()) o.lsh = s.length();
  o.ci = s.colour();
  o.lw = s.width();
  o.fill = s.colour();
  o.pm = s.mode();
  ps_arrow(nf, lh, o);
}

void axis(Script& s) {
  constexpr std::array<std::string_view, 6> letters{"XxYy", "X", "y", "XYZb", "Aa", "B"};
  const int nf = s.frame();
  AxisOptions o{.nf = nf, .ax = letters[static_cast<std::size_t>(s.pick(letters.size()))]};
  // Only "Aa" gets a length and a range of values of its own. The range starts at 0 and may end at
  // 0 too, or at infinity or NaN.
  if (o.ax->starts_with('A')) {
    o.alen = s.length() + 1.;
    o.vb = 0.;
    o.ve = s.coordinate();
  }
  if (s.flag()) o.glw = 0.1;
  ps_axis(o);
}

void contour(Script& s) {
  const int nx = 2 + s.pick(5);
  const int ny = 2 + s.pick(5);
  std::vector<double> z(static_cast<std::size_t>(nx * ny));
  // Heights are whole numbers from 0 to 15, so equal neighbours and flat cells are common.
  for (double& value : z) value = static_cast<double>(s.pick(16));
  std::vector<double> levels(static_cast<std::size_t>(1 + s.pick(3)));
  // The half keeps a level from ever equalling a height: level 7.5 passes between 7 and 8. Levels
  // come unsorted and may repeat.
  for (double& level : levels) level = static_cast<double>(s.pick(16)) + 0.5;
  ContourOptions o;
  // The colour lists have a fixed size while there are one to three levels, so the two need not
  // match.
  switch (s.pick(3)) {
    case 0:
      o.cfc = {2, 3, 4};
      break;
    case 1:
      o.pal = 1 + s.pick(2);
      break;
    default:
      o.clc = {1, 5};
      break;
  }
  ps_contour(s.flag() ? kLinear : kLogX, nx, ny, z, levels, o);
}

void mesh(Script& s) {
  const int nx = 2 + s.pick(6);
  const int ny = 2 + s.pick(6);
  std::vector<double> z(static_cast<std::size_t>(nx * ny));
  // Scaled to 0 to 1, the height of the 3-D frame.
  for (double& value : z) value = static_cast<double>(s.byte()) / 255.;
  // A vector of bool packs its elements into bits and has no array of bool that a span could view.
  // The array must live until ps_plot3d returns.
  const auto mask = std::make_unique<bool[]>(z.size());
  // About one point in five is masked with false.
  for (std::size_t i = 0; i < z.size(); ++i) mask[i] = s.pick(5) != 0;
  Plot3dOptions o{.cib = s.flag() ? 3 : -1};
  if (s.flag()) o.cit = s.colour();
  if (s.flag()) o.mask = std::span<const bool>(mask.get(), z.size());
  ps_plot3d(kBox, nx, ny, z, o);
}

void frame(Script& s) {
  constexpr std::array<std::string_view, 4> letters{"", "XxYy", "XY", "xy"};
  // Frame 5 is one that Script::frame never picks. Otherwise the linear frame is set up again in
  // the middle of a page, with a new place and size for the calls that follow.
  const int nf = s.pick(3) == 0 ? 5 : kLinear;
  ps_frame(nf, 0., 0., 100., 100.,
           {.xbl = s.length(),
            .ybl = s.length(),
            .xlen = s.length() + 10.,
            .clip = s.pick(3) - 1,
            .fill = s.colour(),
            .ax = letters[static_cast<std::size_t>(s.pick(letters.size()))]});
}

void text(Script& s) {
  constexpr std::array<std::string_view, 3> texts{"w_0", "a\\bf b", "10^{-3}"};
  const int nf = s.frame();
  const std::string_view chosen = texts[static_cast<std::size_t>(s.pick(texts.size()))];
  ps_text(nf, chosen, {.xu = s.position(), .yu = s.position(), .fill = s.colour()});
}

/// Each ends the process with a message.
void fatal_error(Script& s) {
  // All but the last case take a mode from the script, so the error can come with different path
  // modes.
  switch (s.pick(6)) {
    case 0:
      ps_line(kUnset, {.x1 = 1., .y1 = 1., .x2 = 2., .y2 = 2., .pm = s.mode()});
      break;
    case 1:
      ps_arc(kLinear, {.x = 5., .y = 5., .pm = s.mode()});
      break;
    case 2:
      // Three points are announced, but none are handed over.
      ps_plot(kLinear, 3, {.pm = s.mode()});
      break;
    case 3:
      ps_arrow(kLinear, 5., {.pm = s.mode()});
      break;
    case 4:
      ps_quad(kLogX, {.x = 10., .y = 1., .wu = -1., .pm = s.mode()});
      break;
    default:
      ps_plot3d(kLinear, 2, 2, std::array{0., 1., 1., 0.});
      break;
  }
}

// Reads at least one byte, so the loop in main comes to an end. Lines and arrows have two cases
// each and are drawn twice as often.
void run(Script& s) {
  switch (s.pick(18)) {
    case 0:
    case 1:
      line(s);
      break;
    case 2:
      arc(s);
      break;
    case 3:
      quad(s);
      break;
    case 4:
      plot(s, false);
      break;
    case 5:
      plot(s, true);
      break;
    case 6:
    case 7:
      arrow(s);
      break;
    case 8:
      axis(s);
      break;
    case 9:
      contour(s);
      break;
    case 10:
      mesh(s);
      break;
    case 11:
      frame(s);
      break;
    case 12:
      text(s);
      break;
    case 13:
      new_page(s);
      break;
    case 14:
      ps_set({.ci = s.colour(), .lw = s.width()});
      break;
    case 15:
      ps_grid(kLinear, {.xg = "10:+20", .yg = "5,50"});
      break;
    case 16:
      fatal_error(s);
      break;
    default:
      ps_exit();
      // Without the flag the document stays closed, and the next calls meet it in that state.
      if (s.flag()) open_document();
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  std::ifstream file(argv[1], std::ios::binary);
  // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
  // script, and the document then gets its frames alone.
  Script script(std::string(std::istreambuf_iterator<char>(file), {}));

  open_document();
  while (!script.done()) run(script);
  // Also runs when the script has just closed the document itself, so ps_exit can come twice in a
  // row.
  ps_exit();
}
