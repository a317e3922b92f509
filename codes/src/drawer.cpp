/*
 * Builds a drawer from a series or a stock and refuses one that ends up empty. Either way the
 * asked span is first cut to the range a part may have, and the values inside it become whole
 * hundredths of an ohm in parallel vectors sharing one index. The drawer owns these contents
 * through a pointer, and the tables of pairs are made from them only when first asked for.
 */
#include "codes/drawer.h"

#include <algorithm>

#include "drawer_contents.h"

namespace codes {

namespace {

// A span wholly outside the range comes out with min above max (0.2 to 0.5 Ω becomes 1 to 0.5),
// which no value satisfies.
value_span within_parts(const value_span& span) {
  return {std::max(span.min, smallest_part), std::min(span.max, largest_part)};
}

// The tolerance every entry of a stock has, if they share one.
std::optional<tolerance> shared_tolerance(const stock& s, const value_span& span) {
  // Stays empty too when no entry lies within the span.
  std::optional<tolerance> shared;
  for (const stock_entry& e : s.entries) {
    if (e.ohms < span.min || span.max < e.ohms) continue;
    if (shared && *shared != e.tol) return std::nullopt;
    shared = e.tol;
  }
  return shared;
}

}  // namespace

drawer_contents::drawer_contents(const e_series& series, const value_span& span, const tolerance& tol) {
  if (span.min <= span.max)
    for (const decimal& v : values_between(series, span.min, span.max)) parts_.push_back(*part_of(v));
  tolerances_.assign(parts_.size(), tol);
}

drawer_contents::drawer_contents(const stock& s, const value_span& span) {
  bool limited = false;
  for (const stock_entry& e : s.entries) {
    if (e.ohms < span.min || span.max < e.ohms) continue;
    parts_.push_back(*part_of(e.ohms));
    tolerances_.push_back(e.tol);
    // No count means no limit. Capping comes before the narrowing to 8 bits, where 256 would wrap
    // to 0.
    const int held = e.count.value_or(any_number);
    limits_.push_back(static_cast<std::uint8_t>(std::min<int>(held, any_number)));
    limited = limited || held < any_number;
  }
  // Empty limits let tables_of() keep one pair for each value instead of up to three.
  if (!limited) limits_.clear();
}

const pair_tables& drawer_contents::pairs() {
  if (!pairs_) pairs_ = tables_of(parts_, limits_);
  return *pairs_;
}

drawer::drawer(const e_series& series, const value_span& span)
    : drawer(series, span, series.usual_tolerance) {}

drawer::drawer(const e_series& series, const value_span& span, const tolerance& tol)
    : series_(&series),
      tol_(tol),
      span_(within_parts(span)),
      contents_(std::make_unique<drawer_contents>(series, span_, tol)) {}

drawer::drawer(const stock& parts, const value_span& span)
    : series_(nullptr),
      tol_(shared_tolerance(parts, within_parts(span))),
      span_(within_parts(span)),
      contents_(std::make_unique<drawer_contents>(parts, span_)) {}

// Tables already made are copied along; a moved-from drawer copies as one without contents.
drawer::drawer(const drawer& other)
    : series_(other.series_),
      tol_(other.tol_),
      span_(other.span_),
      contents_(other.contents_ ? std::make_unique<drawer_contents>(*other.contents_) : nullptr) {}

drawer& drawer::operator=(const drawer& other) {
  // The copy is finished before anything here changes, so a throw leaves this drawer as it was.
  if (this != &other) *this = drawer(other);
  return *this;
}

drawer::drawer(drawer&& other) noexcept = default;
drawer& drawer::operator=(drawer&& other) noexcept = default;
drawer::~drawer() = default;

std::size_t drawer::size() const { return contents_->parts().size(); }

drawer_contents& contents_of(drawer& d) { return *d.contents_; }
const drawer_contents& contents_of(const drawer& d) { return *d.contents_; }

outcome<drawer> drawer_of(const e_series& series, const value_span& span,
                          const std::optional<tolerance>& tol) {
  drawer d(series, span, tol.value_or(series.usual_tolerance));
  // The last field tells a span that misses the range altogether from one that merely falls
  // between values.
  if (d.size() == 0)
    return no_parts_in_span{series.name, span.min, span.max,
                            span.max < smallest_part || span.min > largest_part};
  return d;
}

outcome<drawer> drawer_of(const stock& parts, const value_span& span) {
  drawer d(parts, span);
  if (d.size() == 0)
    return no_parts_in_span{{}, span.min, span.max, span.max < smallest_part || span.min > largest_part};
  return d;
}

}  // namespace codes
