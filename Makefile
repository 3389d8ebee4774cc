# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BIN := build/default/wwlocator

.PHONY: all deps-test build run test sanitize clang bench fuzz format clean

all: build

build/default/CMakeCache.txt:
	cmake --preset default

build: build/default/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

run: build
	@$(BIN)

test: deps-test build
	ctest --preset default -j $(JOBS)

deps-test:
	@tools/deps test bench

sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

clang:
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

bench: build
	build/default/bench/wwlocator_bench

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
