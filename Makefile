# The commands of the README. Each installs what is missing first.
ORVANE_HOME ?= $(HOME)/Orvane
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs: "make fuzz" for a real run, "make test" as a smoke test on
# the seeds (its own clang tree, build/fuzz).
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 3
export JOBS

.PHONY: run test build setup bench fuzz clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	@mkdir -p "$(ORVANE_HOME)/BACKUP"
	@ORVANE_HOME="$(ORVANE_HOME)" build/release/orvane "$(ORVANE_HOME)"

test: setup
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)
	@scripts/fuzz $(FUZZ_SMOKE_SECONDS)

fuzz: setup
	@scripts/fuzz $(FUZZ_SECONDS)

bench: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target orvane_bench
	@build/release/bench/orvane_bench

clean:
	rm -rf build
