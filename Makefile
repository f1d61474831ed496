# Puzzle Hall: `make play` builds and opens the collection, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all deps configure play test test-release test-asan fuzz-check fuzz bench format clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	bash scripts/install-deps

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

play: deps all
	./$(BUILD)/puzzlehall $(ARGS)

test: deps test-release test-asan fuzz-check

test-release: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# One clang build with ASan+UBSan and coverage instrumentation runs the whole suite and the fuzz targets.
SANITIZE_CONFIGURE = CC=clang CXX=clang++ cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPH_SANITIZE=ON \
	-DPH_FUZZ=ON -DPH_BENCH=OFF $(CMAKE_FLAGS)
test-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || $(SANITIZE_CONFIGURE) -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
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

bench: all
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
