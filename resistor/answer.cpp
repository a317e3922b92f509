/*
 * Turns a query into an answer or a refusal by reading its words one after another and putting the
 * results to the codes library. The first word refused ends the work, so a query with several
 * faults reports one of them. Combine and divider search a drawer of parts, which parts_asked()
 * gets from the cache; the other commands need no cache and go through respond_at_once(). The
 * cache keeps its lists with the last used entry in front and ties a stock's drawers to the stock
 * by its address, so entries may be moved within a list but not copied to a new place.
 */
#include "resistor/answer.h"

#include <algorithm>
#include <vector>

#include "codes/quantity_reader.h"
#include "codes/smd.h"
#include "codes/value_reader.h"
#include "resistor/commands.h"

namespace resistor {

namespace {

response bands_answer(const query& q) {
  const auto value = codes::read_value(q.words.front());
  if (!value) return value.refused();
  codes::code_request request;
  // The tolerance written in the value is the starting point, and -t may fill it in or repeat it.
  request.band_count = q.band_count;
  request.tol = value->tol;
  if (q.tolerance) {
    const auto tol = codes::read_tolerance(*q.tolerance);
    if (!tol) return tol.refused();
    // 4K7J with -t 5 passes because both say 5 %, while 4K7J with -t 1 is refused here rather than
    // letting either one win.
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
  // The colours keep the order in which they were typed, and the first unknown one ends the
  // reading.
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

// The tolerance -t gives, if it gives one.
std::variant<std::optional<codes::tolerance>, refusal> tolerance_asked(const query& q) {
  // No -t is an empty optional and not a refusal, so callers test the outer variant first and then
  // the optional inside it.
  if (!q.tolerance) return std::optional<codes::tolerance>();
  const auto tol = codes::read_tolerance(*q.tolerance);
  if (!tol) return refusal(tol.refused());
  return std::optional<codes::tolerance>(*tol);
}

// The drawer a query's parts come from: its stock, or its series (E24
// unless -s names another), at -t, within `span`.
std::variant<codes::drawer*, refusal> parts_asked(const query& q, const codes::value_span& span,
                                                  answer_cache& cache) {
  const auto tol = tolerance_asked(q);
  if (const auto* why = std::get_if<refusal>(&tol)) return *why;
  const std::optional<codes::tolerance>& t = std::get<std::optional<codes::tolerance>>(tol);
  // The outcome has to start as something; this refusal is replaced in both branches below unless
  // they return first.
  codes::outcome<codes::drawer*> made = codes::refusal(codes::empty_stock{});
  if (q.stock) {
    const auto stock = cache.stock_of(*q.stock, t);
    if (const auto* why = std::get_if<refusal>(&stock)) return *why;
    // The stock already carries `t`, which stock_of() gave to its parts, so no tolerance is passed
    // here. A drawer of a series gets it directly instead.
    made = cache.drawer_of(*std::get<const codes::stock*>(stock), span);
  } else {
    const auto series = series_asked(q);
    if (!series) return refusal(series.refused());
    made = cache.drawer_of(**series, span, t);
  }
  if (!made) return refusal(made.refused());
  return *made;
}

response combine_answer(const query& q, answer_cache& cache) {
  const std::string& word = q.words.front();
  const auto value = codes::read_value(word);
  // A negative value is refused as one that parts cannot make, with the same refusal as zero
  // below. Other refusals, such as that of 4x7, pass on unchanged.
  if (!value && std::holds_alternative<codes::negative_value>(value.refused()))
    return codes::refusal(codes::not_positive{word});
  if (!value) return value.refused();
  if (value->ohms.is_zero()) return codes::refusal(codes::not_positive{word});
  codes::value_span span{codes::smallest_part, codes::largest_part};
  if (q.range) {
    const auto asked = codes::read_span(*q.range);
    if (!asked) return asked.refused();
    span = *asked;
  }
  const auto parts = parts_asked(q, span, cache);
  if (const auto* why = std::get_if<refusal>(&parts)) return *why;
  const auto made = codes::combine(*std::get<codes::drawer*>(parts), value->ohms, q.most_parts.value_or(3));
  if (!made) return made.refused();
  return answer(*made);
}

// A margin for the worst case: --vout-within as a share or in volts,
// --ratio-within as a share.
std::variant<std::optional<codes::divider_margin>, refusal> margin_asked(const query& q) {
  // Both sides of the choice are members of `q`, so the reference binds to one of them without a
  // copy.
  const std::optional<std::string>& word = q.vout_within ? q.vout_within : q.ratio_within;
  if (!word) return std::optional<codes::divider_margin>();
  const auto margin = codes::read_margin(*word);
  if (!margin) return refusal(margin.refused());
  if (q.ratio_within && margin->volts) return refusal(ratio_margin_in_volts{*word});
  return std::optional<codes::divider_margin>(*margin);
}

response divider_answer(const query& q, answer_cache& cache) {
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
    // A query without a ratio must carry both --vin and --vout, since both are dereferenced here
    // unchecked. An output not below the input, such as 12 V from 3.3 V, is refused when the ratio
    // is formed.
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
  const auto margin = margin_asked(q);
  if (const auto* why = std::get_if<refusal>(&margin)) return *why;
  request.within = std::get<std::optional<codes::divider_margin>>(margin);
  // The drawer spans the full range of parts even when --total is given: the total limits the sum
  // of a pair, not each part.
  const auto parts = parts_asked(q, {codes::smallest_part, codes::largest_part}, cache);
  if (const auto* why = std::get_if<refusal>(&parts)) return *why;
  const auto pairs = codes::divider(*std::get<codes::drawer*>(parts), request);
  if (!pairs) return pairs.refused();
  return answer(*pairs);
}

response smd_answer(const query& q) {
  const auto read = codes::read_smd(q.words.front());
  if (!read) return read.refused();
  // The reading holds one of several types; converting each answer to a response gives the visitor
  // a single return type.
  return std::visit([](const auto& each) { return response(answer(each)); }, *read);
}

response series_answer(const query& q) {
  const auto series = codes::read_series(q.words.front());
  if (!series) return series.refused();
  const auto decade = codes::decade_of(**series, q.decade.value_or("1"));
  if (!decade) return decade.refused();
  return answer(*decade);
}

}  // namespace

namespace {

// Whether a --stock word is the list of parts itself rather than a file's name.
bool is_list(const std::string& word, const std::optional<codes::tolerance>& tol) {
  // A comma settles it before anything is read, so a list with a faulty entry is refused as a list
  // and not looked for as a file.
  return word.find(',') != std::string::npos || static_cast<bool>(codes::read_stock(word, tol));
}

bool same_span(const codes::value_span& a, const codes::value_span& b) {
  return a.min == b.min && a.max == b.max;
}

}  // namespace

std::variant<const codes::stock*, refusal> answer_cache::stock_of(
    const std::string& word, const std::optional<codes::tolerance>& tol) {
  for (auto s = stocks_.begin(); s != stocks_.end(); ++s) {
    // The tolerance belongs to the key because it is given to parts that state none: one file
    // asked for at 1 % and at 5 % makes two stocks. A match is returned without reading the file
    // again.
    if (s->word == word && s->tol == tol) {
      // Splicing moves the list node itself, so the stock keeps its address and the drawers that
      // refer to it still match.
      stocks_.splice(stocks_.begin(), stocks_, s);
      return &stocks_.front().parts;
    }
  }
  const bool list = is_list(word, tol);
  std::string text = word;
  if (!list) {
    auto read = file_text(word);
    if (const auto* why = std::get_if<unreadable_file>(&read)) return refusal(*why);
    text = std::move(std::get<std::string>(read));
  }
  auto parts = codes::read_stock(text, tol);
  if (!parts) {
    const auto* line = std::get_if<codes::not_a_stock_line>(&parts.refused());
    // An empty path marks a fault in the option's own word; otherwise the path names the file that
    // holds the line.
    if (line != nullptr) return refusal(stock_file_line{list ? std::string() : word, *line});
    return refusal(parts.refused());
  }
  stocks_.push_front({word, tol, *parts});
  if (stocks_.size() > kept) {
    // The drawers of a stock go with it.
    const codes::stock* gone = &stocks_.back().parts;
    // This has to come before the stock is destroyed. A later stock could be given the same
    // address, and a drawer left behind would then pass for one of its own.
    drawers_.remove_if([gone](const kept_drawer& d) { return d.stock == gone; });
    stocks_.pop_back();
  }
  return &stocks_.front().parts;
}

codes::outcome<codes::drawer*> answer_cache::keep(const codes::outcome<codes::drawer>& made,
                                                  const codes::stock* stock) {
  // Made once, without its tables (cheap to copy): the tables are what a
  // kept drawer saves.
  if (!made) return made.refused();
  for (auto at = drawers_.begin(); at != drawers_.end(); ++at) {
    const codes::drawer& d = at->parts;
    // A kept drawer serves again only if series, stock, tolerance and both ends of the span agree.
    // The match returns the kept one, with any tables it has, and `made` is dropped.
    if (at->series == made->series() && at->stock == stock && d.tol() == made->tol() &&
        same_span(d.span(), made->span())) {
      drawers_.splice(drawers_.begin(), drawers_, at);
      return &drawers_.front().parts;
    }
  }
  drawers_.push_front({made->series(), stock, *made});
  // One drawer is added at a time, so dropping the last restores the limit: with two kept, a third
  // pushes out the one unused for longest.
  if (drawers_.size() > kept) drawers_.pop_back();
  return &drawers_.front().parts;
}

codes::outcome<codes::drawer*> answer_cache::drawer_of(const codes::e_series& series,
                                                       const codes::value_span& span,
                                                       const std::optional<codes::tolerance>& tol) {
  return keep(codes::drawer_of(series, span, tol), nullptr);
}

codes::outcome<codes::drawer*> answer_cache::drawer_of(const codes::stock& parts,
                                                       const codes::value_span& span) {
  // The address is the key, so `parts` must be the stock held in the cache and not a copy of it.
  return keep(codes::drawer_of(parts, span), &parts);
}

std::optional<codes::smd_reading> marking_too(const query& q) {
  if (!q.bare || q.what != program().bare_value || q.words.size() != 1) return std::nullopt;
  const std::string& w = q.words.front();
  // 472 and 4702 qualify; 47 is too short and 4k7 has a letter.
  if ((w.size() != 3 && w.size() != 4) ||
      !std::ranges::all_of(w, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto read = codes::read_marking(w);
  if (!read) return std::nullopt;
  return read->all[0];
}

response respond_at_once(const query& q) {
  switch (q.what) {
    case command::bands: return bands_answer(q);
    case command::value: return value_answer(q);
    case command::nearest: return nearest_answer(q);
    case command::series: return series_answer(q);
    case command::smd: return smd_answer(q);
    // The searches and batch are listed rather than left to a default, so a compiler that warns
    // about unhandled enumerators can point out a new command here.
    case command::combine:
    case command::divider:
    case command::batch: break;
  }
  return not_a_question{};
}

response respond(const query& q, answer_cache& cache) {
  switch (q.what) {
    case command::combine: return combine_answer(q, cache);
    case command::divider: return divider_answer(q, cache);
    default: return respond_at_once(q);
  }
}

response respond(const query& q) {
  // The cache ends with this call, so a stock file is read and a drawer made anew each time.
  answer_cache cache;
  return respond(q, cache);
}

}  // namespace resistor
