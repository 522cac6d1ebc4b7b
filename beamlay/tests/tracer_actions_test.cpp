// Action strings, the choice of the next surface, saved segments, and traces that must be ended.

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "support/trace_checks.hpp"

namespace {

using namespace beamlay;
using namespace support;
using testing::HasSubstr;
using testing::Not;
using Tracer = TracerTest;

class ActionString : public TracerTest {
 protected:
  /// What a surface does to `visits` beams in turn: a word for each, of the letters r and t for its
  /// outgoing beams in the order of tracing, or d for none.
  std::string effects_of(const std::string& actions, int visits) {
    read("b 0, 0, 1\nc " + actions + ", 100, 0, 10\nc d, -10, 0, 10\nc d, 200, 0, 10");
    std::string effects;
    complaints_.clear();
    for (int visit = 0; visit < visits; ++visit) {
      complaints_ += capture([] { bl_trace(); }).err;
      std::string word;
      for (int ir = model().bm(1).seg.first + 1; ir <= records().irn; ++ir) {
        if (records().rs(ir).s2 > 1) word += records().rs(ir).s2 == 2 ? 'r' : 't';
      }
      effects += (visit > 0 ? " " : "") + (word.empty() ? "d" : word);
    }
    return effects;
  }

  std::string complaints_;
};

TEST_F(ActionString, IsWorkedOffFromVisitToVisit) {
  bl_set({.mnrp = 2});
  const struct {
    std::string actions, effects, complaint;
  } cases[] = {
      {"tr", "t r r r d d",
       "Maximum number of executions (2) of last action reached for surface 1"},
      {"{rt}2d", "r t r t d d d d", ""},
      {"{r}2{t}3n", "r r t t t t t t t", ""},
      {"{rt}", "r t r t d d", "executions (2)"},
      {"[{r}5]", "r r r r r d d d d", "executions (5)"},
      {"hrh", "t r t t t t t", ""},
      {"[h]r", "t r", ""},
      {"s(t)r", "rt r", ""},
      {"s(rt)srt", "trtr t", ""},
      {"st+0", "tt t", ""},
      {"{st}2r", "rtt r", ""},
      {"s(tr)", "tr d", "executions (2)"},
      {"s(tr", "rtr r", ""},
      {"r-t", "r t", "Action string of surface 1 (\"\"):\n     Sign without a digit!"},
      {"]r", "r", "Opening bracket missing!  Ignored."},
      {"[[r", "r", "Protected ranges must not be nested!"},
      {"(r", "r", "Misplaced parenthesis!  Ignored."},
      {"}2r", "r", "Opening brace missing!  Ignored."},
      {"{{r}2t", "r r t", "Repetition ranges must not be nested!"},
      {"s([t)r", "rt", "Misplaced bracket or brace!  Ignored."},
      {"ssrsst", "r", "Misplaced split or cavity!  Ignored."},
      {"i(r)i(t)", "d d", "Pending interference not yet finished!"},
  };
  for (const auto& [actions, effects, complaint] : cases) {
    SCOPED_TRACE(actions);
    EXPECT_EQ(effects_of(actions, count_of(effects, " ") + 1), effects);
    EXPECT_THAT(complaints_, HasSubstr(complaint));
    EXPECT_EQ(complaints_.empty(), complaint.empty()) << complaints_;
  }
  read("b 0, 0, 1\nc 2r, 100, 0, 10 # M");
  EXPECT_FATAL(bl_trace(), "Illegal character \"2\" in action string at surface \"# M\"!");
}

TEST_F(Tracer, FindsTheNearestOfManyScatteredSurfaces) {
  std::mt19937 random(1);
  const auto number = [&](int most) { return std::to_string(random() % (100 * most) / 100.); };
  std::string layout = "b 500, 500, 1, ag=17\n";
  for (int k = 0; k < 4000; ++k) {
    layout += "c r, " + number(1000) + ", " + number(1000) + ", 8, ag=" + number(360) + "\n";
  }
  bl_set({.mnrp = 1000});
  trace(layout);
  ASSERT_GT(records().irn, 100);

  for (int ir = 1; ir <= records().irn; ++ir) {
    const RaySegment& segment = records().rs(ir);
    const RaySegment& parent = records().rs(segment.par);
    for (int isf = 1; isf <= model().ns(); ++isf) {
      if (isf == segment.s2 || isf == parent.s2) continue;
      const SurfacePoint a = sf(isf).to_local(parent.end());
      const SurfacePoint b = sf(isf).to_local(segment.end());
      const bool crosses = a.u * b.u < 0 && std::abs(a.v + (b.v - a.v) * a.u / (a.u - b.u)) < 8;
      ASSERT_FALSE(crosses) << "segment " << ir << " passes through surface " << isf;
    }
  }
}

TEST_F(Tracer, MeetsTheBulgeOfAStronglyCurvedSurfaceAndOnlyOneOfTwoCoincidentMirrors) {
  trace(R"(b 8, -50, 0.1, ag=88
           c d, 0, 0, 19, rc=20  # Bowl)");
  EXPECT_NEAR(distance(hit_on("# Bowl").end(), {20, 0}), 20, 1e-9);

  trace(R"(b 0, 0, 1
           c r, 100, 0, 10  # Lower
           c r, 100, 0, 10  # Upper)");
  EXPECT_EQ(hits_on("# Upper").size(), 1u);
  EXPECT_EQ(hits_on("# Lower").size(), 0u);
}

TEST(TracerInFrame, EndsWhereTheBeamLeavesItsLastFrame) {
  start_with_drawing();
  bl_frame(-10., -50., 200., 50., {.scale = 0.5});
  read_layout("b 0, 0, 1");
  bl_trace();
  EXPECT_EQ(state().trace.irn, 1);
  EXPECT_THAT(state().trace.rs(1).end(), IsAt(200, 0));
  EXPECT_EQ(state().trace.rs(1).cp, kStartMedium);
}

TEST_F(Tracer, ARestartedBeamGoesOnLikeTheOriginal) {
  // Rounding leaves the saved point on either side of the tilted surfaces.
  bl_set({.n = 2, .rix = {1.8}});
  for (int tilt = 1; tilt < 30; ++tilt) {
    for (const std::string_view label : {"# Front", "# Joint 1", "# Joint 2", "# Back"}) {
      SCOPED_TRACE(std::to_string(tilt) + std::string(label));
      trace("b 0, 0.3, 0.5, ag=0.1\nc d, 1100, 0, 50 # End\no 1000, 0, " + std::to_string(tilt) +
                R"(
                 d t, 0, 0, 20, rc=200, t=0.9  # Front
                 + t, dx=10                    # Joint 1
                 d t, 10, 0, 20, m=2           # Joint 2
                 + t, dx=5                     # Back
                 o 0, 0)",
            {.surfs = label});
      bl_input({.rsl = label});
      bl_trace({.ib = 2});
      const std::vector<RaySegment> ends = hits_on("# End");
      ASSERT_EQ(ends.size(), 2u);
      EXPECT_THAT(ends[1].end(), IsAt(ends[0].x2, ends[0].y2));
      EXPECT_THAT(ends[1].power(), IsCloseTo(0.9));
      expect_beam(ends[1], {ends[0].z2.t, ends[0].z0.t}, {ends[0].z2.s, ends[0].z0.s});
    }
  }
}

TEST_F(Tracer, SavesTheHitThatIsAskedFor) {
  bl_set({.tlt = 1});  // The silent run must not count.
  const std::string complaints = trace_complaints(R"(b 50, 0, 0.5
                                                     c rrdt, 100, 0, 10  # A
                                                     c r, 0, 0, 10       # B
                                                     c d, 200, 0, 10     # End)",
                                                  {.surfs = "# A@2,# A, # B@5, # C, # B@1x, "});
  std::vector<int> segments;
  for (const SavedSegment& saved : records().sr) segments.push_back(saved.seg);
  EXPECT_THAT(segments, testing::ElementsAre(3, 5, 4, 0));
  EXPECT_THAT(complaints, HasSubstr("Only 2 hit(s) found at surface '# B@5'!  Last one saved."));
  EXPECT_THAT(complaints, HasSubstr("No hit found at surface '# C'!"));
  EXPECT_THAT(complaints, HasSubstr("Unreadable hit number in '# B@1x'!"));

  bl_input({.rsl = "# A"});  // Goes on behind the dump.
  bl_trace({.ib = 2});
  expect_beam(hit_on("# End"), waist(0.5) + 550., waist(0.5) + 550.);
}

TEST_F(Tracer, RefusesWhatCannotBeTraced) {
  EXPECT_FATAL(bl_trace(), "No optical component data read in yet!");
  EXPECT_THAT(trace_complaints("c r, 0, 0, 1"), HasSubstr("There is no initial beam!  BL_TRACE"));
  for (const int ib : {-1, 0, 2}) {
    EXPECT_THAT(trace_complaints("b 0, 0, 1", {.ib = ib}),
                HasSubstr("There is no initial beam #" + std::to_string(ib) + "!"));
    EXPECT_EQ(records().ib_, 0);
  }
  read("b 0, 0, 1, m=3");
  EXPECT_FATAL(bl_trace(), "No refractive index defined for medium #3 !");
  bl_set({.n = 4, .rix = {1.2}});
  EXPECT_FATAL(bl_trace(), "Medium #3 undefined or illegal!");
  bl_set({.n = 3, .rix = {1e300}});
  EXPECT_FATAL(bl_trace(), "Medium #3 undefined or illegal!");
  bl_set({.n = 0, .rix = {-1.}});
  EXPECT_FATAL(bl_trace(), "Medium #0 undefined or illegal!");
}

TEST_F(Tracer, StopsABeamThatLeavesAComponentAtACorner) {
  // A block 20 wide, from x = 0 to 20 and y = -10 to 10, traced from near its centre at 45 degrees
  // towards its upper right corner. It meets the right face `below` that corner (negative: the top
  // face to its left). At an index of 1.5 it is totally reflected there, then by the other face,
  // and is dumped on the left face; at 1.2 it leaves through the face that it meets.
  const struct {
    double rix, below;
    std::string stop;  ///< Where the trace stops; "-" nowhere, "" at either face.
  } cases[] = {
      {1.5, 0., ""},
      {1.5, 0.35e-3, "surface 3 (\"# Right\")"},
      {1.5, -0.35e-3, "surface 4 (\"# Top\")"},
      {1.5, 0.9e-3, "surface 3 (\"# Right\")"},
      {1.2, 0.35e-3, "surface 3 (\"# Right\")"},
      {1.5, 1.1e-3, "-"},
      {1.5, -1.1e-3, "-"},
      {1.2, 1.1e-3, "-"},
  };
  for (const auto& [rix, below, stop] : cases) {
    SCOPED_TRACE(std::to_string(rix) + " " + std::to_string(below));
    bl_set({.rix = {rix}});
    std::ostringstream layout;
    layout.precision(17);
    layout << "b 10, " << -below << ", 0.1, ag=45, m=1\n"
           << "c d, 0, 0, 10  # Left\n + t, da=90  # Bottom\n + t, da=180  # Right\n"
           << " + t, da=270  # Top\n";
    const std::string complaints = trace_complaints(layout.str());
    if (stop == "-") {
      EXPECT_THAT(complaints, Not(HasSubstr("corner")));
    } else {
      EXPECT_THAT(complaints,
                  HasSubstr("The beam leaves a component through its corner at " + stop));
    }

    for (int ir = 1; ir <= records().irn; ++ir) {
      const RaySegment& segment = records().rs(ir);
      if (segment.cp != 1) continue;
      for (const Point end : {records().rs(segment.par).end(), segment.end()}) {
        EXPECT_TRUE(std::abs(end.x - 10) <= 10 + 1e-12 && std::abs(end.y) <= 10 + 1e-12)
            << "segment " << ir << " runs in the block up to " << end.x << ", " << end.y;
      }
    }
    if (stop == "-" && rix == 1.5) {
      // The reflections mirror the beam's line at x = 20 and y = 10.
      EXPECT_THAT(hit_on("# Left").end(), IsAt(0, -10 + std::abs(below)));
    }
  }
}

TEST_F(Tracer, StopsABeamThatTurnsTowardsTheCornerOfAWedge) {
  // A glass wedge of 30 degrees with its tip at the origin, between the face B on the x axis and
  // the face A. Where the beam turns at A, B lies `from_b` away. Totally reflected within the
  // tolerance, it heads out through the corner, where the next search may not see B. Entering
  // along A's normal it meets B at the same point as A, and goes through both.
  const double tan30 = std::tan(30 * degree);
  const struct {
    bool reflected;
    double from_b;
    bool stopped;
  } cases[] = {
      {true, 0.2e-3, true},   {true, 0.6e-3, true},   {true, 2e-3, false},
      {false, 0.3e-3, false}, {false, 1.5e-3, false},
  };
  for (const auto& [reflected, from_b, stopped] : cases) {
    SCOPED_TRACE(std::string(reflected ? "reflected " : "entering ") + std::to_string(from_b));
    bl_set({.rix = {1.5}});
    const Point at = {from_b / tan30, from_b};
    std::ostringstream layout;
    layout.precision(17);
    if (reflected) {
      layout << "b 10, " << from_b << ", 0.1, ag=180, m=1\n";
    } else {
      layout << "b " << at.x - 5 * std::cos(60 * degree) << ", " << at.y + 5 * std::sin(60 * degree)
             << ", 0.1, ag=-60\n";
    }
    layout << "c t, 10, 0, 10, ag=90  # B\n+ t, x=" << 10 * std::cos(30 * degree)
           << ", y=5, ag=-60  # A\n";
    const std::string complaints = trace_complaints(layout.str());
    if (stopped) {
      EXPECT_THAT(complaints, HasSubstr("through its corner at surface 2 (\"# A\")"));
    } else {
      EXPECT_THAT(complaints, Not(HasSubstr("corner")));
      // From A the beam runs at 60 degrees to B: back towards the tip once reflected.
      const double run = from_b / std::tan(60 * degree);
      EXPECT_THAT(hit_on("# B").end(), IsAt(reflected ? at.x - run : at.x + run, 0));
    }
    for (int ir = 1; ir <= records().irn; ++ir) {
      const RaySegment& segment = records().rs(ir);
      if (segment.cp != 1) continue;
      const Point end = segment.end();
      EXPECT_TRUE(end.y >= -1e-12 && end.y <= end.x * tan30 + 1e-12)
          << "segment " << ir << " runs in the wedge up to " << end.x << ", " << end.y;
    }
  }
}

/// A convex polygon of glass, counter-clockwise, with the plain 2-D geometry that a beam through it
/// follows: the lines of its faces, where a ray leaves it, and Snell's law.
struct Polygon {
  std::vector<Point> v;

  int size() const { return static_cast<int>(v.size()); }
  Point at(int i) const { return v[static_cast<std::size_t>((i % size() + size()) % size())]; }
  /// Face i runs from vertex i to vertex i + 1; it is surface i + 1 of the layout.
  Point edge(int i) const { return {at(i + 1).x - at(i).x, at(i + 1).y - at(i).y}; }
  /// The unit normal of face i, into the glass.
  Point normal(int i) const {
    const Point e = edge(i);
    const double length = std::hypot(e.x, e.y);
    return {-e.y / length, e.x / length};
  }
  /// How far `p` lies inside face i's line; negative outside.
  double depth(int i, Point p) const {
    const Point n = normal(i);
    return n.x * (p.x - at(i).x) + n.y * (p.y - at(i).y);
  }
  bool holds(Point p, double margin) const {
    for (int i = 0; i < size(); ++i) {
      if (depth(i, p) < -margin) return false;
    }
    return true;
  }
  /// Where a ray from `p` inside along `d` leaves: its distance and face.
  std::pair<double, int> exit(Point p, Point d) const {
    std::pair<double, int> nearest = {std::numeric_limits<double>::infinity(), -1};
    for (int i = 0; i < size(); ++i) {
      const Point n = normal(i);
      const double along = n.x * d.x + n.y * d.y;
      if (along < 0) nearest = std::min(nearest, {depth(i, p) / -along, i});
    }
    return nearest;
  }

  /// Component data: the faces as flat surfaces of one component, which transmit.
  std::string layout() const {
    std::ostringstream text;
    text.precision(17);
    for (int i = 0; i < size(); ++i) {
      const Point e = edge(i);
      const Point n = normal(i);
      text << (i == 0 ? "c t" : "+ t") << ", x=" << at(i).x + e.x / 2 << ", y=" << at(i).y + e.y / 2
           << ", rd=" << std::hypot(e.x, e.y) / 2 << ", ag=" << std::atan2(n.y, n.x) / degree
           << "\n";
    }
    return text.str();
  }
};

Point along(Point p, Point d, double t) {
  return {p.x + t * d.x, p.y + t * d.y};
}
Point unit(Point d) {
  const double length = std::hypot(d.x, d.y);
  return {d.x / length, d.y / length};
}
double dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}
/// The layout line of a beam from `start` along `d`, every digit written.
std::string beam_line(Point start, Point d) {
  std::ostringstream line;
  line.precision(17);
  line << "b " << start.x << ", " << start.y << ", 0.1, ag=" << std::atan2(d.y, d.x) / degree;
  return line.str();
}
/// The direction `d` refracted by the ratio of indices `mu` at the normal `n` that points along it.
Point refracted(Point d, Point n, double mu) {
  const double c = dot(d, n);
  const Point tangent = {d.x - c * n.x, d.y - c * n.y};
  const double co = std::sqrt(1 - mu * mu * dot(tangent, tangent));
  return {mu * tangent.x + co * n.x, mu * tangent.y + co * n.y};
}

/// Random convex polygons of 3 to 8 vertices on tilted ellipses, none with a very short face.
Polygon random_polygon(std::mt19937& random) {
  std::uniform_real_distribution<double> uniform(0., 1.);
  const int n = 3 + static_cast<int>(random() % 6);
  std::vector<double> angles;
  for (bool spaced = false; !spaced;) {
    angles.clear();
    for (int i = 0; i < n; ++i) angles.push_back(2 * pi * uniform(random));
    std::ranges::sort(angles);
    spaced = angles[0] + 2 * pi - angles.back() > 0.6 * pi / n;
    for (int i = 1; i < n; ++i) spaced = spaced && angles[i] - angles[i - 1] > 0.6 * pi / n;
  }
  const Point centre = {200 * uniform(random) - 100, 200 * uniform(random) - 100};
  const double a = 5 + 45 * uniform(random);
  const double b = a * (0.4 + 0.6 * uniform(random));
  const double tilt = 2 * pi * uniform(random);
  Polygon polygon;
  for (const double t : angles) {
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    polygon.v.push_back({centre.x + x * std::cos(tilt) - y * std::sin(tilt),
                         centre.y + x * std::sin(tilt) + y * std::cos(tilt)});
  }
  return polygon;
}

/// A beam aimed at vertex `j` of a glass polygon of index `rix`.
struct VertexCase {
  enum Kind { from_inside, from_outside, reflected } kind;
  Polygon polygon;
  int j = 0;
  double rix = 1.;
  Point start{};
  Point d{};       ///< Its direction.
  Point bounce{};  ///< Where it is reflected totally on its way.

  Point vertex() const { return polygon.at(j); }
  /// Whether surface `isf` is one of the two faces at the vertex, j - 1 and j.
  bool at_vertex(int isf) const {
    return isf == (j + polygon.size() - 1) % polygon.size() + 1 || isf == j + 1;
  }
  std::string layout() const {
    std::ostringstream text;
    text.precision(17);
    text << "b " << start.x << ", " << start.y << ", 0.1, ag=" << std::atan2(d.y, d.x) / degree
         << (kind == from_outside ? "" : ", m=1") << "\n"
         << polygon.layout()
         << "c d, -800, 0, 900\nc d, 800, 0, 900, ag=180\nc d, 0, -800, 900, ag=90\n"
            "c d, 0, 800, 900, ag=-90\n";
    return text.str();
  }
};

/// From inside the beam starts well inside; from outside it enters between the two faces; after a
/// total reflection it comes from a face that does not end at the vertex.
std::optional<VertexCase> vertex_case(VertexCase::Kind kind, std::mt19937& random) {
  std::uniform_real_distribution<double> uniform(0., 1.);
  VertexCase c = {.kind = kind, .polygon = random_polygon(random)};
  const Polygon& polygon = c.polygon;
  const int n = polygon.size();
  c.j = static_cast<int>(random() % static_cast<unsigned>(n));
  const Point vertex = c.vertex();
  c.rix = 1.3 + 0.6 * uniform(random);
  if (kind == VertexCase::from_inside) {
    double sum = 0.;
    for (int i = 0; i < n; ++i) {
      const double weight = 0.5 + uniform(random);
      c.start = along(c.start, polygon.at(i), weight);
      sum += weight;
    }
    c.start = {c.start.x / sum, c.start.y / sum};
    c.d = unit({vertex.x - c.start.x, vertex.y - c.start.y});
  } else if (kind == VertexCase::from_outside) {
    const Point back = unit({polygon.at(c.j - 1).x - vertex.x, polygon.at(c.j - 1).y - vertex.y});
    const Point ahead = unit({polygon.at(c.j + 1).x - vertex.x, polygon.at(c.j + 1).y - vertex.y});
    const double w = 0.1 + 0.8 * uniform(random);
    c.d = unit({w * back.x + (1 - w) * ahead.x, w * back.y + (1 - w) * ahead.y});
    c.start = along(vertex, c.d, -(5 + 50 * uniform(random)));
  } else {
    if (n == 3) return std::nullopt;
    const int f = c.j + 1 + static_cast<int>(random() % static_cast<unsigned>(n - 2));
    c.bounce = along(polygon.at(f), polygon.edge(f), 0.15 + 0.7 * uniform(random));
    const Point out = unit({vertex.x - c.bounce.x, vertex.y - c.bounce.y});
    const Point normal = polygon.normal(f);
    c.d = along(out, normal, -2 * dot(out, normal));
    const double sine = std::abs(c.d.x * normal.y - c.d.y * normal.x);
    if (sine < 0.45) return std::nullopt;
    c.rix = 1 / sine + 0.03 + 0.5 * uniform(random);
    const Point back = {-c.d.x, -c.d.y};
    const double inside = polygon.exit(c.bounce, back).first;
    c.start = along(c.bounce, back, (0.2 + 0.6 * uniform(random)) * inside);
  }
  return c;
}

/// The segments from `first` to `last` run in glass (medium 1) only where `holds` a point, and in
/// air only where it does not.
template <class Holds>
void expect_glass_only_inside(int first, int last, const Holds& holds) {
  const TraceRecords& records = state().trace;
  for (int ir = first + 1; ir <= last; ++ir) {
    const RaySegment& segment = records.rs(ir);
    const Point from = records.rs(segment.par).end();
    const Point middle = along(from, {segment.x2 - from.x, segment.y2 - from.y}, 0.5);
    if (state().model.cp(segment.cp).med == 1) {
      for (const Point p : {from, middle, segment.end()}) {
        EXPECT_TRUE(holds(p, 1e-9)) << "glass outside at " << p.x << ", " << p.y << " in " << ir;
      }
    } else {
      EXPECT_FALSE(holds(middle, -1e-9)) << "air inside segment " << ir;
    }
  }
}

TEST_F(Tracer, ABeamThroughAVertexMeetsBothFaces) {
  // From inside a beam through a vertex heads out through the corner, and so it does after a total
  // reflection at another face; from outside it is refracted by one of the two faces, and may then
  // head out through the other. Every segment runs in glass only inside the polygon, in air only
  // outside.
  const std::regex corner_at("through its corner at surface ([0-9]+) ");
  const auto check = [&](const std::optional<VertexCase>& c) {
    bl_set({.rix = {c->rix}});
    const std::string complaints = trace_complaints(c->layout());
    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    std::smatch corner;
    const bool stopped = std::regex_search(complaints, corner, corner_at);
    const Point vertex = c->vertex();

    if (c->kind == VertexCase::from_outside) {
      ASSERT_GE(last, first + 1) << complaints;
      const RaySegment& in = records().rs(first + 1);
      EXPECT_THAT(in.end(), IsAt(vertex.x, vertex.y));
      EXPECT_EQ(model().cp(in.cp).med, 0);
      ASSERT_TRUE(c->at_vertex(in.s2)) << "meets surface " << in.s2;
      const int face = in.s2 - 1;
      const Point inside = refracted(c->d, c->polygon.normal(face), 1 / c->rix);
      const double heading = dot(inside, c->polygon.normal(face == c->j ? c->j - 1 : c->j));
      if (heading < -0.01) {
        EXPECT_TRUE(stopped) << complaints;
        EXPECT_EQ(last, first + 1);
      } else if (heading > 0.01) {
        EXPECT_FALSE(stopped) << complaints;
        ASSERT_GE(last, first + 2);
        const RaySegment& through = records().rs(first + 2);
        EXPECT_EQ(model().cp(through.cp).med, 1);
        EXPECT_NEAR(through.ang, std::atan2(inside.y, inside.x), 1e-9);
        const Point exit = along(vertex, inside, c->polygon.exit(vertex, inside).first);
        EXPECT_THAT(through.end(), IsAt(exit.x, exit.y));
      }
    } else {
      ASSERT_TRUE(stopped) << complaints;
      EXPECT_TRUE(c->at_vertex(std::stoi(corner[1]))) << complaints;
      if (c->kind == VertexCase::from_inside) {
        EXPECT_EQ(last, first);
      } else {
        EXPECT_THAT(complaints, HasSubstr("Total internal reflection"));
        ASSERT_EQ(last, first + 1);
        EXPECT_THAT(records().rs(last).end(), IsAt(c->bounce.x, c->bounce.y));
        EXPECT_EQ(model().cp(records().rs(last).cp).med, 1);
      }
    }
    expect_glass_only_inside(first, last,
                             [&](Point p, double margin) { return c->polygon.holds(p, margin); });
  };
  std::mt19937 random(18);
  for (int k = 0; k < 450; ++k) {
    std::optional<VertexCase> c;
    while (!c) c = vertex_case(static_cast<VertexCase::Kind>(k % 3), random);
    SCOPED_TRACE(std::to_string(k) + ": " + std::to_string(c->polygon.size()) + " faces");
    check(c);
  }
}

/// A glass triangle with a corner at the origin between the flat face A along the x axis and the
/// face B, curved with `c`, whose chord runs from the corner at the angle `beta` over the length 2
/// h. Its third face closes it.
struct CurvedWedge {
  double beta = 0.;
  double h = 0.;
  double c = 0.;
  double length = 40.;  ///< Of A.

  Point far() const { return {2 * h * std::cos(beta), 2 * h * std::sin(beta)}; }
  /// The normal of B's chord, into the glass.
  Point chord_normal() const { return {std::sin(beta), -std::cos(beta)}; }
  double sagitta() const { return (1 - std::sqrt(1 - squared(c * h))) / c; }
  Point apex() const { return along(along({}, far(), 0.5), chord_normal(), -sagitta()); }
  Point centre() const { return along(apex(), chord_normal(), 1 / c); }
  /// B's normal at the point `p` on it, into the glass.
  Point normal_at(Point p) const {
    const Point centre = this->centre();
    return {(centre.x - p.x) * c, (centre.y - p.y) * c};
  }
  /// The point of B nearest `p`: where the radius through `p` meets it, or else the corner (which
  /// is nearer than B's far end for the points near the corner that matter here).
  Point nearest_on_b(Point p) const {
    const Point centre = this->centre();
    const Point out = unit({p.x - centre.x, p.y - centre.y});
    const Point q = along(centre, out, 1 / std::abs(c));
    const Point from_apex = {q.x - apex().x, q.y - apex().y};
    const Point n = chord_normal();
    const bool on_arc = std::abs(n.x * from_apex.y - n.y * from_apex.x) <= h &&
                        std::abs(dot(n, from_apex)) <= std::abs(sagitta());
    return on_arc ? q : Point{};
  }
  /// Whether `p` lies in the glass.
  bool holds(Point p) const {
    const Point f = far();
    const Point closing = {-f.y, f.x - length};
    const bool beside_chord = dot(chord_normal(), p) >= 0;
    const bool in_circle = distance(p, centre()) <= 1 / std::abs(c);
    const bool beside_b = c > 0 ? beside_chord || in_circle : beside_chord && !in_circle;
    return p.y >= 0 && beside_b && dot(closing, {p.x - length, p.y}) >= 0;
  }
  /// Where a ray from `p` along `d` meets B, if it does ahead.
  std::optional<double> meets_b(Point p, Point d) const {
    const Point centre = this->centre();
    const Point q = {p.x - centre.x, p.y - centre.y};
    const double b = dot(q, d);
    const double disc = b * b - dot(q, q) + squared(1 / c);
    if (disc < 0) return std::nullopt;
    std::optional<double> nearest;
    for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
      const Point at = along(p, d, t);
      const Point from_apex = {at.x - apex().x, at.y - apex().y};
      const Point n = chord_normal();
      const double v = n.x * from_apex.y - n.y * from_apex.x;
      const double u = dot(n, from_apex);
      if (t > 1e-9 && std::abs(v) <= h && std::abs(u) <= std::abs(sagitta()) && !nearest) {
        nearest = t;
      }
    }
    return nearest;
  }
  /// B continues A from the corner; the reader closes the wedge with a third face.
  std::string layout() const {
    std::ostringstream text;
    text.precision(17);
    text << "c t, x=" << length / 2 << ", y=0, rd=" << length / 2 << ", ag=90  # A\n"
         << "+ t, rd=" << h << ", da=" << beta / degree - 180 << ", c=" << c << "  # B\n";
    return text.str();
  }
};

TEST_F(Tracer, ACornerCheckSeesTheCurveOfTheFaceAcross) {
  // A beam leaves or is totally reflected at the face A of a glass wedge so near its corner that
  // the strongly curved face B lies within the tolerance. It heads out through B, and is stopped,
  // when it runs away from B's normal there, which near the rim leans far from that at B's apex.
  // Otherwise it meets B further on, or the third face.
  std::mt19937 random(2);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double dztol = 1e-3;
  int stops = 0;
  for (int k = 0; k < 400; ++k) {
    const bool reflected = k % 2 == 1;
    CurvedWedge wedge = {.beta = (25 + 120 * uniform(random)) * degree,
                         .h = 5 + 10 * uniform(random)};
    wedge.c = (uniform(random) < 0.75 ? 0.95 : -0.6) * uniform(random) / wedge.h;
    // At the corner B leans out from its chord by asin(c h); the wedge must stay open there.
    const double corner = wedge.beta + std::asin(wedge.c * wedge.h);
    if (std::abs(wedge.c * wedge.h) < 0.05 || corner < 15 * degree || wedge.apex().y < 0) {
      --k;
      continue;
    }
    const double rix = 1.5;
    const Point at = {dztol * (0.1 + 4 * uniform(random)), 0.};
    const Point near = wedge.nearest_on_b(at);
    const double apart = distance(at, near);
    if (std::abs(apart - dztol) < 0.1 * dztol) {
      --k;
      continue;
    }
    const double theta = reflected ? std::asin(1 / rix) + (2 + 40 * uniform(random)) * degree
                                   : (-35 + 70 * uniform(random)) * degree;
    // Towards A from inside; reflected, it leaves A at theta from its normal towards the corner.
    const Point in = {-std::sin(theta), -std::cos(theta)};
    const Point out = reflected ? Point{in.x, -in.y} : in;
    const double way = 1 + 3 * uniform(random);
    const Point start = along(at, in, -way);
    if (!wedge.holds(start) || wedge.meets_b(start, in).value_or(way) < way) {
      --k;
      continue;
    }
    // Arriving at A, or leaving it, the beam heads out through B where it runs away from B's
    // normal.
    const double arriving = dot(in, wedge.normal_at(near));
    const double leaving = dot(out, wedge.normal_at(near));
    if (std::abs(arriving) < 0.01 || std::abs(leaving) < 0.01) {
      --k;
      continue;
    }
    SCOPED_TRACE(std::to_string(k) + ": beta " + std::to_string(wedge.beta / degree) + ", c h " +
                 std::to_string(wedge.c * wedge.h) + (reflected ? ", reflected" : ""));

    bl_set({.rix = {rix}});
    std::ostringstream layout;
    layout << beam_line(start, in) << ", m=1\n" << wedge.layout();
    const std::string complaints = trace_complaints(layout.str());
    ASSERT_THAT(sf(2).apex(), IsAt(wedge.apex().x, wedge.apex().y));
    const bool stopped = complaints.find("through its corner at surface 1 ") != std::string::npos;
    EXPECT_EQ(stopped, apart <= dztol && (arriving < 0 || leaving < 0)) << complaints;
    stops += stopped;
    if (reflected && !stopped) {
      const Point f = wedge.far();
      const Point closing = {-f.y, f.x - wedge.length};
      const double to_c = dot(closing, {wedge.length - at.x, 0.}) / dot(closing, out);
      const double run = wedge.meets_b(at, out).value_or(to_c > 0 ? to_c : 0.);
      const Point end = along(at, out, to_c > 0 ? std::min(run, to_c) : run);
      const int first = model().bm(1).seg.first;
      ASSERT_GE(records().irn, first + 2) << complaints;
      EXPECT_THAT(records().rs(first + 1).end(), IsAt(at.x, at.y));
      EXPECT_THAT(records().rs(first + 2).end(), IsAt(end.x, end.y));
    }
  }
  EXPECT_GT(stops, 50);
}

/// A two-face lens whose rims meet: the glass is where the discs of its two faces overlap.
struct Lens {
  Point centre[2];
  double radius[2];

  bool holds(Point p, double margin) const {
    return distance(p, centre[0]) <= radius[0] + margin &&
           distance(p, centre[1]) <= radius[1] + margin;
  }
  /// From `p` inside along `d`: how far to the point where the beam leaves the glass, and the face.
  std::pair<double, int> exit(Point p, Point d) const {
    std::pair<double, int> nearest = {std::numeric_limits<double>::infinity(), 0};
    for (int i = 0; i < 2; ++i) {
      const Point q = {p.x - centre[i].x, p.y - centre[i].y};
      const double b = dot(q, d);
      const double t = -b + std::sqrt(std::max(0., b * b - dot(q, q) + squared(radius[i])));
      if (t < nearest.first) nearest = {t, i};
    }
    return nearest;
  }
};

/// The two discs whose intersection is the lens of faces `first` and `second`.
Lens lens_of(const Surface& first, const Surface& second) {
  Lens lens;
  for (int i = 0; i < 2; ++i) {
    const Surface& face = i == 0 ? first : second;
    lens.radius[i] = 1 / std::abs(face.c.t);
    lens.centre[i] = along(face.apex(), {std::cos(face.ag), std::sin(face.ag)}, 1 / face.c.t);
  }
  return lens;
}

/// A biconvex lens of aperture radius `rd` whose faces, at `h1` and `h2` times their radii from
/// the axis, meet at its rim.
std::string rims_meeting_lens(double rd, double h1, double h2) {
  const auto sag = [&](double h) { return h / (1 + std::sqrt(1 - squared(h))) * rd; };
  std::ostringstream text;
  text.precision(17);
  text << "c t, x=0, y=0, rd=" << rd << ", c=" << h1 / rd << "\n + t, x=" << sag(h1) + sag(h2)
       << ", c=" << h2 / rd << "\n";
  return text.str();
}

TEST_F(Tracer, ABeamNearTheRimOfAStronglyCurvedFaceMeetsIt) {
  // Beams from inside a biconvex lens, and from outside it, aimed at points near the rim where its
  // faces meet, at any slant. Near the rim a strongly curved face leans far from its normal at the
  // apex, and a steep beam's line may cross it twice. Every segment runs in glass only inside the
  // lens, in air only outside it, and a beam from inside leaves the glass where the lens ends.
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int leaving = 0;
  for (int k = 0; k < 600; ++k) {
    const double rd = 5 + 10 * uniform(random);
    // Bands of h / R from gently to very strongly curved.
    const double band = 0.05 + 0.94 * (k % 4) / 4.;
    const double h1 = band + 0.235 * uniform(random);
    const double h2 = 0.05 + 0.94 * uniform(random);
    const double rix = 1.3 + 0.6 * uniform(random);
    const double sag1 = (1 - std::sqrt(1 - squared(h1))) / h1 * rd;
    bl_set({.rix = {rix}});
    std::ostringstream lens_text;
    lens_text.precision(17);
    lens_text << "c t, x=" << -sag1 << ", y=0, rd=" << rd << ", c=" << h1 / rd
              << "\n + t, c=" << h2 / rd << "\n";
    // Aimed at a point of face 1 near its rim, or at the rim within 1e-7 mm.
    const Point rim = {0., (k % 2 ? 1. : -1.) * rd};
    const double from_rim = uniform(random) < 0.5 ? 1e-7 * uniform(random) : 0.5 * uniform(random);
    const double turn = from_rim * h1 / rd;  // Along face 1 towards its apex.
    const Point centre1 = {-sag1 + rd / h1, 0.};
    const double around = std::atan2(rim.y - centre1.y, rim.x - centre1.x);
    const double at_angle = around + (rim.y > 0 ? 1 : -1) * std::asin(std::min(1., turn));
    const Point target = along(centre1, {std::cos(at_angle), std::sin(at_angle)}, rd / h1);
    // Heading out through face 1, or in from outside, at any slant up to grazing.
    const bool inside = k % 3 != 0;
    // Some run along the apex plane, where the apex normal says they graze the surface.
    const double ang = inside && k % 5 == 4 ? (rim.y > 0 ? 90 : -90) * degree
                                            : at_angle + (inside ? 0. : kPi) +
                                                  (uniform(random) - 0.5) * 178 * degree;
    const Point d = {std::cos(ang), std::sin(ang)};
    const double way = 0.05 + 3 * uniform(random);
    const Point start = along(target, d, -way);
    const std::string layout_text = [&] {
      std::ostringstream text;
      text.precision(17);
      text << "b " << start.x << ", " << start.y << ", 0.1, ag=" << ang / degree
           << (inside ? ", m=1" : "") << "\n"
           << lens_text.str();
      return text.str();
    }();
    bl_set({.rix = {rix}});
    const std::string complaints = trace_complaints(layout_text);
    const Lens lens = lens_of(sf(1), sf(2));
    if (inside != lens.holds(start, -1e-6)) {
      --k;
      continue;
    }
    ASSERT_TRUE(lens.holds({0., 0.}, 0.) && lens.holds(rim, 1e-9) && !lens.holds({0, 1.01 * rd}, 0))
        << layout_text;
    SCOPED_TRACE(std::to_string(k) + ":\n" + layout_text);

    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    if (inside && complaints.find("through its corner") == std::string::npos) {
      ASSERT_GE(last, first + 1) << complaints;
      const auto [t, face] = lens.exit(start, d);
      const Point exit = along(start, d, t);
      EXPECT_THAT(records().rs(first + 1).end(), IsAt(exit.x, exit.y)) << complaints;
      ++leaving;
    }
    expect_glass_only_inside(first, last,
                             [&](Point p, double margin) { return lens.holds(p, margin); });
  }
  EXPECT_GT(leaving, 100);
}

TEST_F(Tracer, ABeamTotallyReflectedNearlyAlongAFaceMeetsItAgainOrStops) {
  // In small, strongly curved biconvex lenses a beam runs nearly along face 2 and is totally
  // reflected there. Its line crosses face 2 again a chord 2 R cos(theta) further on, a fraction
  // to a few times the tolerance. Beyond the tolerance it meets face 2 there, and is reflected on
  // around it (up to the rim, where it may be stopped at the corner); within the tolerance it is
  // stopped at once, for no trace can tell on which side of face 2 it runs. No segment runs in
  // glass outside the lens or in air inside.
  std::mt19937 random(232);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int met = 0;
  int stopped = 0;
  for (int k = 0; k < 300; ++k) {
    const double rd = std::pow(10., -2 + 2 * uniform(random));
    const double dztol = std::pow(10., -4 + 2 * uniform(random));
    const double h1 = 0.3 + 0.69 * uniform(random);
    const double h2 = 0.3 + 0.69 * uniform(random);
    const double rix = 1.3 + 0.6 * uniform(random);
    const double sag1 = (1 - std::sqrt(1 - squared(h1))) / h1 * rd;
    std::ostringstream lens_text;
    lens_text.precision(17);
    lens_text << "c t, x=" << -sag1 << ", y=0, rd=" << rd << ", c=" << h1 / rd
              << "\n + t, c=" << h2 / rd << "\n";
    read(lens_text.str());
    const Lens lens = lens_of(sf(1), sf(2));
    // The beam is reflected at p on face 2 into the direction `out`, at theta from the normal
    // into the glass, and its line crosses face 2 again at q.
    const double r2 = lens.radius[1];
    const double chord = dztol * (0.3 + 3.2 * uniform(random));
    const double cos_theta = chord / (2 * r2);
    const double around = 2 * pi * uniform(random);
    const Point p = along(lens.centre[1], {std::cos(around), std::sin(around)}, r2);
    const Point inward = unit({lens.centre[1].x - p.x, lens.centre[1].y - p.y});
    const Point tangent = {(k % 2 ? 1 : -1) * inward.y, (k % 2 ? -1 : 1) * inward.x};
    const double sin_theta = std::sqrt(1 - squared(cos_theta));
    const Point out = {cos_theta * inward.x + sin_theta * tangent.x,
                       cos_theta * inward.y + sin_theta * tangent.y};
    const Point in = along(out, inward, -2 * cos_theta);
    const Point q = along(p, out, chord);
    // Face 1 lies well away from p and q, and the lines stay clear of grazing.
    const double margin = 3 * dztol;
    if (cos_theta < 0.0015 || distance(p, lens.centre[0]) > lens.radius[0] - margin ||
        distance(q, lens.centre[0]) > lens.radius[0] - margin) {
      --k;
      continue;
    }
    // The beam starts inside, on the chord of face 2 that ends at p.
    const Point start = along(p, in, -(0.2 + 0.6 * uniform(random)) * chord);
    std::ostringstream layout;
    layout << beam_line(start, in) << ", m=1\n" << lens_text.str();
    bl_set({.rix = {rix}, .dztol = dztol});
    const std::string complaints = trace_complaints(layout.str());
    SCOPED_TRACE(std::to_string(k) + ": dztol " + std::to_string(dztol) + ", chord " +
                 std::to_string(chord / dztol) + " dztol\n" + layout.str());
    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    ASSERT_GE(last, first + 1) << complaints;
    EXPECT_EQ(records().rs(first + 1).s2, 2);
    EXPECT_THAT(records().rs(first + 1).end(), IsAt(p.x, p.y));
    const bool stops = complaints.find("through its corner at surface 2 ") != std::string::npos;
    if (chord <= dztol) {
      EXPECT_TRUE(stops) << complaints;
      EXPECT_EQ(last, first + 1);
      stopped += stops;
    } else {
      EXPECT_GE(last, first + 2) << complaints;
      if (last >= first + 2) {
        EXPECT_EQ(records().rs(first + 2).s2, 2);
        EXPECT_THAT(records().rs(first + 2).end(), IsAt(q.x, q.y));
        met += records().rs(first + 2).s2 == 2;
      }
    }
    expect_glass_only_inside(first, last,
                             [&](Point x, double margin) { return lens.holds(x, margin); });
  }
  EXPECT_GT(met, 100);
  EXPECT_GT(stopped, 30);
}

TEST_F(Tracer, ABeamReflectedAcrossAMirrorNearItsRimMeetsItAgainAtTheOtherRim) {
  // A concave mirror reflects a beam near one rim into a chord nearly across its axis, and the
  // beam meets the mirror again near the other rim, where the chord ends, far beyond the tolerance.
  // The line's crossings with the mirror lose digits there, so that the one where the beam starts
  // may seem to lie a little way on; that is no reason to stop the beam.
  std::mt19937 random(2323);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int missed = 0;
  for (int k = 0; k < 600; ++k) {
    const double radius = std::pow(10., -1 + 3 * uniform(random));
    const double reach = std::asin(0.7 + 0.25 * uniform(random));
    const double c = -1 / radius;
    const double ag = 2 * pi * uniform(random);
    const Point apex = {radius * (uniform(random) - 0.5), radius * (uniform(random) - 0.5)};
    const auto on_circle = [&](double psi) {
      const double u = (1 - std::cos(psi)) / c;
      const double v = radius * std::sin(psi);
      return Point{apex.x + u * std::cos(ag) - v * std::sin(ag),
                   apex.y + u * std::sin(ag) + v * std::cos(ag)};
    };
    // The chord from psi1 to nearly -psi1 runs nearly across the axis.
    const double psi1 = -reach * (0.5 + 0.499 * uniform(random));
    const double tilt = std::pow(10., -2.8 + uniform(random)) * (k % 2 ? 1 : -1);
    const double psi2 = std::clamp(-psi1 + tilt, -0.999 * reach, 0.999 * reach);
    const Point p = on_circle(psi1);
    const Point q = on_circle(psi2);
    const Point out = unit({q.x - p.x, q.y - p.y});
    const Point centre = along(apex, {std::cos(ag), std::sin(ag)}, 1 / c);
    const Point n = unit({centre.x - p.x, centre.y - p.y});
    const Point in = along(out, n, -2 * dot(out, n));
    const Point start = along(p, in, -radius * (0.2 + 0.8 * uniform(random)));
    std::ostringstream layout;
    layout.precision(17);
    layout << beam_line(start, in) << "\nc r, " << apex.x << ", " << apex.y
           << ", rd=" << radius * std::sin(reach) << ", c=" << c << ", ag=" << ag / degree << "\n"
           << "c d, -500, 0, 600\nc d, 500, 0, 600, ag=180\nc d, 0, -500, 600, ag=90\n"
              "c d, 0, 500, 600, ag=-90\n";
    SCOPED_TRACE(std::to_string(k) + ":\n" + layout.str());
    const std::string complaints = trace_complaints(layout.str());
    const int first = model().bm(1).seg.first;
    ASSERT_GE(records().irn, first + 1) << complaints;
    EXPECT_THAT(records().rs(first + 1).end(), IsAt(p.x, p.y));
    EXPECT_EQ(complaints.find("corner"), std::string::npos) << complaints;
    const bool meets = records().irn >= first + 2 && records().rs(first + 2).s2 == 1;
    EXPECT_TRUE(meets) << complaints;
    if (!meets) {
      ++missed;
      continue;
    }
    // Far along a chord nearly across the axis the crossing keeps its digits only to the radius.
    EXPECT_LT(distance(records().rs(first + 2).end(), q), 1e-9 * radius);
  }
  EXPECT_EQ(missed, 0);
}

/// Where circles about `a` of radius `ra` and about `b` of radius `rb` meet, on the side `side`
/// of the line from a to b; none where they do not.
std::optional<Point> circles_meet(Point a, double ra, Point b, double rb, double side) {
  const double d = distance(a, b);
  const double along_ab = (squared(d) + squared(ra) - squared(rb)) / (2 * d);
  if (!(std::abs(along_ab) < ra)) return std::nullopt;
  const double across = std::sqrt(squared(ra) - squared(along_ab));
  const Point u = unit({b.x - a.x, b.y - a.y});
  return along(along(a, u, along_ab), {-u.y, u.x}, side * across);
}

TEST_F(Tracer, ABeamRefractedAtARimCornerMeetsTheOtherFaceWhereItCrossesIt) {
  // Small biconvex lenses whose rims meet. A beam from outside is refracted at p on face 2 near
  // the corner, where face 1 lies within the tolerance and so coincides, and its line crosses face
  // 1 at q, a fraction to a few times the tolerance on. The beam leaves the glass through face 1,
  // or is stopped at the corner where no trace can tell on which side of face 1 it runs. No
  // segment runs in glass outside the lens or in air inside.
  std::mt19937 random(2323);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int left = 0;
  int stopped = 0;
  for (int k = 0; k < 300; ++k) {
    const double rd = std::pow(10., -2 + 2 * uniform(random));
    const double dztol = rd * std::pow(10., -2 + uniform(random));
    const double h1 = 0.3 + 0.69 * uniform(random);
    const double h2 = 0.3 + 0.69 * uniform(random);
    const double rix = 1.8 + 0.6 * uniform(random);
    const std::string lens_text = rims_meeting_lens(rd, h1, h2);
    read(lens_text);
    const Lens lens = lens_of(sf(1), sf(2));
    const auto [c1, c2] = lens.centre;
    const auto [r1, r2] = lens.radius;
    // p lies on face 2 up to twice the tolerance from a corner, q on face 1 at s from p.
    const double side = uniform(random) < 0.5 ? -1 : 1;
    const Point corner = *circles_meet(c2, r2, c1, r1, side);
    const double turn = -side * dztol * 2 * uniform(random) / r2;
    const Point from_centre = {corner.x - c2.x, corner.y - c2.y};
    const Point p = {c2.x + std::cos(turn) * from_centre.x - std::sin(turn) * from_centre.y,
                     c2.y + std::sin(turn) * from_centre.x + std::cos(turn) * from_centre.y};
    const double s = dztol * (0.3 + 2.7 * uniform(random));
    const std::optional<Point> q = circles_meet(p, s, c1, r1, uniform(random) < 0.5 ? -1 : 1);
    if (!q) {
      --k;
      continue;
    }
    const Point out = unit({q->x - p.x, q->y - p.y});
    const Point inward = unit({c2.x - p.x, c2.y - p.y});
    const double cos_p = dot(out, inward);
    const double cos_q = dot(out, unit({q->x - c1.x, q->y - c1.y}));
    // The beam comes to p from outside along the line that refraction there turns into `out`.
    // The lens is convex: the line meets it only at p where it lies outside just before p.
    const double sin_out = std::sqrt(std::max(0., 1 - squared(cos_p)));
    if (cos_p < 0.01 || rix * sin_out > 0.999 || cos_q < 0.01) {
      --k;
      continue;
    }
    const Point back = refracted({-out.x, -out.y}, {-inward.x, -inward.y}, rix);
    const Point in = {-back.x, -back.y};
    const Point start = along(p, in, -(0.5 + uniform(random)) * rd);
    const Point middle = along(p, out, s / 2);
    if (!lens.holds(middle, 0) || lens.holds(along(p, in, -0.01 * dztol), 0) ||
        distance(*q, c2) > r2 - 1e-9 * rd) {
      --k;
      continue;
    }
    std::ostringstream layout;
    layout << beam_line(start, in) << "\n" << lens_text;
    bl_set({.rix = {rix}, .dztol = dztol});
    const std::string complaints = trace_complaints(layout.str());
    SCOPED_TRACE(std::to_string(k) + ": crossing " + std::to_string(s / dztol) + " dztol on\n" +
                 layout.str());
    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    const bool stops = complaints.find("through its corner at surface 2 ") != std::string::npos;
    ASSERT_GE(last, first + 1) << complaints;
    EXPECT_EQ(records().rs(first + 1).s2, 2);
    EXPECT_THAT(records().rs(first + 1).end(), IsAt(p.x, p.y));
    // It is stopped at p only where q or p itself lies within the tolerance of face 1 and the beam
    // heads out through it. Else it leaves through face 1: at q, or where face 1, still ahead of
    // it among the coincident hits, crossed the line that came to p.
    const bool out_at_p =
        std::abs(distance(p, c1) - r1) <= dztol && dot(out, unit({p.x - c1.x, p.y - c1.y})) > 0;
    if (stops && last == first + 1) {
      EXPECT_TRUE(s <= dztol || out_at_p);
      ++stopped;
    } else {
      const bool leaves = last >= first + 2 && records().rs(first + 2).s2 == 1;
      EXPECT_TRUE(leaves) << complaints;
      left += leaves;
    }
    expect_glass_only_inside(first, last,
                             [&](Point x, double margin) { return lens.holds(x, margin); });
  }
  EXPECT_GT(left, 100);
  EXPECT_GT(stopped, 30);
}

TEST_F(Tracer, ABeamThatCrossesTheFaceAcrossARimCornerUnseenIsStopped) {
  // Small biconvex lenses whose rims meet. A beam from outside is refracted at p on face A so near
  // a corner that its line crosses the other face B, at q, at a shallow slant and a fraction to a
  // few times the tolerance on. The line that came to p crosses B more than the tolerance beyond
  // p, so B is not among the coincident hits, and by B's normal at its point nearest p the beam
  // may seem to head in. Where q lies nearer than the search begins, half the tolerance, the beam
  // is stopped at the corner; further on it leaves the glass through B at q. No segment runs in
  // glass outside the lens or in air inside.
  std::mt19937 random(2324);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int left = 0;
  int stopped = 0;
  int unseen = 0;
  for (int k = 0; k < 300; ++k) {
    const double rd = std::pow(10., -2 + 2 * uniform(random));
    const double dztol = rd * std::pow(10., -2.5 + 1.5 * uniform(random));
    const double h1 = 0.05 + 0.949 * uniform(random);
    const double h2 = 0.05 + 0.949 * uniform(random);
    const double rix = 1.3 + 0.9 * uniform(random);
    const std::string lens_text = rims_meeting_lens(rd, h1, h2);
    read(lens_text);
    const Lens lens = lens_of(sf(1), sf(2));
    const int b = k % 2;  // Face B is surface b + 1, face A the other one.
    const int a = 1 - b;
    const Point corner = *circles_meet(lens.centre[1], lens.radius[1], lens.centre[0],
                                       lens.radius[0], uniform(random) < 0.5 ? -1 : 1);
    // q lies on B an arc of a fraction to a few tolerances from the corner, towards B's apex.
    const Point cb = lens.centre[b];
    const double turn = dztol * std::pow(10., -1.5 + 2.1 * uniform(random)) / lens.radius[b];
    const auto turned = [&](double angle) {
      return Point{
          cb.x + std::cos(angle) * (corner.x - cb.x) - std::sin(angle) * (corner.y - cb.y),
          cb.y + std::sin(angle) * (corner.x - cb.x) + std::cos(angle) * (corner.y - cb.y)};
    };
    const Point q =
        std::abs(turned(turn).y) < std::abs(turned(-turn).y) ? turned(turn) : turned(-turn);
    // The beam leaves B at q at alpha to its tangent, heading away from the corner.
    const double alpha = std::pow(10., std::log10(0.08) + 1.6 * uniform(random)) * degree;
    const Point normal = unit({q.x - cb.x, q.y - cb.y});
    Point tangent = {-normal.y, normal.x};
    if (dot(tangent, {q.x - corner.x, q.y - corner.y}) < 0) tangent = {normal.y, -normal.x};
    const Point out = along(along({0., 0.}, tangent, std::cos(alpha)), normal, std::sin(alpha));
    // Back from q its line meets A at p, at s = |pq|.
    const Point from_a = {q.x - lens.centre[a].x, q.y - lens.centre[a].y};
    const double half = dot(from_a, out);
    const double s = half + std::sqrt(std::max(
                                0., squared(half) - dot(from_a, from_a) + squared(lens.radius[a])));
    const Point p = along(q, out, -s);
    const Point inward = unit({lens.centre[a].x - p.x, lens.centre[a].y - p.y});
    const double cos_p = dot(out, inward);
    if (!(s > 0.05 * dztol && s < 3 * dztol) || distance(p, cb) >= lens.radius[b] ||
        !lens.holds(along(p, out, s / 2), 0) || cos_p < 0.01 ||
        rix * std::sqrt(1 - squared(cos_p)) > 0.999) {
      --k;
      continue;
    }
    // The beam comes to p from outside along the line that refraction there turns into `out`.
    const Point back = refracted({-out.x, -out.y}, {-inward.x, -inward.y}, rix);
    const Point in = {-back.x, -back.y};
    const Point start = along(p, in, -(0.5 + uniform(random)) * rd);
    // Beyond p that line leaves B's disc more than the tolerance on: B does not coincide.
    const Point from_b = {p.x - cb.x, p.y - cb.y};
    const double ahead = dot(from_b, in);
    const double b_on =
        -ahead +
        std::sqrt(std::max(0., squared(ahead) - dot(from_b, from_b) + squared(lens.radius[b])));
    if (lens.holds(along(p, in, -0.01 * dztol), 0) || b_on < 1.2 * dztol) {
      --k;
      continue;
    }
    std::ostringstream layout;
    layout << beam_line(start, in) << "\n" << lens_text;
    bl_set({.rix = {rix}, .dztol = dztol});
    const std::string complaints = trace_complaints(layout.str());
    std::ostringstream trace_text;
    trace_text.precision(17);
    trace_text << k << ": crossing " << s / dztol << " dztol on at " << alpha / degree
               << " deg, dztol " << dztol << ", rix " << rix << "\n"
               << layout.str();
    SCOPED_TRACE(trace_text.str());
    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    ASSERT_GE(last, first + 1) << complaints;
    EXPECT_EQ(records().rs(first + 1).s2, a + 1);
    EXPECT_THAT(records().rs(first + 1).end(), IsAt(p.x, p.y));
    const bool stops = complaints.find("through its corner at surface " + std::to_string(a + 1) +
                                       " ") != std::string::npos;
    const bool leaves = last >= first + 2 && records().rs(first + 2).s2 == b + 1;
    // Further on it leaves through B at q, unless the corner check stops it at p, which lies
    // within the tolerance of B, heading out by B's normal there.
    const bool heads_out_at_p = std::abs(distance(p, cb) - lens.radius[b]) <= dztol &&
                                dot(out, unit({p.x - cb.x, p.y - cb.y})) > -0.01;
    const bool stopped_at_p = stops && last == first + 1;
    if (s < dztol / 2) {
      EXPECT_TRUE(stopped_at_p) << complaints;
      ++unseen;
    } else {
      EXPECT_TRUE(leaves || (stopped_at_p && heads_out_at_p)) << complaints;
    }
    if (leaves) {
      EXPECT_THAT(records().rs(first + 2).end(), IsAt(q.x, q.y));
    }
    stopped += stops;
    left += leaves;
    expect_glass_only_inside(first, last,
                             [&](Point x, double margin) { return lens.holds(x, margin); });
  }
  EXPECT_GT(unseen, 100);
  EXPECT_GT(stopped, 150);
  EXPECT_GT(left, 15);
}

TEST_F(Tracer, ABeamGrazingOutOfALensBelowTheLimitRunsOnInItsGlass) {
  // A thick lens with flat faces, whose rims completion surfaces join. A beam enters face 1 and
  // runs at alpha to a completion surface, which its line crosses well inside. Below the grazing
  // limit (a cosine of 0.001 to the normal, 0.0573 degrees) that surface is passed as if it were
  // not there and the beam runs on in the glass to the screen; above it the surface dumps the
  // beam where its line crosses it.
  std::mt19937 random(2325);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double limit = std::asin(1e-3);
  for (const double alpha_degrees : {0.02, 0.035, 0.05, 0.064, 0.08, 0.12}) {
    const double alpha = alpha_degrees * degree;
    for (int k = 0; k < 40; ++k) {
      const double rd = 5 + 15 * uniform(random);
      const double thickness = 50 + 150 * uniform(random);
      const double rix = 1.3 + 0.9 * uniform(random);
      const double side = k % 2 ? 1 : -1;
      // It enters face 1 at height y0 and crosses the completion surface at side rd, x_c on.
      const double x_c = thickness * (0.2 + 0.6 * uniform(random));
      const double y0 = side * (rd - x_c * std::tan(alpha));
      const double outside = std::asin(rix * std::sin(alpha)) * side;
      const Point start = {-rd, y0 - rd * std::tan(outside)};
      const double screen = thickness + 2 * rd;
      std::ostringstream layout;
      layout.precision(17);
      layout << "b " << start.x << ", " << start.y << ", 0.1, ag=" << outside / degree << "\n"
             << "d t, 0, 0, rd=" << rd << "\n+ t, dx=" << thickness << "\n"
             << "c d, " << screen << ", 0, " << 3 * rd << ", ag=180\n";
      bl_set({.rix = {rix}});
      const std::string complaints = trace_complaints(layout.str());
      SCOPED_TRACE(std::to_string(alpha_degrees) + " deg, " + std::to_string(k) + ":\n" +
                   layout.str());
      const int first = model().bm(1).seg.first;
      ASSERT_GE(records().irn, first + 2) << complaints;
      EXPECT_THAT(records().rs(first + 1).end(), IsAt(0., y0));
      const RaySegment& on = records().rs(first + 2);
      const bool edge = model().sf(on.s2).icp == 1 && on.s2 > 2;
      if (alpha < limit) {
        EXPECT_EQ(model().sf(on.s2).icp, 2) << complaints;
        EXPECT_EQ(model().cp(on.cp).med, 1);
        EXPECT_THAT(on.end(), IsAt(screen, y0 + side * screen * std::tan(alpha)));
      } else {
        EXPECT_TRUE(edge) << complaints;
        EXPECT_THAT(on.end(), IsAt(x_c, side * rd));
        EXPECT_EQ(records().irn, first + 2);
      }
    }
  }
}

TEST_F(Tracer, AFacePassedWithHIsMetAgainWhereTheBeamCrossesItOnceMore) {
  // A beam whose line crosses a curved mirror twice passes the first crossing unseen (action h).
  // The mirror then acts at the second, where it lies within the aperture: it reflects (r) by the
  // normal there, or ends the beam (d). Beyond the rim the beam runs on to the box around.
  std::mt19937 random(23);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int k = 0; k < 300; ++k) {
    const bool reflects = k % 2 == 0;
    const bool beyond_rim = k % 5 == 4;
    const double radius = 5 + 95 * uniform(random);
    const double c = (k % 3 == 0 ? -1 : 1) / radius;
    const double rd = radius * (0.3 + 0.65 * uniform(random));
    const double ag = 360 * uniform(random) * degree;
    const Point apex = {100 * uniform(random) - 50, 100 * uniform(random) - 50};
    // A point of the mirror's circle at the angle psi around its centre from the apex, u along
    // the normal at the apex and v along the mirror.
    const double reach = std::asin(rd / radius);
    const auto on_circle = [&](double psi) {
      const double u = (1 - std::cos(psi)) / c;
      const double v = radius * std::sin(psi);
      return Point{apex.x + u * std::cos(ag) - v * std::sin(ag),
                   apex.y + u * std::sin(ag) + v * std::cos(ag)};
    };
    const double psi1 = reach * (2 * uniform(random) - 1);
    double psi2 = reach * (2 * uniform(random) - 1);
    if (beyond_rim) psi2 = std::copysign(reach * 1.02 + (pi / 2 - reach) * uniform(random), psi2);
    if (std::abs(psi2 - psi1) < 0.05) {
      --k;
      continue;
    }
    const Point p1 = on_circle(psi1);
    const Point p2 = on_circle(psi2);
    const Point d = unit({p2.x - p1.x, p2.y - p1.y});
    const Point start = along(p1, d, -(5 + 25 * uniform(random)));
    std::ostringstream layout;
    layout.precision(17);
    layout << beam_line(start, d) << "\nc h" << (reflects ? 'r' : 'd') << ", " << apex.x << ", "
           << apex.y << ", rd=" << rd << ", c=" << c << ", ag=" << ag / degree << "\n"
           << "c d, -500, 0, 600\nc d, 500, 0, 600, ag=180\nc d, 0, -500, 600, ag=90\n"
              "c d, 0, 500, 600, ag=-90\n";
    SCOPED_TRACE(std::to_string(k) + ":\n" + layout.str());
    const std::string complaints = trace_complaints(layout.str());
    const int first = model().bm(1).seg.first;
    const int last = records().irn;
    ASSERT_GE(last, first + 1) << complaints;
    const RaySegment& arriving = records().rs(first + 1);
    if (beyond_rim) {
      EXPECT_GT(arriving.s2, 1);
      EXPECT_EQ(last, first + 1);
      continue;
    }
    EXPECT_EQ(arriving.s2, 1) << complaints;
    if (arriving.s2 != 1) continue;
    EXPECT_THAT(arriving.end(), IsAt(p2.x, p2.y));
    if (!reflects) {
      EXPECT_EQ(last, first + 1);
      continue;
    }
    ASSERT_GE(last, first + 2);
    const Point centre = along(apex, {std::cos(ag), std::sin(ag)}, 1 / c);
    const Point n = unit({centre.x - p2.x, centre.y - p2.y});
    const Point reflected = along(d, n, -2 * dot(d, n));
    const double ang = records().rs(first + 2).ang;
    EXPECT_NEAR(std::remainder(ang - std::atan2(reflected.y, reflected.x), 2 * pi), 0., 1e-9);
  }
}

TEST_F(Tracer, EveryTraceEndsAndNamesTheSurface) {
  const std::pair<std::string, std::string> cases[] = {
      {"b 15, 5, 0.1, ag=45, m=1\nc t, 0, 0, 10\n + t, da=90 \n + t, da=180\n + t, da=270",
       "through its corner at surface"},
      {"b 0, 0, 1\nc c(r)t, 10, 0, 5, mct=0\nc tr, 20, 0, 5, ag=0\nc r, 30, 0, 5 # M",
       "Beam trapped in a cavity pass at surface 3 (\"# M\")!"},
      {"x abs=[-1000]\nb 0, 0, 1, m=1\nc r, 10, 0, 5 # M", "not finite at surface 1 (\"# M\")!"},
      {"b 0, 0, 1, c=1e200", "not finite at surface 0"},
  };
  for (const auto& [layout, message] : cases) {
    EXPECT_THAT(trace_complaints(layout), HasSubstr(message)) << layout;
  }

  bl_set({.mnrp = std::numeric_limits<int>::max()});
  for (const std::string actions : {"r", "{}", "{s(rrrr)}"}) {
    EXPECT_THAT(trace_complaints("b 5, 0, 1\nc r, 0, 0, 5\nc " + actions + ", 10, 0, 5"),
                HasSubstr("The trace runs away at surface"));
  }
  bl_set({.mnrp = 100'000});
  EXPECT_THAT(trace_complaints("b 5, 0, 1\nc r, 0, 0, 5\nc r, 10, 0, 5"),
              HasSubstr("Maximum number of executions (100000)"));
  EXPECT_EQ(records().irn, 200'003);
}

}  // namespace
