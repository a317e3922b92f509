# A thin layer over CMake: `make run` builds and starts ohms, `make test` builds
# and runs every test. The targets that start or name one program build only
# that program.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
  CMAKE_FLAGS += -DRESISTOR_WERROR=ON
endif

.PHONY: configure build run minmax resistor demo test deps lint clean

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target ohms
	@$(BUILD)/ohms/ohms

minmax: configure
	@cmake --build $(BUILD) -j $(JOBS) --target minmax
	@$(BUILD)/minmax/minmax

resistor: configure
	@cmake --build $(BUILD) -j $(JOBS) --target resistor
	@echo "$(BUILD)/resistor/resistor"

demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target console_demo
	@$(BUILD)/console/terminal/console_demo

# The packages first, then the configure that looks for them, even under -j.
# The tests include the web page's in headless Chromium (label browser); the
# first of them builds the page (web/build).
test: deps
	@$(MAKE) --no-print-directory build
	@ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

deps:
	@tools/ensure-deps --web

# clang-format and clang-tidy, as CI runs them: at the version CI pins.
lint: build
	@tools/ensure-deps clang-format-14 clang-tidy-14
	@tools/check-style $(BUILD)

clean:
	rm -rf $(BUILD)

# `make screenshot` draws docs/ohms.svg, the README's picture of the ohms
# screen, from the program itself on the in-memory test host, and
# docs/resistor.svg, resistor's answers on a truecolour pseudo-terminal.
# `make package` builds the Debian package of both programs and their manual
# pages in its own release build without the tests, and prints its name.
PACKAGE_BUILD ?= build-package

.PHONY: screenshot package clean-package

screenshot:
	@tools/ensure-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target ohms_screenshot resistor_screenshot
	@mkdir -p docs
	@$(BUILD)/tools/screenshot/ohms_screenshot docs/ohms.svg
	@echo "docs/ohms.svg"
	@$(BUILD)/tools/screenshot/resistor_screenshot $(BUILD)/resistor/resistor docs/resistor.svg
	@echo "docs/resistor.svg"

package:
	@tools/ensure-deps dpkg-dev
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DRESISTOR_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	@ls $(PACKAGE_BUILD)/*.deb

clean-package:
	rm -rf $(PACKAGE_BUILD)

clean: clean-package

# `make bench` builds the benchmark in its own release build and prints one
# table: ohms and minmax against ncurses and minimal reference programs, and
# the calculator page against a page that only draws its part
# (docs/performance.md). `make bench-short` takes fewer samples, as CI does;
# both fail on a byte count over its goal, never on a timing.
BENCH_BUILD ?= build-bench

.PHONY: bench bench-short bench-build clean-bench

# The build's own output is shown only when it fails, so that the table stands
# alone. The calculator page is built into the bench build's page folder.
bench-build:
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DRESISTOR_TESTS=OFF -DRESISTOR_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target resistor_bench >$(BENCH_BUILD)/build.log 2>&1 || { cat $(BENCH_BUILD)/build.log; exit 1; }
	@RESISTOR_WEB_OUTPUT=$(CURDIR)/$(BENCH_BUILD)/page RESISTOR_WEB_CMAKE_BUILD=$(CURDIR)/$(BENCH_BUILD)/emscripten \
	  JOBS=$(JOBS) web/build >$(BENCH_BUILD)/page.log 2>&1 || { cat $(BENCH_BUILD)/page.log; exit 1; }

# ncurses-term brings the entries of xterm-direct, vte-256color, kitty and
# alacritty (ncurses-base has the others); a type without its entry is left
# out with a note. tic, which makes ncurses' entry without the alternate
# screen, comes with ncurses itself.
bench:
	@tools/ensure-deps --web libncurses-dev valgrind ncurses-term
	@$(MAKE) --no-print-directory bench-build
	@$(BENCH_BUILD)/bench/resistor_bench

bench-short:
	@tools/ensure-deps --web libncurses-dev valgrind ncurses-term
	@$(MAKE) --no-print-directory bench-build
	@$(BENCH_BUILD)/bench/resistor_bench --short

clean-bench:
	rm -rf $(BENCH_BUILD)

clean: clean-bench

# `make web` builds the site into build-web/: the calculator (index.html and
# its module), the classic view with both programs as WebAssembly
# (Emscripten, in build-web-cmake/), and xterm.js from the npm lock file.
# `make web-serve` serves it on 127.0.0.1 (PORT, 8000 by default).
# `make web-test` runs only the browser tests; `make web-screenshot` redraws
# the README's pictures of the pages (docs/web.png, docs/calculator*.png).
PORT ?= 8000

.PHONY: web web-serve web-test web-screenshot clean-web

web:
	@tools/ensure-deps --page
	@web/build
	@echo "build-web/index.html"

web-serve: web
	@echo "Serving build-web/ at http://127.0.0.1:$(PORT)/"
	@cd build-web && exec python3 -u -m http.server --bind 127.0.0.1 $(PORT)

web-test: build web
	@tools/ensure-deps --web
	@RESISTOR_EXPECTED_SCREENS=$(CURDIR)/$(BUILD)/web/expected_screens RESISTOR_CALCULATOR_EXPECTED=$(CURDIR)/$(BUILD)/web/calculator_expected.json web/test/run

web-screenshot: build web
	@tools/ensure-deps --web
	@RESISTOR_EXPECTED_SCREENS=$(CURDIR)/$(BUILD)/web/expected_screens RESISTOR_WEB_SCREENSHOT=$(CURDIR)/docs/web.png web/test/run web/test/page.test.mjs
	@echo "docs/web.png"
	@node web/test/calculator_screenshots.mjs docs
	@echo "docs/calculator.png docs/calculator-phone.png"

clean-web:
	rm -rf build-web build-web-cmake

clean: clean-web
