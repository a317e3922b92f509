# A thin layer over CMake: `make run` builds and starts ohms, `make test` builds
# and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
  CMAKE_FLAGS += -DRESISTOR_WERROR=ON
endif

.PHONY: build run minmax demo test deps clean

build:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/ohms/ohms

minmax: build
	@$(BUILD)/minmax/minmax

demo: build
	@$(BUILD)/console/console_demo

test: deps build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

deps:
	@tools/ensure-deps

clean:
	rm -rf $(BUILD)
