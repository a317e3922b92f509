#include "resistor/answer.h"

#include <vector>

#include "codes/value_reader.h"
#include "resistor/messages.h"
#include "resistor/number_text.h"

namespace resistor {

namespace {

response bands_answer(const query& q, const glyphs& g) {
  const auto value = codes::read_value(q.words.front());
  if (!value) return failure_for(value.refused(), g);
  codes::code_request request;
  request.band_count = q.band_count;
  request.tol = value->tol;
  if (q.tolerance) {
    const auto tol = codes::read_tolerance(*q.tolerance);
    if (!tol) return failure_for(tol.refused(), g);
    if (value->tol && *value->tol != *tol) {
      std::string m = "'" + q.words.front() + "' says ";
      append_tolerance(m, *value->tol, g);
      m += " and -t says ";
      append_tolerance(m, *tol, g);
      return failure{m + ": give the tolerance once", 2};
    }
    request.tol = *tol;
  }
  if (q.tcr) {
    const auto tcr = codes::read_tcr(*q.tcr);
    if (!tcr) return failure_for(tcr.refused(), g);
    request.tcr = *tcr;
  }
  const auto reading = codes::bands_of(value->ohms, request);
  if (!reading) return failure_for(reading.refused(), g);
  return answer(*reading);
}

response value_answer(const query& q, const glyphs& g) {
  std::vector<codes::colour> bands;
  bands.reserve(q.words.size());
  for (const std::string& word : q.words) {
    const auto c = codes::read_colour(word);
    if (!c) return failure_for(c.refused(), g);
    bands.push_back(*c);
  }
  const auto readings = codes::read_bands(bands);
  if (!readings) return failure_for(readings.refused(), g);
  return answer(*readings);
}

response nearest_answer(const query& q, const glyphs& g) {
  const auto value = codes::read_value(q.words.front());
  if (!value) return failure_for(value.refused(), g);
  const codes::e_series* series = &codes::series_of(codes::series_id::e24);
  if (q.series) {
    const auto named = codes::read_series(*q.series);
    if (!named) return failure_for(named.refused(), g);
    series = *named;
  }
  const auto nearest = codes::nearest_in(*series, value->ohms);
  if (!nearest) return failure_for(nearest.refused(), g);
  return answer(*nearest);
}

response series_answer(const query& q, const glyphs& g) {
  const auto series = codes::read_series(q.words.front());
  if (!series) return failure_for(series.refused(), g);
  const auto decade = codes::decade_of(**series, q.decade.value_or("1"));
  if (!decade) return failure_for(decade.refused(), g);
  return answer(*decade);
}

}  // namespace

response respond(const query& q, const glyphs& g) {
  switch (q.what) {
    case command::bands: return bands_answer(q, g);
    case command::value: return value_answer(q, g);
    case command::nearest: return nearest_answer(q, g);
    case command::series: return series_answer(q, g);
    case command::batch: break;
  }
  return failure{"'-' reads its queries from standard input", 2};
}

}  // namespace resistor
