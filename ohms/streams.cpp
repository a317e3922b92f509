#include "ohms/streams.h"

#include "console/console.h"

namespace ohms {

namespace {

using console::constream;

struct band_stream_colours {
  constream ohms_streams::*stream;
  int text;
  int background;
};

// Text colours are those the band colour table asks of its painting streams.
constexpr band_stream_colours band_streams[] = {
    {&ohms_streams::BLACK, 0, 7},   {&ohms_streams::BROWN, 6, 7},   {&ohms_streams::RED, 4, 7},
    {&ohms_streams::ORANGE, 12, 7}, {&ohms_streams::YELLOW, 14, 7}, {&ohms_streams::GREEN, 2, 7},
    {&ohms_streams::BLUE, 1, 7},    {&ohms_streams::PURPLE, 5, 7},  {&ohms_streams::GRAY, 8, 7},
    {&ohms_streams::WHITE, 15, 7},  {&ohms_streams::GOLD, 14, 6},   {&ohms_streams::SILVER, 7, 6},
};

}  // namespace

void colour_streams(ohms_streams& s) {
  using console::setbk;
  using console::setclr;
  s.out1 << setbk(1);
  console::clrscr();  // out1 is the stream used last: the whole screen turns blue
  s.out1 << setclr(15);
  s.out2 << setbk(1) << setclr(10);
  s.out3 << setbk(1) << setclr(12);
  s.out4 << setbk(1) << setclr(7);
  s.out5 << setbk(1) << setclr(15);
  s.out8 << setbk(1) << setclr(14);
  for (const band_stream_colours& b : band_streams) s.*b.stream << setclr(b.text);
  for (const band_stream_colours& b : band_streams) s.*b.stream << setbk(b.background);
}

}  // namespace ohms
