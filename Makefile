# The two commands of the README, and the helpers around them.
#   make run    build the game and its demo data, then start it
#   make test   build under sanitizers and run every test, the fuzz
#               targets' corpora among them (one build, no libFuzzer)
#   make bench  build and run the benchmarks
#   make fuzz   run each fuzz target for FUZZ_SECONDS (default 60)

JOBS ?= $(shell nproc)
# Arguments of the game for `make run` (ARGS=stage opens the stage sandbox).
ARGS ?=
FUZZ_SECONDS ?= 60
# The demo save goes to the tenth slot of the load page (save010.dat), and
# only when that slot holds no save yet.
DEMO_SAVE_SLOT = 9
# ccache keys name paths relative to the checkout, so that a build in a
# fresh clone elsewhere reuses what an earlier build compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_MAXSIZE ?= 20G

.PHONY: run test bench fuzz fuzz-smoke deps clean

deps:
	@scripts/setup-deps

run: deps
	cmake --preset release
	cmake --build build/release -j $(JOBS)
	cd build/release && (./tools/save seed demo_save.dat $(DEMO_SAVE_SLOT) || true) && ./game $(ARGS)

test: deps
	cmake --preset debug
	cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake --preset bench
	cmake --build build/bench -j $(JOBS)
	scripts/run-benchmarks build/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
