// Composite paths and the calls that come between their pieces.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::Box;
using support::drawn_by;

using Drawing = std::function<void()>;

constexpr double kPi = std::numbers::pi;

/// A drawing call, and what to call it in a message.
struct Call {
  std::string name;
  Drawing draw;
};

/// Frame 1 lies over 20 to 100 mm both ways, frame 2 over 110 to 190 by 150 to 230, both from 0
/// to 100 user units.
void set_up_frames(int clip) {
  ps_frame(1, 0., 0., 100., 100., {.xbl = 20., .ybl = 20., .xlen = 80., .ylen = 80., .clip = clip});
  ps_frame(2, 0., 0., 100., 100., {.xbl = 110., .ybl = 150., .xlen = 80., .ylen = 80.});
}

/// Draws one page for each entry of `pages` into `name`.ps.
void write_pages(const std::string& name, const std::vector<Drawing>& pages) {
  ps_init({.pform = "A4", .fileout = name, .pid = ""});
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) ps_init();
    pages[i]();
  }
  ps_exit();
}

/// The pixels of each page of `file`.
std::vector<std::string> rendered_pages(const std::string& file, std::size_t count) {
  const auto result = support::run_command(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r100 -sOutputFile=" + file + "_%03d.ppm " +
      file);
  EXPECT_TRUE(result.succeeded) << result.output;
  std::vector<std::string> pages;
  for (std::size_t i = 1; i <= count; ++i) {
    std::ostringstream name;
    name << file << '_' << std::string(i < 10 ? "00" : i < 100 ? "0" : "") << i << ".ppm";
    pages.push_back(support::read_file(name.str()));
  }
  return pages;
}

/// The number of pixels in which two renderings of the same size differ.
std::size_t differing_pixels(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3) count += a.compare(i, 3, b, i, 3) != 0 ? 1 : 0;
  return count;
}

/// Makes the calls of the tables below from a seeded source of numbers.
class CallMaker {
 public:
  explicit CallMaker(unsigned seed) : random_(seed) {}

  double uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
  }
  int pick(int choices) { return std::uniform_int_distribution<int>(0, choices - 1)(random_); }
  double coordinate() { return uniform(5., 95.); }

  /// A call that draws one figure of its own in frame `nf`.
  Call figure(int nf) {
    const double x = coordinate(), y = coordinate(), size = uniform(2., 15.);
    const std::optional<int> fill = pick(2) ? std::optional(2 + pick(5)) : std::nullopt;
    switch (pick(6)) {
      case 0:
        return {"line", [=] { ps_line(nf, {.x1 = x, .y1 = y, .x2 = x + size, .y2 = y - size}); }};
      case 1: {
        const double cr = pick(2) ? 1. : 0.;
        const std::array ref{0.5, pick(2) ? 0.5 : 0.};
        return {
            "rectangle", [=] {
              ps_quad(
                  nf,
                  {.x = x, .y = y, .cr = cr, .w = size, .h = size / 2, .fill = fill, .ref = ref});
            }};
      }
      case 2: {
        const double a1 = uniform(-kPi, kPi), a2 = a1 + uniform(-4., 4.);
        const int cl = pick(3);
        return {"arc", [=] {
                  ps_arc(nf,
                         {.x = x, .y = y, .a1 = a1, .a2 = a2, .r = size, .fill = fill, .cl = cl});
                }};
      }
      case 3: {
        std::vector<double> xy;
        for (int i = 0; i < 2 + pick(4); ++i) xy.insert(xy.end(), {coordinate(), coordinate()});
        const bool cl = pick(2) != 0;
        const int nip = pick(3);
        return {"polyline", [=] {
                  ps_plot(nf, static_cast<int>(xy.size() / 2),
                          {.xy = xy, .fill = fill, .cl = cl, .nip = nip});
                }};
      }
      case 4: {
        std::vector<double> xy{x, y, coordinate(), coordinate()};
        return {"symbols",
                [=] { ps_plot(nf, 2, {.xy = xy, .fill = fill, .sym = "l", .sfs = size}); }};
      }
      default: {
        const double ang = uniform(-kPi, kPi);
        const std::optional<double> lsh = pick(2) ? std::optional(size * 2) : std::nullopt;
        return {"arrow", [=] {
                  ps_arrow(nf, size, {.x = x, .y = y, .ang = ang, .lsh = lsh, .fill = fill});
                }};
      }
    }
  }

  /// Any call that draws without a path mode, in frame 1 or 2.
  Call any() {
    const int nf = 1 + pick(2);
    switch (pick(12)) {
      case 0:
        return {"axes", [=] { ps_axis({.nf = nf, .ax = "XxYy"}); }};
      case 1: {
        const std::optional<int> fill = pick(2) ? std::optional(5) : std::nullopt;
        return {
            "frame with axes", [=] {
              ps_frame(
                  3, 0., 0., 1., 1.,
                  {.xbl = 120., .ybl = 30., .xlen = 60., .ylen = 50., .fill = fill, .ax = "XY"});
            }};
      }
      case 2: {
        const double x = coordinate(), y = coordinate();
        return {"text", [=] { ps_text(nf, "w_0 = 1\\,mm", {.xu = x, .yu = y}); }};
      }
      case 3: {
        std::vector<double> z(25);
        for (double& value : z) value = uniform(0., 10.);
        const bool filled = pick(2) != 0;
        return {"contours", [=] {
                  ps_contour(nf, 5, 5, z, {2.5, 5.},
                             filled ? ContourOptions{.cfc = {3, 4}} : ContourOptions{});
                }};
      }
      case 4:
        return {"grid", [=] { ps_grid(nf, {.xg = "10:+20", .yg = "50"}); }};
      case 5: {
        std::vector<double> z(16);
        for (double& value : z) value = uniform(0., 1.);
        return {"mesh", [=] {
                  ps_frame3d(4, 0., 1., 0., 1., 0., 1.,
                             {.xbl = 130., .ybl = 60., .xlen = 50., .zlen = 20., .ylen = 30.});
                  ps_plot3d(4, 4, 4, z);
                }};
      }
      default:
        return figure(nf);
    }
  }

 private:
  std::mt19937 random_;
};

/// A composite path whose calls may be interrupted by others.
struct CompositePath {
  std::vector<std::vector<Call>> between;  ///< The calls after each piece but the last.
  int pieces = 0;
  bool filled = false;

  void draw(bool with_calls) const {
    for (int i = 0; i < pieces; ++i) {
      const double y = 10. + 20. * i;
      const std::string_view pm = i == 0 ? "b" : i + 1 == pieces ? "e" : "c";
      if (i == 1) {
        ps_arc(1, {.x = 60., .y = y, .a1 = -kPi / 2, .a2 = kPi / 2, .r = 8., .pm = pm});
      } else {
        // Only the end paints, in a style of its own.
        const bool ends = i + 1 == pieces;
        ps_line(1, {.x1 = 10. + 5. * i,
                    .y1 = y,
                    .x2 = 80.,
                    .y2 = y + 5.,
                    .ci = ends ? std::optional(1) : std::nullopt,
                    .lw = ends ? std::optional(0.3) : std::nullopt,
                    .fill = ends && filled ? std::optional(6) : std::nullopt,
                    .pm = pm});
      }
      if (with_calls && i + 1 < pieces) {
        for (const Call& call : between[static_cast<std::size_t>(i)]) call.draw();
      }
    }
  }

  /// The same calls first, and then the path alone.
  void draw_calls_first() const {
    for (const auto& calls : between) {
      for (const Call& call : calls) call.draw();
    }
    draw(false);
  }

  std::string description() const {
    std::string text = std::to_string(pieces) + " pieces" + (filled ? ", filled:" : ":");
    for (std::size_t i = 0; i < between.size(); ++i) {
      for (const Call& call : between[i]) text += " " + call.name + " after " + std::to_string(i);
    }
    return text;
  }
};

TEST(Path, CallsWithoutAModeAreDrawnWholeApartFromAnOpenPath) {
  // In a clipping frame the calls must lie within it, as they are drawn within the path's clip.
  CallMaker maker(17);
  std::vector<CompositePath> paths;
  std::vector<int> clips;
  for (int i = 0; i < 240; ++i) {
    const int clip = i % 4 == 0 ? 1 : 0;
    CompositePath& path = paths.emplace_back();
    path.pieces = 2 + maker.pick(3);
    path.filled = maker.pick(2) != 0;
    path.between.resize(static_cast<std::size_t>(path.pieces - 1));
    for (auto& calls : path.between) {
      for (int k = maker.pick(3); k > 0; --k) calls.push_back(clip ? maker.figure(1) : maker.any());
    }
    clips.push_back(clip);
  }

  std::vector<Drawing> inside, first;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    inside.push_back([&, i] {
      set_up_frames(clips[i]);
      paths[i].draw(true);
    });
    first.push_back([&, i] {
      set_up_frames(clips[i]);
      paths[i].draw_calls_first();
    });
  }
  support::capture([&] {
    write_pages("inside", inside);
    write_pages("first", first);
  });
  ASSERT_TRUE(support::runs_cleanly("inside.ps"));
  ASSERT_TRUE(support::runs_cleanly("first.ps"));
  const auto drawn_inside = rendered_pages("inside.ps", paths.size());
  const auto drawn_first = rendered_pages("first.ps", paths.size());
  // Going back to the page's origin may round the last digit of a position differently.
  constexpr std::size_t kRoundedPixels = 6;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_LE(differing_pixels(drawn_inside[i], drawn_first[i]), kRoundedPixels)
        << "page " << i + 1 << ", clip " << clips[i] << ", " << paths[i].description();
  }
}

TEST(Path, ANewPageEndsThePathsLeftOpenUnpainted) {
  // Each leaves a path open that a new page must end: with its group, its joins or its heads.
  const std::vector<std::function<void(double, double)>> open_paths{
      [](double x, double y) { ps_line(1, {.x1 = x, .y1 = y, .x2 = 90., .pm = "b"}); },
      [](double x, double y) {
        ps_line(1, {.x1 = x, .y1 = y, .x2 = 90., .pm = "b"});
        ps_arc(1, {.x = x, .y = y, .r = 5., .cl = 2, .pm = "c"});
      },
      [](double x, double y) {
        ps_plot(1, 2, {.xy = std::vector{x, y, 90., 90.}, .pm = "s"});
      },
      [](double x, double y) {
        ps_line(1, {.x1 = x, .y1 = y, .x2 = 90., .pm = "b"});
        ps_plot(1, 2, {.xy = std::vector{x, y, 90., 90.}, .pm = "s"});
      },
      [](double x, double y) { ps_arrow(1, 5., {.x = x, .y = y, .pm = "b"}); },
      [](double x, double y) {
        ps_line(1, {.x1 = x, .y1 = y, .x2 = 90., .pm = "b"});
        ps_line(1, {.x1 = y, .y1 = x, .x2 = 90., .pm = "b"});
      },
      [](double x, double y) {
        ps_line(1, {.x1 = x, .y1 = y, .x2 = 90., .pm = "b"});
        ps_arrow(1, 5., {.x = y, .y = x, .lsh = 10., .pm = "c"});
      },
  };
  CallMaker maker(5);
  std::vector<Drawing> left_open, never_begun;
  for (int i = 0; i < 42; ++i) {
    const auto& open_path = open_paths[static_cast<std::size_t>(i) % open_paths.size()];
    const double x = maker.coordinate(), y = maker.coordinate();
    Call call = maker.any();
    const auto next_page = [=] {
      set_up_frames(0);
      ps_quad(1, {.x = y, .y = x, .w = 20., .fill = 3});
      call.draw();
      ps_text(1, "page");
    };
    left_open.push_back([=] {
      set_up_frames(i % 2);
      open_path(x, y);
    });
    left_open.push_back(next_page);
    never_begun.push_back([=] { set_up_frames(i % 2); });
    never_begun.push_back(next_page);
  }
  const support::Terminal terminal = support::capture([&] {
    write_pages("left_open", left_open);
    write_pages("never_begun", never_begun);
  });
  EXPECT_EQ(support::count_of(terminal.err, "A path is still open at the end of the page!"), 42);
  ASSERT_TRUE(support::runs_cleanly("left_open.ps"));
  const auto drawn = rendered_pages("left_open.ps", left_open.size());
  const auto expected = rendered_pages("never_begun.ps", never_begun.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // A head is painted at once.
    const bool has_head = (i / 2) % open_paths.size() >= 4 && (i / 2) % open_paths.size() != 5;
    if (i % 2 == 1 || !has_head) {
      EXPECT_EQ(differing_pixels(drawn[i], expected[i]), 0U) << "page " << i + 1;
    }
  }
}

TEST(Path, LeavesThePenAsItFoundIt) {
  // A piece with a style changes the line width for the rest of its path, and the path's end puts
  // back the one before. A call in between or a path begun within must not make the library forget
  // which that is: an arrow head without a width of its own would be pulled back by the wrong one.
  const std::vector<std::string_view> begins{"s", "b", "bb", "sb", "bs"};
  CallMaker maker(3);
  for (int i = 0; i < 40; ++i) {
    const std::string_view begin = begins[static_cast<std::size_t>(i) % begins.size()];
    const double width = maker.uniform(1.5, 3.);
    const Call call = maker.figure(0);
    const double x = maker.uniform(20., 180.), y = maker.uniform(20., 250.);
    SCOPED_TRACE(testing::Message() << "begun with " << begin << ", " << call.name);
    const support::Picture picture = support::picture_of([&] {
      for (const char pm : begin) {
        ps_plot(0, 2, {.xy = std::vector{x, y, x + 10., y}, .pm = std::string(1, pm)});
        if (pm == begin.front()) {
          ps_line(0, {.x1 = x, .y1 = y, .x2 = x + 10., .lw = width, .pm = "c"});
          call.draw();
        }
      }
      for (std::size_t k = 0; k < begin.size(); ++k) ps_line(0, {.x1 = x, .y1 = y, .pm = "e"});
      ps_arrow(0, 5., {.x = 150., .y = 280.});
    });
    EXPECT_NEAR(picture.ink_within({100., 265., 205., 295.}).right, 150., 0.3);
  }
}

/// A straight piece of a path, in mm on the page.
struct Segment {
  double x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& stream, const Segment& s) {
  return stream << '(' << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ')';
}

/// For each page of `file`, the closing segments of the subpaths that it strokes: from the last
/// point of each to its start.
std::vector<std::vector<Segment>> closings_stroked(const std::string& file) {
  support::write_file("closings.ps", R"(
/QTpoint { transform matrix defaultmatrix itransform } bind def
/QTmm { 25.4 mul 72 div =only ( ) print } bind def
/stroke {
  gsave flattenpath
  { QTpoint 2 copy /QTsy exch def /QTsx exch def /QTy exch def /QTx exch def }
  { QTpoint /QTy exch def /QTx exch def }
  { 6 { pop } repeat }
  { (close ) print QTx QTmm QTy QTmm QTsx QTmm QTsy QTmm () = /QTx QTsx def /QTy QTsy def }
  pathforall grestore systemdict /stroke get exec
} bind def
/showpage { (page) = systemdict /showpage get exec } bind def
)");
  const auto result =
      support::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage closings.ps " + file);
  EXPECT_TRUE(result.succeeded) << result.output;
  std::vector<std::vector<Segment>> pages(1);
  std::istringstream output(result.output);
  for (std::string word; output >> word;) {
    if (word == "page") pages.emplace_back();
    if (word != "close") continue;
    Segment& s = pages.back().emplace_back();
    output >> s.x1 >> s.y1 >> s.x2 >> s.y2;
  }
  pages.pop_back();
  return pages;
}

/// A figure that is closed by nature, drawn as a piece of a path, and where it closes.
struct ClosedFigure {
  std::string name;
  std::function<void(std::string_view pm)> draw;
  Segment closing;
};

/// The point (u, v) of a figure turned by `ang` about (x, y), in mm on the page.
std::array<double, 2> turned(double x, double y, double ang, double u, double v) {
  return {x + u * std::cos(ang) - v * std::sin(ang), y + u * std::sin(ang) + v * std::cos(ang)};
}

ClosedFigure closed_figure(CallMaker& maker) {
  const double x = maker.uniform(40., 160.), y = maker.uniform(40., 160.);
  const double ang = maker.pick(2) ? maker.uniform(-kPi, kPi) : 0.;
  const double w = maker.uniform(2., 40.), h = maker.uniform(2., 40.);
  const int kind = maker.pick(4);
  if (kind < 2) {
    // Square corners close on the left side, round ones in the middle of the lower side.
    const double cr = kind == 1 ? maker.uniform(0.2, std::min(w, h) / 2.) : 0.;
    const std::array ref{maker.pick(3) / 2., maker.pick(3) / 2.};
    const double u0 = -ref[0] * w, v0 = -ref[1] * h;
    const auto [x1, y1] = turned(x, y, ang, u0 + (cr > 0. ? cr : 0.), v0 + (cr > 0. ? 0. : h));
    const auto [x2, y2] = turned(x, y, ang, u0 + (cr > 0. ? w / 2. : 0.), v0);
    return {cr > 0. ? "rounded rectangle" : "rectangle",
            [=](std::string_view pm) {
              ps_quad(0,
                      {.x = x, .y = y, .cr = cr, .w = w, .h = h, .ang = ang, .ref = ref, .pm = pm});
            },
            {x1, y1, x2, y2}};
  }
  // Sectors close to the centre, chords to the start; some arcs are flat enough for two lines.
  const bool flat = maker.pick(3) == 0;
  const double r = flat ? maker.uniform(2., 20.) : w;
  const double a1 = maker.uniform(-kPi, kPi);
  const double a2 = a1 + (flat ? maker.uniform(-0.2, 0.2) : maker.uniform(-6., 6.));
  const double ex = maker.pick(2) ? maker.uniform(0.5, 2.) : 1.;
  const int cl = kind == 2 ? 2 : 1;
  const auto at = [&](double a) {
    return turned(x, y, ang, r * ex * std::cos(a), r * std::sin(a));
  };
  const auto [x1, y1] = at(a2);
  const auto [x2, y2] = cl == 2 ? std::array{x, y} : at(a1);
  return {cl == 2 ? "sector" : "chord",
          [=](std::string_view pm) {
            ps_arc(0, {.x = x,
                       .y = y,
                       .a1 = a1,
                       .a2 = a2,
                       .r = r,
                       .ang = ang,
                       .ex = ex,
                       .ey = 1.,
                       .cl = cl,
                       .pm = pm});
          },
          {x1, y1, x2, y2}};
}

TEST(Path, EachClosedFigureClosesItsOwnPiece) {
  CallMaker maker(11);
  std::vector<ClosedFigure> figures;
  std::vector<Drawing> pages;
  for (int i = 0; i < 300; ++i) {
    const ClosedFigure& figure = figures.emplace_back(closed_figure(maker));
    const double x = maker.uniform(10., 190.), y = maker.uniform(10., 280.);
    const bool ends = maker.pick(2) != 0;
    const bool arc_before = maker.pick(3) == 0;
    pages.push_back([=] {
      ps_line(0, {.x1 = x, .y1 = y, .x2 = 100., .y2 = 150., .pm = "b"});
      if (arc_before) ps_arc(0, {.x = y, .y = x, .a2 = 1., .r = 10., .pm = "c"});
      figure.draw(ends ? "e" : "c");
      if (!ends) ps_line(0, {.x1 = y, .y1 = x, .x2 = 50., .y2 = 50., .pm = "e"});
    });
  }
  write_pages("closed", pages);
  const auto closings = closings_stroked("closed.ps");
  ASSERT_EQ(closings.size(), figures.size());
  constexpr double kTolerance = 0.01;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const Segment& expected = figures[i].closing;
    ASSERT_EQ(closings[i].size(), 1U) << "page " << i + 1 << ", " << figures[i].name;
    const Segment& drawn = closings[i][0];
    const double error =
        std::max({std::abs(drawn.x1 - expected.x1), std::abs(drawn.y1 - expected.y1),
                  std::abs(drawn.x2 - expected.x2), std::abs(drawn.y2 - expected.y2)});
    EXPECT_LE(error, kTolerance) << "page " << i + 1 << ", " << figures[i].name << ": " << drawn
                                 << " in place of " << expected;
  }
}

TEST(Path, AFigureBeyondTheInterpretersReachClosesItsOwnPiece) {
  // Sectors and chords more than 5 m off the page are drawn as lines. Their closing lies as far
  // off as they do, and must not come back to the start of the path on the page.
  CallMaker maker(23);
  std::vector<Drawing> pages;
  for (int i = 0; i < 40; ++i) {
    const double x = maker.uniform(40., 160.), y = maker.uniform(40., 250.);
    const double r = maker.uniform(7e3, 5e4), a1 = maker.uniform(0.3, 1.2);
    const double a2 = a1 + maker.uniform(0.2, 1.);
    const int cl = i % 2 == 0 ? 1 : 2;
    // A sector's centre lies 10 m off too, beyond its arc.
    const double cx = cl == 1 ? x : x - 1e4 * std::cos(a1),
                 cy = cl == 1 ? y : y - 1e4 * std::sin(a1);
    pages.push_back([=] {
      ps_line(0, {.x1 = 20., .y1 = 20., .x2 = 100., .y2 = 150., .pm = "b"});
      ps_arc(0, {.x = cx,
                 .y = cy,
                 .a1 = a1,
                 .a2 = a2,
                 .r = r + (cl == 1 ? 0. : 1e4),
                 .cl = cl,
                 .pm = "c"});
      ps_line(0, {.x1 = 30., .y1 = 270., .x2 = 50., .y2 = 50., .pm = "e"});
    });
  }
  write_pages("far", pages);
  const auto closings = closings_stroked("far.ps");
  ASSERT_EQ(closings.size(), pages.size());
  for (std::size_t i = 0; i < closings.size(); ++i) {
    for (const Segment& drawn : closings[i]) {
      // The distance of the page's middle from the closing segment.
      const double dx = drawn.x2 - drawn.x1, dy = drawn.y2 - drawn.y1;
      const double t = std::clamp(
          ((105. - drawn.x1) * dx + (148. - drawn.y1) * dy) / std::max(dx * dx + dy * dy, 1e-30),
          0., 1.);
      EXPECT_GE(std::hypot(drawn.x1 + t * dx - 105., drawn.y1 + t * dy - 148.), 1000.)
          << "page " << i + 1 << ": " << drawn;
    }
  }
}

/// The distance of `p` from the polyline through `vertices`.
double distance_from(const support::PagePoint& p, const std::vector<support::PagePoint>& vertices) {
  double least = std::hypot(p.x - vertices[0].x, p.y - vertices[0].y);
  for (std::size_t k = 1; k < vertices.size(); ++k) {
    const support::PagePoint &a = vertices[k - 1], &b = vertices[k];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0., 1.);
    least = std::min(least, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return least;
}

TEST(Path, AGroupBegunUnderAPathWithoutJoinsLeavesTheOuterGroupAsItWas) {
  // A path without joins ("s") inside a composite path hides the outer group; a group begun within
  // it shares the procedures of the outer one all the same. The outer path must go on where it was.
  const std::vector<std::pair<std::string, std::function<void(double, double)>>> hidden_groups{
      {"path",
       [](double x, double y) {
         ps_line(0, {.x1 = x, .y1 = y, .x2 = x + 30., .y2 = y - 20., .pm = "b"});
         ps_line(0, {.x1 = y, .y1 = x, .x2 = x, .y2 = 20., .pm = "e"});
       }},
      {"arrow", [](double x, double y) { ps_arrow(0, 4., {.x = x, .y = y, .lsh = 15.}); }},
      {"head",
       [](double x, double y) {
         ps_arrow(0, 4., {.x = x, .y = y, .pm = "b"});
         ps_line(0, {.x1 = x, .y1 = y, .x2 = 10., .y2 = 10., .pm = "e"});
       }},
  };
  CallMaker maker(29);
  std::vector<Drawing> pages;
  std::vector<std::vector<support::PagePoint>> outer_paths;
  std::vector<std::string> names;
  for (int i = 0; i < 36; ++i) {
    const auto& entry = hidden_groups[static_cast<std::size_t>(i) % 3];
    const std::function<void(double, double)> hidden_group = entry.second;
    const bool first_skipped = i % 2 == 1;
    std::vector<Segment> pieces;
    for (int k = 0; k < 2 + maker.pick(3); ++k) {
      const double x = maker.uniform(10., 190.), y = maker.uniform(10., 280.);
      pieces.push_back({x, y, x + maker.uniform(-30., 30.), y + maker.uniform(-30., 30.)});
    }
    const double x = maker.uniform(20., 180.), y = maker.uniform(20., 270.);
    std::vector<support::PagePoint>& outer = outer_paths.emplace_back();
    for (std::size_t k = first_skipped ? 1 : 0; k < pieces.size(); ++k) {
      outer.push_back({pieces[k].x1, pieces[k].y1});
      outer.push_back({pieces[k].x2, pieces[k].y2});
    }
    names.push_back(entry.first + (first_skipped ? ", first piece left out" : ""));
    pages.push_back([=] {
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Segment& s = pieces[k];
        const double x1 = k == 0 && first_skipped ? std::numeric_limits<double>::infinity() : s.x1;
        const std::string_view pm = k == 0 ? "b" : k + 1 == pieces.size() ? "e" : "c";
        ps_line(0, {.x1 = x1, .y1 = s.y1, .x2 = s.x2, .y2 = s.y2, .pm = pm});
        if (k == 0) {
          ps_plot(0, 2, {.xy = std::vector{x, y, y / 2., x}, .pm = "s"});
          hidden_group(x, y);
          ps_line(0, {.x1 = y / 2., .y1 = x, .x2 = 100., .y2 = 100., .pm = "e"});
        }
      }
    });
  }
  constexpr double kTolerance = 0.01;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i << ", " << names[i]);
    const std::string file = "hidden_" + std::to_string(i);
    support::capture([&] { write_pages(file, {pages[i]}); });
    const testing::AssertionResult clean = support::runs_cleanly(file + ".ps");
    EXPECT_TRUE(clean);
    if (!clean) continue;
    // The outer path is stroked last, after the paths within it.
    const auto strokes = support::stroked_paths(file + ".ps", 720);
    ASSERT_FALSE(strokes.empty());
    const std::vector<support::PagePoint>& outer = outer_paths[i];
    double worst = 0.;
    for (const auto& subpath : strokes.back()) {
      for (const support::PagePoint& p : subpath) worst = std::max(worst, distance_from(p, outer));
    }
    EXPECT_LE(worst, kTolerance);
    for (const support::PagePoint& vertex : outer) {
      double nearest = 1e300;
      for (const auto& subpath : strokes.back()) {
        for (const support::PagePoint& p : subpath) {
          nearest = std::min(nearest, std::hypot(p.x - vertex.x, p.y - vertex.y));
        }
      }
      EXPECT_LE(nearest, kTolerance) << "at (" << vertex.x << ", " << vertex.y << ")";
    }
  }
}

/// A figure of `maker`'s choice on the page, drawn in path mode `pm`.
std::function<void(std::string_view pm)> figure_in_mode(CallMaker& maker) {
  const double x = maker.uniform(20., 190.), y = maker.uniform(20., 280.);
  const double size = maker.uniform(3., 20.);
  const std::optional<int> fill = maker.pick(2) ? std::optional(2 + maker.pick(5)) : std::nullopt;
  const std::optional<double> lw = maker.pick(3) == 0 ? std::optional(1.5) : std::nullopt;
  switch (maker.pick(5)) {
    case 0:
      return [=](std::string_view pm) {
        ps_line(0, {.x1 = x, .y1 = y, .x2 = x - size, .y2 = y - size, .lw = lw, .pm = pm});
      };
    case 1: {
      const double cr = maker.pick(2) ? 1. : 0.;
      return [=](std::string_view pm) {
        ps_quad(0, {.x = x,
                    .y = y,
                    .cr = cr,
                    .w = size,
                    .h = size / 2.,
                    .lw = lw,
                    .fill = fill,
                    .pm = pm});
      };
    }
    case 2: {
      const double a1 = maker.uniform(-kPi, kPi), a2 = a1 + maker.uniform(0.5, 6.);
      const int cl = maker.pick(3);
      return [=](std::string_view pm) {
        ps_arc(0, {.x = x,
                   .y = y,
                   .a1 = a1,
                   .a2 = a2,
                   .r = size,
                   .lw = lw,
                   .fill = fill,
                   .cl = cl,
                   .pm = pm});
      };
    }
    case 3: {
      const std::vector<double> xy{x, y, x - size, y, x, y - size};
      return [=](std::string_view pm) {
        ps_plot(0, 3, {.xy = xy, .lw = lw, .fill = fill, .cl = true, .pm = pm});
      };
    }
    default: {
      const double ang = maker.uniform(-kPi, kPi);
      const std::optional<double> lsh = maker.pick(2) ? std::optional(size) : std::nullopt;
      return [=](std::string_view pm) {
        ps_arrow(0, size / 2.,
                 {.x = x, .y = y, .ang = ang, .lsh = lsh, .lw = lw, .fill = fill, .pm = pm});
      };
    }
  }
}

TEST(Path, AMiddlePieceWithNoPathBegunIsAPathOfItsOwn) {
  // Drawn as without a mode, on the page where it is drawn and there alone.
  CallMaker maker(37);
  std::vector<Drawing> in_mode, without_mode;
  std::vector<std::string> modes;
  for (int i = 0; i < 60; ++i) {
    const auto first = figure_in_mode(maker), second = figure_in_mode(maker);
    const std::string pm = i % 3 == 2 ? "x" : "c";
    in_mode.push_back([=] { first(pm); });
    in_mode.push_back([=] { second(pm); });
    without_mode.push_back([=] { first(""); });
    without_mode.push_back([=] { second(""); });
    modes.insert(modes.end(), 2, pm);
  }
  write_pages("middle_alone", in_mode);
  write_pages("whole", without_mode);
  ASSERT_TRUE(support::runs_cleanly("middle_alone.ps"));
  const auto drawn = rendered_pages("middle_alone.ps", in_mode.size());
  const auto expected = rendered_pages("whole.ps", without_mode.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(differing_pixels(drawn[i], expected[i]), 0U)
        << "page " << i + 1 << ", mode " << modes[i];
  }
}

TEST(Path, AFarOffPieceLeavesWhatFollowsInPlace) {
  // A rotated, sheared, stretched or shifted piece 10 m to 10²⁵ mm off, within a path that a line
  // begins or that the piece begins itself. A rectangle drawn apart after it, on the page, keeps
  // its corners to a fraction of the 0.001 mm that the document writes, and the document reads.
  std::mt19937 random(2201);
  std::uniform_real_distribution<double> unit(0., 1.);
  struct Case {
    double x, y, w, h;
  };
  std::vector<Case> cases;
  std::vector<Drawing> pages;
  for (int i = 0; i < 80; ++i) {
    const double distance = std::pow(10., 4. + 21. * unit(random));
    const double towards = 2 * kPi * unit(random), ang = 2 * kPi * unit(random);
    const double fx = 105. + distance * std::cos(towards), fy = 148. + distance * std::sin(towards);
    // To the document's 0.001 mm, so that the rectangle is drawn where it is given.
    const auto written = [](double mm) { return std::round(mm * 1e3) / 1e3; };
    const Case c{written(20. + 100. * unit(random)), written(20. + 200. * unit(random)),
                 written(5. + 60. * unit(random)), written(5. + 60. * unit(random))};
    const bool begins = i % 5 == 4;
    const std::string_view pm = begins ? "b" : "c";
    const int kind = i % 4;
    cases.push_back(c);
    pages.push_back([=] {
      ps_set({.lw = 0.});
      if (!begins) ps_line(0, {.x1 = 10., .y1 = 10., .x2 = 20., .y2 = 10., .pm = "b"});
      if (kind == 0)
        ps_line(0, {.x1 = fx, .y1 = fy, .len = 10., .ang = ang, .shear = 0.3, .pm = pm});
      if (kind == 1) ps_arrow(0, 5., {.x = fx, .y = fy, .ang = ang, .fill = 3, .pm = pm});
      if (kind == 2)
        ps_quad(0,
                {.x = fx, .y = fy, .w = 20., .h = 7., .ang = ang, .ref = {{0.3, 0.6}}, .pm = pm});
      if (kind == 3)
        ps_arc(0, {.x = fx, .y = fy, .r = 3., .ang = ang, .ex = 1.7, .ey = 0.3, .pm = pm});
      ps_quad(0, {.x = c.x, .y = c.y, .w = c.w, .h = c.h});
      ps_line(0, {.x1 = 80., .y1 = 80., .x2 = 90., .y2 = 80., .pm = "e"});
    });
  }
  write_pages("far", pages);
  ASSERT_TRUE(support::runs_cleanly("far.ps"));
  // Two strokes a page: the rectangle's, then the path's.
  const auto strokes = support::stroked_paths("far.ps");
  ASSERT_EQ(strokes.size(), 2 * cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Box drawn{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& subpath : strokes[2 * i]) {
      for (const support::PagePoint p : subpath) {
        drawn = {std::min(drawn.left, p.x), std::min(drawn.bottom, p.y), std::max(drawn.right, p.x),
                 std::max(drawn.top, p.y)};
      }
    }
    // The document turns its tenths of a millimetre into points by a factor of six digits.
    constexpr double k = 0.283465 / (72. / 254.);
    EXPECT_THAT(drawn, support::is_box({k * c.x, k * c.y, k * (c.x + c.w), k * (c.y + c.h)}, 2e-4))
        << "page " << i + 1;
  }
}

}  // namespace
}  // namespace quillo
