// The reference for resistor's combine in the benchmark: every combination of
// at most three (or four) parts tried one by one, in binary doubles, the way
// a search without tables and without exact arithmetic goes about it.
//
//   bench_combine_baseline SERIES VALUE [PARTS [EVERY]]
//
// The parts are the series' values from 1 Ω to 10 MΩ (from the codes
// library's tables); it prints the best of each network by |value − target|,
// one line each. With four parts every combination is counted out from a
// first pair (the larger index first): all four in series or in parallel
// from the parts up to the pair's smaller one, three and one, two pairs, a
// pair and two more. EVERY (default 1) tries only every EVERY-th first pair,
// spread evenly over all of them, for a series whose four-part combinations
// would take hours: the last line then says how many combinations were tried
// of how many there are, so that the time scales to them all. Its answers are
// approximate by design, and its ties fall as they may.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codes/drawer.h"
#include "codes/series.h"

namespace {

struct best {
  const char* how;
  double distance = INFINITY;
  double value = 0;
  double parts[4] = {0, 0, 0, 0};

  void offer(double v, double target, double a, double b = 0, double c = 0, double d = 0) {
    const double gap = std::fabs(v - target);
    if (gap >= distance) return;
    distance = gap;
    value = v;
    parts[0] = a;
    parts[1] = b;
    parts[2] = c;
    parts[3] = d;
  }
  void print() const {
    std::printf("%s %g %g %g %g = %.9g\n", how, parts[0], parts[1], parts[2], parts[3], value);
  }
};

double in_parallel(double a, double b) { return a * b / (a + b); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: %s SERIES VALUE [PARTS [EVERY]]\n", argv[0]);
    return 2;
  }
  const auto series = codes::read_series(argv[1]);
  if (!series) return 2;
  const double target = std::strtod(argv[2], nullptr);
  const int most = argc > 3 ? std::atoi(argv[3]) : 3;
  const long every = argc > 4 ? std::atol(argv[4]) : 1;
  if ((most != 3 && most != 4) || every < 1) return 2;
  std::vector<double> p;
  for (const codes::decimal& v : codes::values_between(**series, codes::smallest_part, codes::largest_part))
    p.push_back(std::strtod(codes::plain_text(v).c_str(), nullptr));
  const std::size_t n = p.size();

  // The pairs (i ≥ j) in order, each with its sum and parallel value.
  struct pair {
    std::size_t i, j;
    double sum, parallel;
  };
  std::vector<pair> pairs;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j <= i; ++j) pairs.push_back({i, j, p[i] + p[j], in_parallel(p[i], p[j])});

  best single{"single"}, series2{"series"}, parallel2{"parallel"}, series3{"series"}, parallel3{"parallel"},
      series_parallel{"series-parallel"}, parallel_series{"parallel-series"};
  best series4{"series"}, parallel4{"parallel"}, series_parallel4{"series-parallel"},
      parallel_series4{"parallel-series"}, series_pairs{"series-pairs-parallel"},
      parallel_pairs{"parallel-pairs-series"}, sps{"series-parallel-series"}, psp{"parallel-series-parallel"},
      spp{"series-pair-parallel"}, pps{"parallel-pair-series"};
  for (const double a : p) single.offer(a, target, a);
  std::uint64_t tried = n, all = n;
  for (std::size_t q = 0; q < pairs.size(); ++q) {
    const pair& first = pairs[q];
    const double a = p[first.i], b = p[first.j];
    // How many combinations this first pair leads to, tried or not.
    const std::uint64_t up_to_j = first.j + 1;
    std::uint64_t here = 2 + 2 * up_to_j + 2 * n;
    if (most == 4) here += 2 * (up_to_j * (up_to_j + 1) / 2 + up_to_j * n + (q + 1) + n * n + pairs.size());
    all += here;
    if (q % static_cast<std::size_t>(every) != 0) continue;
    tried += here;

    series2.offer(first.sum, target, a, b);
    parallel2.offer(first.parallel, target, a, b);
    for (std::size_t k = 0; k <= first.j; ++k) {
      const double c = p[k];
      series3.offer(first.sum + c, target, a, b, c);
      parallel3.offer(1 / (1 / a + 1 / b + 1 / c), target, a, b, c);
    }
    for (const double c : p) {
      series_parallel.offer(in_parallel(first.sum, c), target, a, b, c);
      parallel_series.offer(first.parallel + c, target, a, b, c);
    }
    if (most == 3) continue;

    // Four in series or in parallel, and three with one more: the rest from
    // the parts up to the pair's smaller one.
    for (std::size_t k = 0; k <= first.j; ++k) {
      const double c = p[k];
      for (std::size_t l = 0; l <= k; ++l) {
        const double d = p[l];
        series4.offer(first.sum + c + d, target, a, b, c, d);
        parallel4.offer(1 / (1 / a + 1 / b + 1 / c + 1 / d), target, a, b, c, d);
      }
      const double triple_sum = first.sum + c;
      const double triple_parallel = 1 / (1 / a + 1 / b + 1 / c);
      for (const double d : p) {
        series_parallel4.offer(in_parallel(triple_sum, d), target, a, b, c, d);
        parallel_series4.offer(triple_parallel + d, target, a, b, c, d);
      }
    }
    // Two pairs joined alike: the second pair no later than the first.
    for (std::size_t r = 0; r <= q; ++r) {
      const pair& second = pairs[r];
      series_pairs.offer(in_parallel(first.sum, second.sum), target, a, b, p[second.i], p[second.j]);
      parallel_pairs.offer(first.parallel + second.parallel, target, a, b, p[second.i], p[second.j]);
    }
    // A pair, then c, then d.
    for (const double c : p) {
      const double sum_parallel_c = in_parallel(first.sum, c);
      const double parallel_plus_c = first.parallel + c;
      for (const double d : p) {
        sps.offer(sum_parallel_c + d, target, a, b, c, d);
        psp.offer(in_parallel(parallel_plus_c, d), target, a, b, c, d);
      }
    }
    // A pair with two more, joined the other way.
    for (const pair& second : pairs) {
      spp.offer(in_parallel(first.sum, second.parallel), target, a, b, p[second.i], p[second.j]);
      pps.offer(first.parallel + second.sum, target, a, b, p[second.i], p[second.j]);
    }
  }
  for (const best* b :
       {&single, &series2, &parallel2, &series3, &parallel3, &series_parallel, &parallel_series})
    b->print();
  if (most == 3) return 0;
  for (const best* b : {&series4, &parallel4, &series_parallel4, &parallel_series4, &series_pairs,
                        &parallel_pairs, &sps, &psp, &spp, &pps})
    b->print();
  std::printf("tried %llu of %llu\n", static_cast<unsigned long long>(tried),
              static_cast<unsigned long long>(all));
  return 0;
}
