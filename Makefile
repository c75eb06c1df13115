# make test: install what is missing, build under ASan+UBSan, run every test.
# make run:  install what is missing, build (unity build, for a quick first screen), start the client against loopback stand-ins.
# make bench: optimised build of the benchmarks, then run them.
# make check: the unit suites of an existing test build (no integration, peer or fuzz cases).
# make fuzz-check: every fuzz target still builds and links with clang and libFuzzer (scripts/fuzz-check).
JOBS ?= $(shell nproc)
TEST_BUILD ?= build/test
RUN_BUILD ?= build/run
BENCH_BUILD ?= build/bench
# Tests run many GL clients at once: llvmpipe gets two threads each. LeakSanitizer's exit check
# skips the dynamic-TLS bookkeeping, which races with exiting driver threads (tracer crashes).
TEST_ENV = LP_NUM_THREADS=2 ASAN_OPTIONS=intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp

.PHONY: test check run bench bootstrap bootstrap-run fuzz-check

bootstrap:
	@scripts/bootstrap

bootstrap-run:
	@scripts/bootstrap run

test: bootstrap
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

check:
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600 -LE '^(integration|peers|fuzz)$$'

run: bootstrap-run
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DBUILD_TESTS=OFF -DBUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12
	cmake --build $(RUN_BUILD) -j $(JOBS) --target run_programs
	scripts/run-client $(RUN_BUILD)

bench: bootstrap
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	scripts/run-benches $(BENCH_BUILD)

fuzz-check: bootstrap
	JOBS=$(JOBS) scripts/fuzz-check
