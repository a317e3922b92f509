#pragma once
// A drawer of parts: the values of one E-series from 1 Ω up to and including
// 10 MΩ (or the stretch of that a range narrows it to), as many of each as a
// circuit needs, or the values of a stock, as many as it holds. combine()
// and divider() search it; what combine() works out on the way (what two
// parts give in series and in parallel) the drawer keeps, so that the next
// search of it is quicker.

#include <cstddef>
#include <memory>
#include <optional>

#include "codes/decimal.h"
#include "codes/outcome.h"
#include "codes/series.h"
#include "codes/stock.h"
#include "codes/tolerance.h"
#include "codes/value_span.h"

namespace codes {

// The stretch parts come from.
inline constexpr decimal smallest_part{1, 0};  // 1 Ω
inline constexpr decimal largest_part{1, 7};   // 10 MΩ

// The parts themselves and what is worked out from them (the library's own).
class drawer_contents;

class drawer {
 public:
  // The values of `series` within `span` and 1 Ω to 10 MΩ, which may be
  // none, each at `tol` (the series' usual tolerance unless given).
  drawer(const e_series& series, const value_span& span);
  drawer(const e_series& series, const value_span& span, const tolerance& tol);
  // The values of a stock within `span`, each at its own tolerance.
  drawer(const stock& parts, const value_span& span);
  // A copy holds the same parts and whatever the original has worked out.
  drawer(const drawer& other);
  drawer& operator=(const drawer& other);
  // A drawer moved from may only be assigned to or destroyed.
  drawer(drawer&& other) noexcept;
  drawer& operator=(drawer&& other) noexcept;
  ~drawer();

  // The series the parts are of; none for a stock.
  const e_series* series() const { return series_; }
  // The tolerance every part has, when they share one.
  const std::optional<tolerance>& tol() const { return tol_; }
  // The stretch the parts come from: the span asked for within 1 Ω to 10 MΩ.
  const value_span& span() const { return span_; }
  // How many values it holds.
  std::size_t size() const;

 private:
  friend drawer_contents& contents_of(drawer& d);
  friend const drawer_contents& contents_of(const drawer& d);

  const e_series* series_;
  std::optional<tolerance> tol_;
  value_span span_;
  std::unique_ptr<drawer_contents> contents_;
};

// The drawer of a series within a span (at `tol`, else the series' usual
// tolerance); refused when no value of the series lies in it and in 1 Ω to
// 10 MΩ. The span's ends are positive, min ≤ max.
outcome<drawer> drawer_of(const e_series& series, const value_span& span,
                          const std::optional<tolerance>& tol = std::nullopt);

// The drawer of a stock's parts within a span; refused when none lies in it.
outcome<drawer> drawer_of(const stock& parts, const value_span& span);

}  // namespace codes
