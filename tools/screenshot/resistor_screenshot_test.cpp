// Runs resistor_screenshot into a temporary file and reads the picture back:
// the prompt lines and band names as text, and the preview's bands as rects
// in their paints, in the order of the colour code of each value.

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codes/colour_code.h"
#include "resistor/terminal_colour.h"
#include "tools/screenshot/docs_picture.h"

namespace {

std::string hex_of(codes::colour c) {
  const resistor::rgb p = resistor::paint_of(c);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", p.r, p.g, p.b);
  return text;
}

class ResistorScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path =
        ::testing::TempDir() + "resistor_screenshot_test_" + std::to_string(getpid()) + ".svg";
    std::remove(path.c_str());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      execl(RESISTOR_SCREENSHOT_PATH, RESISTOR_SCREENSHOT_PATH, RESISTOR_PATH, path.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    svg = text.str();
    std::remove(path.c_str());
  }
  static std::string svg;
};

std::string ResistorScreenshot::svg;

// The fills of the background rects of one row of cells, left to right.
std::vector<std::string> fills_on_row(const std::string& svg, int y) {
  static const std::regex rect(
      R"re(<rect x="\d+" y="(\d+)" width="\d+" height="\d+" fill="(#[0-9A-F]{6})"/>)re");
  std::vector<std::string> fills;
  const auto start = svg.find("<g id=\"background\">");
  const std::string group = svg.substr(start, svg.find("</g>", start) - start);
  for (auto it = std::sregex_iterator(group.begin(), group.end(), rect); it != std::sregex_iterator(); ++it)
    if (std::stoi((*it)[1]) == y) fills.push_back((*it)[2]);
  return fills;
}

// The README's picture of resistor is what `make screenshot` draws from the
// program as it is now: the answers on a terminal of fixed size, type and
// locale are the same every run.
TEST_F(ResistorScreenshot, IsThePictureInTheDocs) {
  EXPECT_TRUE(screenshot::is_picture_in_docs(DOCS_RESISTOR_SVG, svg, "resistor_screenshot"));
}

TEST_F(ResistorScreenshot, ShowsEachCommandAndItsAnswer) {
  for (const char* text : {">$</text>", ">resistor</text>", ">4k7</text>", ">yellow</text>", ">violet</text>",
                           ">--tcr</text>", ">ppm/K</text>"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST_F(ResistorScreenshot, PaintsThePreviewsBands) {
  const std::string body = [] {
    const resistor::rgb p = resistor::body_paint();
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", p.r, p.g, p.b);
    return std::string(text);
  }();
  using codes::colour;
  // Row 1 is the prompt, row 2 the value, row 3 the preview: 40 pixels down.
  EXPECT_EQ(fills_on_row(svg, 40),
            (std::vector<std::string>{body, hex_of(colour::yellow), body, hex_of(colour::violet), body,
                                      hex_of(colour::red), body, hex_of(colour::gold), body}));
  // The second answer starts after the first's nine rows and a blank one.
  const auto six = fills_on_row(svg, 40 + 10 * 20);
  EXPECT_EQ(six, (std::vector<std::string>{body, hex_of(colour::brown), body, hex_of(colour::black), body,
                                           hex_of(colour::black), body, hex_of(colour::red), body,
                                           hex_of(colour::brown), body, hex_of(colour::red), body}));
}

}  // namespace
