# Puzzle Hall: `make play` builds and opens the collection, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all deps deps-play configure reconfigure play test test-release build-release run-release-tests test-asan \
	build-asan run-asan-tests fuzz-check fuzz bench shots format clean arm64 test-arm64 web serve-web test-web

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	bash scripts/install-deps test

deps-play:
	bash scripts/install-deps play

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Again, so that what a later install added (the test libraries) is found.
reconfigure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Only the program and what it is built from; a window needs a display, so that is checked first.
play:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then \
		echo "make play: no display is available (no X or Wayland session); use build/puzzlehall --headless --script FILE, or run under xvfb-run"; \
		exit 1; fi
	$(MAKE) deps-play
	$(MAKE) configure
	cmake --build $(BUILD) -j $(JOBS) --target puzzlehall
	./$(BUILD)/puzzlehall $(ARGS)

# The fuzz stage of make test.
FUZZ_CHECK ?= fuzz-check

# Each stage is timed; the table at the end shows where the time went.
test: deps
	@bash scripts/stages \
		"release build" "$(MAKE) --no-print-directory build-release" \
		"release tests" "$(MAKE) --no-print-directory run-release-tests" \
		"sanitizer build" "$(MAKE) --no-print-directory build-asan" \
		"sanitizer tests" "$(MAKE) --no-print-directory run-asan-tests" \
		"fuzz check" "$(MAKE) --no-print-directory $(FUZZ_CHECK)" \
		"arm64 build and tests" "$(MAKE) --no-print-directory test-arm64" \
		"browser build and tests" "$(MAKE) --no-print-directory test-web"

test-release: build-release
	$(MAKE) --no-print-directory run-release-tests

# Configured again, so that what a later install added (the test libraries) is found.
build-release: reconfigure
	cmake --build $(BUILD) -j $(JOBS)

run-release-tests:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# One clang build with ASan+UBSan and coverage instrumentation runs the whole suite and the fuzz targets.
SANITIZE_CONFIGURE = CC=clang CXX=clang++ cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPH_SANITIZE=ON \
	-DPH_FUZZ=ON -DPH_BENCH=OFF $(CMAKE_FLAGS)
test-asan: build-asan
	$(MAKE) --no-print-directory run-asan-tests

build-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || $(SANITIZE_CONFIGURE) -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run-asan-tests:
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The fuzz targets live in the sanitizer build: clang, ASan+UBSan, coverage on all project code.
FUZZ_BUILD ?= $(ASAN_BUILD)
FUZZ_SECONDS ?= 300
# Deterministic: committed corpora and kept crash inputs, then a seeded exploration of fixed length.
fuzz-check:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || $(SANITIZE_CONFIGURE) -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	JOBS=$(JOBS) bash scripts/fuzz check $(FUZZ_BUILD)

# Open-ended: random seeds, FUZZ_SECONDS per target, one target per core; failing inputs are kept in
# fuzz/crashes/<target>/.
fuzz:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || $(SANITIZE_CONFIGURE) -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz explore $(FUZZ_BUILD)

# One picture per screen of every game, and a contact sheet per game, in $(BUILD)/shots/.
shots: configure
	cmake --build $(BUILD) -j $(JOBS) --target puzzlehall shotsheet
	python3 tools/shots/shots.py $(BUILD)/puzzlehall $(BUILD)/assets tests/shots $(BUILD)/shots $(BUILD)/tools/shotsheet/shotsheet

# The core for 64-bit Arm: cross-built into build-arm64/ on the native build's asset pack (the build-time
# tools and the window stay native), its tests run under qemu-aarch64, and every scenario is also compared
# with the native program's output. An -O2 build without debug information, which halves its compile time.
ARM64_BUILD ?= build-arm64
arm64: all
	bash scripts/install-deps arm64
	@test -f $(ARM64_BUILD)/CMakeCache.txt || cmake -S . -B $(ARM64_BUILD) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake -DPH_HOST_BUILD=$(abspath $(BUILD)) \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	@file -L $(ARM64_BUILD)/libpuzzlehall.so | grep "ARM aarch64" || { echo "$(ARM64_BUILD)/libpuzzlehall.so is not an aarch64 library"; exit 1; }

test-arm64: arm64
	cd $(ARM64_BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# One core pinned; the last program prints the table of figure, goal and measured (window figures under Xvfb).
BENCH_CPU ?= 2
BENCH_X = xvfb-run -a -s "-screen 0 1920x1200x24"
bench: all
	@for b in $(BUILD)/bench/bench_*; do [ $$b = $(BUILD)/bench/bench_frames ] || { echo "== $$b"; taskset -c $(BENCH_CPU) $$b; }; done
	@$(BENCH_X) bash bench/memory/peak_memory.sh $(BUILD)/puzzlehall $(BENCH_CPU) > $(BUILD)/bench/memory.txt
	@echo "== $(BUILD)/bench/bench_frames"; $(BENCH_X) taskset -c $(BENCH_CPU) $(BUILD)/bench/bench_frames --window --extra $(BUILD)/bench/memory.txt

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD) $(WEB_BUILD)

# The collection in a browser page: build-web/ holds index.html, its .js and .wasm and the asset pack
# (index.data), compiled with Debian's Emscripten on the asset pack of the native build; the libraries the
# core needs are built from their Debian source packages. make serve-web serves it on 127.0.0.1.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	bash scripts/install-deps play
	bash scripts/install-deps web
	$(MAKE) --no-print-directory reconfigure
	cmake --build $(BUILD) -j $(JOBS) --target ph_assets puzzlehall probe_desktop
	bash scripts/debian-source tinyxml2 $(WEB_BUILD)/src
	@test -f $(WEB_BUILD)/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DPH_HOST_BUILD=$(abspath $(BUILD))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@echo "make serve-web: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD) $(WEB_PORT)

# Headless Chromium plays the page: every chosen scenario gives the native program's facts, a reload keeps
# the settings, and the hall and a play screen of every game are pictured in $(WEB_BUILD)/shots/.
test-web: web
	python3 tests/web/browser_test.py $(BUILD)/puzzlehall $(BUILD)/assets $(WEB_BUILD)
	$(BUILD)/probe_desktop $(BUILD)/assets $(WEB_BUILD)/probe/desktop.png
	python3 tests/web/probe_check.py $(WEB_BUILD)/probe $(WEB_BUILD)/probe/desktop.png --out $(WEB_BUILD)/probe
