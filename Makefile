# Puzzle Hall: `make play` builds and opens the collection, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all deps configure play test test-release test-asan fuzz bench format clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	bash scripts/install-deps

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

play: deps all
	./$(BUILD)/puzzlehall $(ARGS)

test: deps test-release test-asan fuzz

test-release: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPH_SANITIZE=ON -DPH_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# Each fuzz target runs briefly on its seed corpus (fuzz/corpus/<target>, if any).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 15
fuzz:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPH_FUZZ=ON -DPH_TESTS=OFF -DPH_BENCH=OFF -DPH_WERROR=OFF -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
		name=$$(basename $$f); corpus=fuzz/corpus/$${name#fuzz_}; mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
		echo "== $$name ($(FUZZ_SECONDS) s)"; \
		ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
			$$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -print_final_stats=0 \
			-artifact_prefix=$(FUZZ_BUILD)/$$name- $(FUZZ_BUILD)/corpus/$$name $$( [ -d $$corpus ] && echo $$corpus ) \
			> $(FUZZ_BUILD)/$$name.log 2>&1; rc=$$?; tail -n 2 $(FUZZ_BUILD)/$$name.log; \
		if [ $$rc -ne 0 ]; then echo "$$name failed (exit $$rc); see $(FUZZ_BUILD)/$$name.log"; tail -n 40 $(FUZZ_BUILD)/$$name.log; exit 1; fi; \
	done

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
