BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench sanitize contact-sheet clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/game

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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

clean:
	rm -rf $(BUILD) build-asan
