# make run: install what building and running needs, build the program alone (release) and
#           start it.
# make test: install what every test needs, build and run every test twice, once as a normal
#            build and once with AddressSanitizer and UndefinedBehaviorSanitizer; then replay
#            every fuzz target's corpus with a short new run (clang's libFuzzer with both
#            sanitizers), then build the Windows program and run its tests under Wine.
#            Warnings are errors here, as in CI.
# make package: build the Debian package build/package/zeveruv_<version>_amd64.deb.
# make windows: cross-compile the Windows program, build/windows/zeveruv.exe, and its
#               installer, build/windows/zeveruv.msi.
# make fuzz: the long fuzzing runs (200,000 runs per target), for when fuzzing is the work.
# make bench: the benchmarks.

JOBS ?= $(shell nproc)
GENERATOR := -G Ninja
# A compiler cache, where one is installed (the test set installs it): the four builds of a
# test run, and the runs after it, share what did not change.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
PROGRAM_DIR := build/program
PACKAGE_DIR := build/package
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
WINDOWS_DIR := build/windows
WINDOWS_TEST_DIR := build/windows-tests
FUZZ_DIR := build/fuzz
WERROR ?= ON
WINDOWS_TOOLCHAIN := -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

.PHONY: all build run package test deps-test configure-release configure-fuzz test-release \
	test-sanitize test-fuzz test-windows windows fuzz bench format clean

all: build

# The program alone: no tests, no benchmarks, and a newer compiler's warning never stops it.
build:
	@scripts/install-deps.sh run
	cmake -S . -B $(PROGRAM_DIR) $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DZEV_BENCHMARKS=OFF
	cmake --build $(PROGRAM_DIR) -j $(JOBS) --target zeveruv

run: build
	$(PROGRAM_DIR)/app/zeveruv

package:
	@scripts/install-deps.sh package
	cmake -S . -B $(PACKAGE_DIR) $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DZEV_BENCHMARKS=OFF
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target package

windows:
	@scripts/install-deps.sh windows
	cmake -S . -B $(WINDOWS_DIR) $(GENERATOR) $(LAUNCHER) $(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target zeveruv msi

test: test-release test-sanitize test-fuzz test-windows

deps-test:
	@scripts/install-deps.sh test

configure-release: deps-test
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	  -DZEV_WERROR=$(WERROR)

test-release: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	scripts/run-tests.sh $(RELEASE_DIR)

test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug \
	  -DZEV_WERROR=$(WERROR) -DZEV_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	scripts/run-tests.sh $(SANITIZE_DIR)

test-windows: deps-test
	cmake -S . -B $(WINDOWS_TEST_DIR) $(GENERATOR) $(LAUNCHER) $(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DZEV_WERROR=$(WERROR)
	cmake --build $(WINDOWS_TEST_DIR) -j $(JOBS)
	scripts/run-windows-tests.sh $(WINDOWS_TEST_DIR)

configure-fuzz: deps-test
	cmake -S . -B $(FUZZ_DIR) $(GENERATOR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DZEV_FUZZ=ON -DZEV_BENCHMARKS=OFF -DZEV_WERROR=$(WERROR)

# A regression check: each target replays its corpus, then fuzzes for a short while.
test-fuzz: configure-fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz.sh $(FUZZ_DIR)

fuzz: configure-fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	FUZZ_RUNS=$${FUZZ_RUNS:-200000} scripts/run-fuzz.sh $(FUZZ_DIR)

bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	$(RELEASE_DIR)/bench/payroll_bench
	$(RELEASE_DIR)/bench/form_bench
	$(RELEASE_DIR)/bench/month_file_bench
	bench/compare.sh $(RELEASE_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
