// The reference for resistor's combine in the benchmark: every combination of
// at most three parts tried one by one, in binary doubles, the way a search
// without tables and without exact arithmetic goes about it.
//
//   bench_combine_baseline SERIES VALUE
//
// The parts are the series' values from 1 Ω to 10 MΩ (from the codes
// library's tables); it prints the best of each arrangement by |value −
// target|, seven lines. Its answers are approximate by design, and its ties
// fall as they may.

#include <cmath>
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
  double parts[3] = {0, 0, 0};

  void offer(double v, double target, double a, double b = 0, double c = 0) {
    const double d = std::fabs(v - target);
    if (d >= distance) return;
    distance = d;
    value = v;
    parts[0] = a;
    parts[1] = b;
    parts[2] = c;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SERIES VALUE\n", argv[0]);
    return 2;
  }
  const auto series = codes::read_series(argv[1]);
  if (!series) return 2;
  const double target = std::strtod(argv[2], nullptr);
  std::vector<double> p;
  for (const codes::decimal& v : codes::values_between(**series, codes::smallest_part, codes::largest_part))
    p.push_back(std::strtod(codes::plain_text(v).c_str(), nullptr));
  const std::size_t n = p.size();

  best single{"single"}, series2{"series"}, parallel2{"parallel"}, series3{"series"}, parallel3{"parallel"},
      series_parallel{"series-parallel"}, parallel_series{"parallel-series"};
  for (std::size_t i = 0; i < n; ++i) {
    const double a = p[i];
    single.offer(a, target, a);
    for (std::size_t j = 0; j <= i; ++j) {
      const double b = p[j];
      const double sum = a + b;
      const double par = a * b / sum;
      series2.offer(sum, target, a, b);
      parallel2.offer(par, target, a, b);
      for (std::size_t k = 0; k <= j; ++k) {
        const double c = p[k];
        series3.offer(sum + c, target, a, b, c);
        parallel3.offer(1 / (1 / a + 1 / b + 1 / c), target, a, b, c);
      }
      for (std::size_t k = 0; k < n; ++k) {
        const double c = p[k];
        series_parallel.offer(sum * c / (sum + c), target, a, b, c);
        parallel_series.offer(par + c, target, a, b, c);
      }
    }
  }
  for (const best* b :
       {&single, &series2, &parallel2, &series3, &parallel3, &series_parallel, &parallel_series})
    std::printf("%s %g %g %g = %.9g\n", b->how, b->parts[0], b->parts[1], b->parts[2], b->value);
  return 0;
}
