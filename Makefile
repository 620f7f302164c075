# make run: install what is missing, build (release) and start the program.
# make package: build (release) and make the Debian package build/release/zeveruv_<version>_amd64.deb.
# make test: install what is missing, build and run every test twice, once as a normal
#            build and once with AddressSanitizer and UndefinedBehaviorSanitizer; then run
#            every fuzz target (clang's libFuzzer with both sanitizers), then build the
#            Windows program and run its tests under Wine.
# make windows: cross-compile the Windows program, build/windows/zeveruv.exe.

JOBS ?= $(shell nproc)
GENERATOR := -G Ninja
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
WINDOWS_DIR := build/windows
WINDOWS_CONFIGURE := cmake -S . -B $(WINDOWS_DIR) $(GENERATOR) \
	-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	-DZEV_WERROR=$(WERROR)
FUZZ_DIR := build/fuzz
WERROR ?= ON

.PHONY: all deps build run package test test-release test-sanitize test-fuzz test-windows \
	windows bench format clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DZEV_WERROR=$(WERROR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/app/zeveruv

package: build
	cmake --build $(RELEASE_DIR) --target package

test: test-release test-sanitize test-fuzz test-windows

test-release: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DZEV_WERROR=$(WERROR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	scripts/run-tests.sh $(RELEASE_DIR)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZEV_WERROR=$(WERROR) -DZEV_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	scripts/run-tests.sh $(SANITIZE_DIR)

windows: deps
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target zeveruv

test-windows: deps
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)
	scripts/run-windows-tests.sh $(WINDOWS_DIR)

test-fuzz: deps
	cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DZEV_FUZZ=ON -DZEV_WERROR=$(WERROR)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz.sh $(FUZZ_DIR)

bench: build
	$(RELEASE_DIR)/bench/payroll_bench
	$(RELEASE_DIR)/bench/form_bench
	bench/compare.sh $(RELEASE_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
