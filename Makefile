BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench sanitize test-asserts soak contact-sheet clean fuzz fuzz-run \
  format memory-check memory-check-windowed memory-check-software

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/game

CTEST_ARGS ?=
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@scripts/run-bench $(BUILD)

# Every level at its start and at its win, in $(BUILD)/contact-sheet/levels.png and specials.png,
# and in Chinese in levels_zh.png and specials_zh.png (LANGUAGES=zh: only those).
LANGUAGES ?= en,zh
contact-sheet: build
	@cmake -S . -B $(BUILD) -DCONTACT_SHEET_LANGUAGES=$(LANGUAGES) >/dev/null
	@cmake --build $(BUILD) --target contact-sheet

sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DGAME_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# Every test built by clang in Debug (the engine's asserts on) under AddressSanitizer and
# UndefinedBehaviorSanitizer: the second compiler, the asserts and the sanitizers in one pass.
# (clang 14 with libstdc++ 12 frees std::stable_sort's buffer in a way ASan takes for a mismatch.)
test-asserts:
	ASAN_OPTIONS=alloc_dealloc_mismatch=0 $(MAKE) test BUILD=build-asserts \
	  CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF" \
	  CTEST_ARGS="-E analytics_report_million_events" # a throughput check: minutes in Debug, nothing to assert

# Crash injection at length: SOAK_KILLS kills -9 of a scripted multi-level play (scripts/crash-soak).
SOAK_KILLS ?= 500
soak: build
	@scripts/crash-soak $(SOAK_KILLS) $(BUILD)/game/game $(BUILD)/crash-soak

# Memory over a long play drawing every frame (scripts/memory-check, docs/robustness.md): headless,
# or in a real window (its own Xvfb when there is no display), or headless on the software renderer.
# Minutes of a few cores each.
MEMORY_LEVELS ?= 200
memory-check: build
	@scripts/memory-check $(MEMORY_LEVELS) $(BUILD)/game/game

memory-check-windowed: build
	@scripts/memory-check $(MEMORY_LEVELS) $(BUILD)/game/game --windowed

memory-check-software: build
	@scripts/memory-check $(MEMORY_LEVELS) $(BUILD)/game/game --renderer software

# The libFuzzer targets of fuzz/, built with clang in build-fuzz; `make fuzz-run` (or
# scripts/fuzz SECONDS) seeds each from the repository's files and runs them side by side.
fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF \
	  -DGAME_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

FUZZ_SECONDS ?= 60
fuzz-run: fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

# Formats every C++ source in place (the tests check that nothing is left to format).
format:
	@scripts/format

clean:
	rm -rf $(BUILD) build-asan build-asserts build-fuzz
