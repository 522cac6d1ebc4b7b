/*
 * Keeps chosen hits in the shared list records.sr. Requests add entries, each reported hit then
 * updates the entries whose label matches, and the closing check reads what they hold, so the
 * three have to run in that order.
 */
#include "tracer/saved_segments.hpp"

#include "model/allocators.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

/// A hit number from here on just asks for the last hit.
constexpr int kAnyHitNumber = 100'000;

void request(std::string_view name, const TraceContext& context) {
  SavedSegment entry{.name = tessra::cut_to(name, kLabelLength)};
  const std::size_t at = name.rfind('@');
  // An '@' starts a hit number only if a digit follows somewhere: "M1@2" asks for hit 2 of M1.
  if (at != name.npos && name.find_first_of("0123456789", at) != name.npos) {
    const std::optional<int> want = tessra::parse_integer(tessra::trim(name.substr(at + 1)));
    if (!want) {
      // Returns before alloc_sr(), so an unreadable number leaves no entry behind.
      return context.messages.error("Unreadable hit number in '" + std::string(name) +
                                    "'!  Ignored.");
    }
    entry.want = *want;
  }
  alloc_sr(context.records, context.messages) = entry;
}

}  // namespace

void request_saved_segments(std::string_view surfs, const TraceContext& context) {
  for (const std::string_view item : tessra::split_words(surfs, ",")) {
    const std::size_t begin = item.find_first_not_of(" \t\r\n");
    if (begin != item.npos) request(tessra::trim_right(item.substr(begin)), context);
  }
}

void save_hit(int ir, int ipos, const TraceContext& context) {
  const std::string& label = context.model.sf(context.records.rs(ir).s2).label;
  for (SavedSegment& entry : context.records.sr) {
    const std::string_view name = std::string_view(entry.name).substr(0, entry.name.rfind('@'));
    // Hits up to the wanted one overwrite each other: with want 2, the second replaces the first
    // and the third is passed over.
    if (entry.hits >= entry.want || tessra::trim_right(name) != label) continue;
    ++entry.hits;
    entry.seg = ir;
    entry.ipos = ipos;
  }
}

void report_missing_hits(int first, const TraceContext& context) {
  for (int k = first; k <= context.records.sr.upper(); ++k) {
    const SavedSegment& entry = context.records.sr(k);
    if (entry.seg == 0) {
      context.messages.error("No hit found at surface '" + entry.name + "'!");
    } else if (entry.want < kAnyHitNumber && entry.hits < entry.want) {
      // From kAnyHitNumber on, whichever hit came last is the answer, so a shortfall is no news
      // there.
      context.messages.warning("Only " + i2c(entry.hits) + " hit(s) found at surface '" +
                               entry.name + "'!  Last one saved.");
    }
  }
}

}  // namespace beamlay
