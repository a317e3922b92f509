// Runs ohms_screenshot into a temporary file and reads the picture back: an
// SVG whose backgrounds cover the 80 by 25 cells once each, with the title,
// the band names and the band colours where the ohms screen has them, and
// the very picture that the README shows (docs/ohms.svg).

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/screenshot/docs_picture.h"

namespace {

constexpr int cell_width = 10;
constexpr int cell_height = 20;

struct svg_rect {
  int x, y, width, height;
  std::string fill;
};

// The rects of the group with the given id, in order.
std::vector<svg_rect> rects_of_group(const std::string& svg, const std::string& id) {
  const auto start = svg.find("<g id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  const auto end = svg.find("</g>", start);
  const std::string group = svg.substr(start, end - start);
  static const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9A-F]{6})"/>)re");
  std::vector<svg_rect> found;
  for (auto it = std::sregex_iterator(group.begin(), group.end(), rect); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    found.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), m[5]});
  }
  return found;
}

class Screenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // CTest runs each test case as a process of its own, several at once.
    const std::string path =
        ::testing::TempDir() + "ohms_screenshot_test_" + std::to_string(getpid()) + ".svg";
    std::remove(path.c_str());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      execl(OHMS_SCREENSHOT_PATH, OHMS_SCREENSHOT_PATH, path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    svg = read.str();
    std::remove(path.c_str());
  }

  static std::string svg;
};

std::string Screenshot::svg;

// The README's picture is what `make screenshot` draws from the program as it
// is now, so that a change to the screen cannot leave it behind.
TEST_F(Screenshot, IsThePictureInTheDocs) {
  EXPECT_TRUE(screenshot::is_picture_in_docs(DOCS_OHMS_SVG, svg, "ohms_screenshot"));
}

TEST_F(Screenshot, IsOneSvgElement) {
  ASSERT_FALSE(svg.empty());
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\""))
      << svg.substr(0, 120);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // Every group and text element that opens is closed.
  const auto count = [](const std::string& in, const std::string& what) {
    std::size_t n = 0;
    for (auto at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(svg, "<g "), 4u);
  EXPECT_EQ(count(svg, "</g>"), 4u);
  EXPECT_GT(count(svg, "<text "), 0u);
  EXPECT_EQ(count(svg, "<text "), count(svg, "</text>"));
  EXPECT_EQ(count(svg, "<svg "), 1u);
}

TEST_F(Screenshot, BackgroundsCoverEveryCellOnce) {
  std::array<std::array<int, 80>, 25> covered{};
  for (const svg_rect& r : rects_of_group(svg, "background")) {
    ASSERT_EQ(r.x % cell_width, 0);
    ASSERT_EQ(r.width % cell_width, 0);
    ASSERT_EQ(r.y % cell_height, 0);
    ASSERT_EQ(r.height, cell_height);
    for (int x = r.x / cell_width; x < (r.x + r.width) / cell_width; ++x) {
      ASSERT_LT(x, 80);
      ASSERT_LT(r.y / cell_height, 25);
      ++covered[static_cast<std::size_t>(r.y / cell_height)][static_cast<std::size_t>(x)];
    }
  }
  for (std::size_t y = 0; y < 25; ++y)
    for (std::size_t x = 0; x < 80; ++x) ASSERT_EQ(covered[y][x], 1) << "cell " << x + 1 << "," << y + 1;
}

TEST_F(Screenshot, ShowsTheTitleTheBandNamesAndTheReadout) {
  for (const char* text :
       {">* *  OHMS CONVERSION * *<", ">YELLOW<", ">PURPLE<", ">RED<", ">GOLD<", ">4700 ohms<",
        ">Tolerance Range (5%)<", ">MIN: 4465 ohms<", ">MAX: 4935 ohms<", ">Do another calculation? (Y/n)<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST_F(Screenshot, PaintsTheBandsOnTheResistor) {
  // Each band is one rect of twelve full blocks, columns 15 to 26 of its row.
  std::map<int, std::string> band_fill;
  for (const svg_rect& r : rects_of_group(svg, "blocks"))
    if (r.x == 14 * cell_width && r.width == 12 * cell_width && r.height == cell_height)
      band_fill[r.y / cell_height + 1] = r.fill;
  EXPECT_EQ(band_fill[6], "#FFFF55");   // YELLOW
  EXPECT_EQ(band_fill[8], "#AA00AA");   // PURPLE, magenta
  EXPECT_EQ(band_fill[10], "#AA0000");  // RED
  EXPECT_EQ(band_fill[12], "#FFFF55");  // GOLD, yellow
  EXPECT_EQ(band_fill[7], "#AAAAAA");   // the light gray body between the bands

  // The gold band's cells are yellow on brown, and the screen is blue.
  EXPECT_NE(svg.find("fill=\"#AA5500\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"20\" fill=\"#0000AA\"/>"),
            std::string::npos);
}

TEST_F(Screenshot, PutsTheCursorUnderTheYOfTheQuestion) {
  const auto cursor = rects_of_group(svg, "cursor");
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_EQ(cursor[0].x, 52 * cell_width);
  EXPECT_EQ(cursor[0].y + cursor[0].height, 21 * cell_height);
  EXPECT_EQ(cursor[0].fill, "#FFFF55");
}

}  // namespace
