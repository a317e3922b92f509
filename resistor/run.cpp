#include "resistor/run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "resistor/answer.h"
#include "resistor/command_line.h"
#include "resistor/commands.h"
#include "resistor/line_words.h"
#include "resistor/messages.h"
#include "resistor/output.h"
#include "resistor/printers.h"

namespace resistor {

namespace {

// The status once the answers are written: a failed write makes it at least
// 1, and says so, but for a reader that has gone (a pipe into head), which
// needs no word.
int written(output& out, output& err, int status) {
  out.flush();
  if (!out.failed()) return status;
  if (out.error() != EPIPE) {
    err.text() += "resistor: cannot write standard output: ";
    err.text() += std::strerror(out.error());
    err.text() += '\n';
    err.flush();
  }
  return std::max(status, 1);
}

// What a number is as a marking, with the question that reads it as one.
std::string marking_line(const codes::smd_reading& r, const glyphs& g) {
  return words::marking_note(r, g, "resistor " + std::string(row_of(command::smd)->name) + " " + r.marking);
}

void report(output& out, output& err, std::string_view line_label, std::string_view message) {
  // What was answered before the refusal shows before it where both streams
  // share a terminal.
  out.flush();
  err.text() += "resistor: ";
  err.text() += line_label;
  err.text() += message;
  err.text() += '\n';
  err.flush();
}

// What a line of standard input is held to. A query is a few words; a line
// is held whole only up to a mebibyte, and split into words only up to a few
// more than any query has, so that what a line costs stays bounded however
// long it is.
constexpr std::size_t longest_line = std::size_t{1} << 20;
constexpr std::size_t most_words = 32;

// The byte-order mark some editors put before a file's text, or a line's.
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

// A line's refusal on standard error, and as a JSON error object in JSON
// mode, so that answers keep in step with lines. Returns its status.
int refuse_line(const failure& failed, long number, bool json, output& out, output& err) {
  if (json) print_json_error(number, failed.message, out.text());
  report(out, err, "line " + std::to_string(number) + ": ", failed.message);
  return failed.status;
}

// One line of standard input: its answer, or its refusal. A line may end in
// CR LF, the last one in CR alone, and start with a byte-order mark. A line
// that takes a stock and names neither a stock nor a series of its own takes
// the one the command line gave with -. Returns the line's status.
int answer_line(command_line& cli, answer_cache& cache, std::string_view line, long number,
                const query& batch, const glyphs& g, output& out, output& err) {
  const bool json = batch.json;
  if (line.starts_with(byte_order_mark)) line.remove_prefix(byte_order_mark.size());
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::string_view content = line.substr(0, line.find_last_not_of(" \t") + 1);
  const std::size_t first = content.find_first_not_of(" \t");
  if (first == std::string_view::npos || content[first] == '#') {
    out.text() += '\n';  // a blank line or a comment keeps its place
    return 0;
  }
  failure failed;
  const auto words = line_words(content, most_words);
  if (!words) {
    failed = {"a quote is left open", 2};
  } else if (words->size() > most_words) {
    failed = {"more than " + std::to_string(most_words) + " words: a query has a few", 2};
  } else {
    parsed p = cli.parse(*words, g);
    if (const auto* q = std::get_if<query>(&p)) {
      if (q->what == command::batch) {
        failed = {"'-' cannot stand in a line of standard input", 2};
      } else {
        query asked = *q;
        if (batch.stock && !asked.stock && !asked.series && takes(row_of(asked.what), option::stock))
          asked.stock = batch.stock;
        response r = respond(asked, cache);
        // In a line, what a number is as a marking too ends its answer's line.
        const auto marking = marking_too(*q);
        const std::string note = marking ? "; " + marking_line(*marking, g) : "";
        if (const auto* a = std::get_if<answer>(&r)) {
          if (json || q->json) {
            print_json(*a, out.text());
          } else {
            print_line(*a, g, out.text());
            out.text().insert(out.text().size() - 1, note);
          }
          return 0;
        }
        failed = failure_for(std::get<refusal>(r), g);
        failed.message += note;
      }
    } else if (std::holds_alternative<shown_text>(p)) {
      failed = {"--help and --version are not answered in a line of standard input", 2};
    } else {
      failed = std::get<failure>(p);
    }
  }
  return refuse_line(failed, number, json, out, err);
}

failure overlong_line() {
  return {
      "the line is longer than " + std::to_string(longest_line) + " bytes (1 MiB): a query has a few words",
      2};
}

// Batch mode: every line of standard input a query. Answers are gathered
// while input is at hand and written before the next read waits for more, so
// that a program that writes a line and reads its answer is never kept waiting.
int run_batch(command_line& cli, const query& batch, const surroundings& where, output& out, output& err) {
  const bool json = batch.json;
  const glyphs& g = *where.symbols;
  answer_cache cache;
  int status = 0;
  long number = 0;
  // The start of a line that goes on past what has been read; a line past
  // longest_line is not kept but passed over to its end.
  std::string pending;
  bool overlong = false;
  const auto line_ends = [&](std::string_view line) {
    const int s = overlong ? refuse_line(overlong_line(), ++number, json, out, err)
                           : answer_line(cli, cache, line, ++number, batch, g, out, err);
    status = std::max(status, s);
    pending.clear();
    overlong = false;
  };
  char buffer[65536];
  for (;;) {
    out.flush();
    if (out.failed()) return written(out, err, status);
    const ssize_t n = ::read(where.in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      report(out, err, "", "cannot read standard input");
      return std::max(status, 1);
    }
    if (n == 0) break;
    // Only the new bytes are looked through for the end of a line: a long
    // line that comes in many reads is not searched again from its start.
    std::string_view chunk(buffer, static_cast<std::size_t>(n));
    for (;;) {
      const std::size_t end = chunk.find('\n');
      const std::string_view piece = chunk.substr(0, end);
      if (!overlong && pending.size() + piece.size() > longest_line) {
        overlong = true;
        pending.clear();
      }
      if (end == std::string_view::npos) {
        if (!overlong) pending.append(piece);
        break;
      }
      // A line within what was read is answered where it lies.
      if (pending.empty()) {
        line_ends(piece);
      } else {
        if (!overlong) pending.append(piece);
        line_ends(pending);
      }
      chunk.remove_prefix(end + 1);
    }
  }
  if (overlong || !pending.empty()) line_ends(pending);
  return written(out, err, status);
}

}  // namespace

int run(const std::vector<std::string>& words, const surroundings& where) {
  output out(where.out);
  output err(where.err);
  command_line cli;
  const glyphs& g = *where.symbols;
  parsed p = cli.parse(words, g);
  if (const auto* shown = std::get_if<shown_text>(&p)) {
    out.text() += shown->text;
    return written(out, err, 0);
  }
  if (const auto* f = std::get_if<failure>(&p)) {
    report(out, err, "", f->message);
    return f->status;
  }
  const query& q = std::get<query>(p);
  if (q.what == command::batch) return run_batch(cli, q, where, out, err);

  response r = respond(q);
  // What a number is as a marking too is a line after its answer or refusal.
  const auto marking = marking_too(q);
  if (const auto* why = std::get_if<refusal>(&r)) {
    const failure f = failure_for(*why, g);
    report(out, err, "", f.message);
    if (marking) report(out, err, "", marking_line(*marking, g));
    return f.status;
  }
  const answer& a = std::get<answer>(r);
  if (q.json) {
    print_json(a, out.text());
  } else {
    colour_setting colour = where.colour;
    colour.no_color_option = q.no_color;
    colour.force_color_option = q.force_color;
    print_text(a, {&g, colour_mode_for(colour)}, out.text());
    if (marking) out.text() += marking_line(*marking, g) + '\n';
  }
  return written(out, err, 0);
}

}  // namespace resistor
