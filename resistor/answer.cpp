#include "resistor/answer.h"

#include <vector>

#include "codes/quantity_reader.h"
#include "codes/value_reader.h"

namespace resistor {

namespace {

response bands_answer(const query& q) {
  const auto value = codes::read_value(q.words.front());
  if (!value) return value.refused();
  codes::code_request request;
  request.band_count = q.band_count;
  request.tol = value->tol;
  if (q.tolerance) {
    const auto tol = codes::read_tolerance(*q.tolerance);
    if (!tol) return tol.refused();
    if (value->tol && *value->tol != *tol) return tolerance_twice{q.words.front(), *value->tol, *tol};
    request.tol = *tol;
  }
  if (q.tcr) {
    const auto tcr = codes::read_tcr(*q.tcr);
    if (!tcr) return tcr.refused();
    request.tcr = *tcr;
  }
  const auto reading = codes::bands_of(value->ohms, request);
  if (!reading) return reading.refused();
  return answer(*reading);
}

response value_answer(const query& q) {
  std::vector<codes::colour> bands;
  bands.reserve(q.words.size());
  for (const std::string& word : q.words) {
    const auto c = codes::read_colour(word);
    if (!c) return c.refused();
    bands.push_back(*c);
  }
  const auto readings = codes::read_bands(bands);
  if (!readings) return readings.refused();
  return answer(*readings);
}

response nearest_answer(const query& q) {
  const auto value = codes::read_value(q.words.front());
  if (!value) return value.refused();
  const codes::e_series* series = &codes::series_of(codes::series_id::e24);
  if (q.series) {
    const auto named = codes::read_series(*q.series);
    if (!named) return named.refused();
    series = *named;
  }
  const auto nearest = codes::nearest_in(*series, value->ohms);
  if (!nearest) return nearest.refused();
  return answer(*nearest);
}

// The series -s names, E24 unless it names one.
codes::outcome<const codes::e_series*> series_asked(const query& q) {
  if (!q.series) return &codes::series_of(codes::series_id::e24);
  return codes::read_series(*q.series);
}

response combine_answer(const query& q, answer_cache& cache) {
  const std::string& word = q.words.front();
  const auto value = codes::read_value(word);
  if (!value && std::holds_alternative<codes::negative_value>(value.refused()))
    return codes::refusal(codes::not_positive{word});
  if (!value) return value.refused();
  if (value->ohms.is_zero()) return codes::refusal(codes::not_positive{word});
  const auto series = series_asked(q);
  if (!series) return series.refused();
  codes::value_span span{codes::smallest_part, codes::largest_part};
  if (q.range) {
    const auto asked = codes::read_span(*q.range);
    if (!asked) return asked.refused();
    span = *asked;
  }
  const auto parts = cache.drawer_of(**series, span);
  if (!parts) return parts.refused();
  const auto made = codes::combine(**parts, value->ohms, q.most_parts.value_or(3));
  if (!made) return made.refused();
  return answer(*made);
}

response divider_answer(const query& q) {
  const auto series = series_asked(q);
  if (!series) return series.refused();
  codes::divider_request request;
  if (q.vin) {
    const auto vin = codes::read_voltage(*q.vin);
    if (!vin) return vin.refused();
    request.vin = *vin;
  }
  if (q.ratio) {
    const auto ratio = codes::read_ratio(*q.ratio);
    if (!ratio) return ratio.refused();
    request.ratio = *ratio;
  } else {
    const auto vout = codes::read_voltage(*q.vout);
    if (!vout) return vout.refused();
    const auto ratio = codes::ratio_of_voltages(*request.vin, *vout);
    if (!ratio) return ratio.refused();
    request.ratio = *ratio;
  }
  if (q.total) {
    const auto total = codes::read_span(*q.total);
    if (!total) return total.refused();
    request.total = *total;
  }
  const auto pairs = codes::divider(codes::drawer(**series, {codes::smallest_part, codes::largest_part}), request);
  if (!pairs) return pairs.refused();
  return answer(*pairs);
}

response series_answer(const query& q) {
  const auto series = codes::read_series(q.words.front());
  if (!series) return series.refused();
  const auto decade = codes::decade_of(**series, q.decade.value_or("1"));
  if (!decade) return decade.refused();
  return answer(*decade);
}

}  // namespace

codes::outcome<codes::drawer*> answer_cache::drawer_of(const codes::e_series& series,
                                                       const codes::value_span& span) {
  // Made once, without its tables (cheap to copy): the tables are what a
  // kept drawer saves.
  auto made = codes::drawer_of(series, span);
  if (!made) return made.refused();
  for (auto kept_drawer = drawers_.begin(); kept_drawer != drawers_.end(); ++kept_drawer) {
    if (kept_drawer->series() == &series && kept_drawer->span().min == made->span().min &&
        kept_drawer->span().max == made->span().max) {
      drawers_.splice(drawers_.begin(), drawers_, kept_drawer);
      return &drawers_.front();
    }
  }
  drawers_.push_front(*made);
  if (drawers_.size() > kept) drawers_.pop_back();
  return &drawers_.front();
}

response respond(const query& q, answer_cache& cache) {
  switch (q.what) {
    case command::bands: return bands_answer(q);
    case command::value: return value_answer(q);
    case command::nearest: return nearest_answer(q);
    case command::series: return series_answer(q);
    case command::combine: return combine_answer(q, cache);
    case command::divider: return divider_answer(q);
    case command::batch: break;
  }
  return not_a_question{};
}

response respond(const query& q) {
  answer_cache cache;
  return respond(q, cache);
}

}  // namespace resistor
