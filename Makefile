# The two everyday commands: `make run` starts the game, `make test` builds and runs every test.
# Arguments for the game: `make run -- --headless --frames 120` or `make run ARGS="--headless"`.

JOBS ?= $(shell nproc)
# The suites the ThreadSanitizer build runs (the test preset "tsan" selects the same ones).
TSAN_SUITES := test_engine_net test_engine_storage test_server test_services

ifeq (run,$(firstword $(MAKECMDGOALS)))
  RUN_ARGS := $(wordlist 2,$(words $(MAKECMDGOALS)),$(MAKECMDGOALS))
  ifneq ($(RUN_ARGS),)
    $(eval .PHONY: $(RUN_ARGS))
    $(eval $(RUN_ARGS):;@:)
  endif
endif

.PHONY: deps run test check release-build bench check-stages fuzz format clean

deps:
	@tools/install-deps

run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target billiards
	build/release/app/billiards $(RUN_ARGS) $(ARGS)

# The floors and the formatting, every test with AddressSanitizer and UBSan, then the threaded
# parts (network, backend, services, the save writer) again with ThreadSanitizer.
test: deps check
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target $(TSAN_SUITES)
	ctest --preset tsan

check:
	@tools/check-layers --self-test
	@tools/check-format

# The optimised game and every benchmark, compiled but not run (CI keeps them building).
release-build: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@tools/run-benchmarks build/bench

# Every shipped stage played headless with the real match until the solver wins it (or not); the
# table lists each stage's winning shots. STAGES narrows it: STAGES="--type Normal --ids 1-20".
check-stages: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS) --target stage-solver
	build/bench/tools/stage-solver/stage-solver --jobs $(JOBS) $(STAGES)

fuzz:
	@tools/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tools/run-fuzzers build/fuzz $(or $(FUZZ_SECONDS),60)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
