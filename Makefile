# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BIN := build/default/wwlocator
PREFIX ?= /usr/local
DESTDIR ?=
MANIFEST := build/default/install_manifest.txt

.PHONY: all deps-build deps-test build run test sanitize clang bench fuzz format clean \
	install uninstall package deps-web web web-test web-figures web-serve windows windows-test \
	windows-package grids-map

all: build

# `make build` and `make run` install what the whole program needs first
# (tools/deps build: GeographicLib too, for the distance form) and build the
# program alone, not the tests. Each target configures its preset plainly,
# with what it asks for (configuring again is cheap, and finds a library
# installed since).
deps-build:
	@tools/deps build

build: deps-build
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target wwlocator

run: build
	@$(BIN)

# `make test` builds the program and its tests, not the benchmarks (`make
# bench` builds and runs those), and installs what the tests use first
# (tools/deps test cli gps rotator).
test: deps-test
	cmake --preset default -DWWLOCATOR_TESTS=ON -DWWLOCATOR_BENCH=OFF
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

deps-test:
	@tools/deps test cli gps rotator

sanitize: deps-test
	cmake --preset sanitize -DWWLOCATOR_TESTS=ON
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

clang: deps-test
	@tools/deps clang
	cmake --preset clang -DWWLOCATOR_TESTS=ON
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

# Every figure of doc/performance.md: the benchmarks, then the
# process figures beside mawk and /usr/bin/true (tools/measure).
bench:
	@tools/deps bench startup
	cmake --preset default -DWWLOCATOR_BENCH=ON
	cmake --build --preset default -j $(JOBS)
	build/default/bench/wwlocator_bench
	tools/measure build/default/wwlocator

# `make install PREFIX=... DESTDIR=...`: the program (stripped), its manual
# page and the README, in the GNU install folders. The files installed are
# listed in $(MANIFEST) (without DESTDIR), which `make uninstall` (given the
# same DESTDIR) removes exactly; the folders that the install made, in
# $(MADE_FOLDERS), deepest first, are removed too when they are empty again.
MADE_FOLDERS := build/default/install_made_folders.txt

install: build
	@while IFS= read -r d; do p="$(PREFIX)/$$d"; \
	  while [ ! -d "$(DESTDIR)$$p" ] && [ "$$p" != / ]; do echo "$$p"; p=$$(dirname "$$p"); done; \
	done < build/default/install_folders.txt > $(MADE_FOLDERS).new; \
	cat $(MADE_FOLDERS) 2>/dev/null >> $(MADE_FOLDERS).new; \
	sort -ru $(MADE_FOLDERS).new > $(MADE_FOLDERS); rm -f $(MADE_FOLDERS).new
	DESTDIR="$(DESTDIR)" cmake --install build/default --prefix "$(PREFIX)" --strip

uninstall:
	@test -f $(MANIFEST) || { echo "nothing installed from build/default" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do rm -fv "$(DESTDIR)$$f"; done < $(MANIFEST)
	@rm -f $(MANIFEST)
	@if [ -f $(MADE_FOLDERS) ]; then \
	  while IFS= read -r d; do rmdir -v "$(DESTDIR)$$d" 2>/dev/null || true; done < $(MADE_FOLDERS); \
	  rm -f $(MADE_FOLDERS); fi

# The .deb and the .tar.gz, in build/default/packages. The Windows .zip is
# `make windows-package`, which needs MinGW-w64 and Wine.
package: build
	@tools/deps package
	cd build/default && cpack

fuzz:
	@tools/deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# The program in a browser: build/web/ is the site, wwlocator.html the
# single file. npm ci installs the pinned packages of web/package-lock.json.
WEB_NODE_MODULES := web/node_modules/.package-lock.json

deps-web:
	@tools/deps web

$(WEB_NODE_MODULES): web/package.json web/package-lock.json | deps-web
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	@touch $@

web: deps-web $(WEB_NODE_MODULES)
	@tools/geographiclib-from-source web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	node web/build_site.mjs build/wasm build/web

# The node test compares the wasm program with the native one (node runs
# Emscripten's output only without its own fetch); the browser test drives
# the page in headless Chromium; the FFMA test holds the award's list of
# squares to us-atlas's outline of the contiguous states.
web-test: web build
	cd web && node --test test/ffma.test.mjs
	cd web && node --no-experimental-fetch --test test/dialog.test.mjs
	cd web && node --test test/browser.test.mjs
	cd web && node --test test/calculator.test.mjs
	cd web && node --test test/grids.test.mjs
	cd web && node --test test/field.test.mjs

# The page's figures alone, as the README gives them: its sizes, Lighthouse's
# mobile scores and the first answer on the slow profile.
web-figures: web
	cd web && node --test --test-name-pattern='(at_most|Lighthouse|SlowProfile)' test/browser.test.mjs test/field.test.mjs \
	  | sed -n 's/^# \(first load\|site \|wwlocator.html\|Lighthouse\|slow profile\)/\1/p'

web-serve: web
	node web/serve.mjs build/web $(or $(PORT),8080)

# The Windows program, cross-built with MinGW-w64: build/windows/wwlocator.exe,
# with GeographicLib built from Debian's source in build/geographiclib-mingw.
windows:
	@tools/deps windows
	@tools/geographiclib-from-source windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

# Every test of the Windows build under Wine, in a Wine prefix of its own
# that goes away afterwards with its wineserver (kept running meanwhile, so
# that each test's start costs no new server). Wine now and then fails to
# start a program under load: a test that fails runs once more, and fails
# for good if it fails again. The rotator's test starts rotctld's dummy on
# the Linux side (tools/deps rotator).
windows-test: windows
	@tools/deps rotator
	@prefix=$$(mktemp -d "$${TMPDIR:-/tmp}/wwlocator-wine.XXXXXX") && \
	export WINEPREFIX="$$prefix" WINEDEBUG=-all && \
	{ wineserver -p; wine wineboot --init >/dev/null 2>&1; \
	  ctest --preset windows -j $(JOBS) --repeat until-pass:2; status=$$?; \
	  wineserver -k 2>/dev/null; rm -rf "$$prefix"; exit $$status; }

# build/windows/packages/wwlocator-X.Y.Z-win64.zip: the program, the README,
# its guides and the licences.
windows-package: windows
	cd build/windows && cpack -G ZIP
	@zip=$$(ls build/windows/packages/wwlocator-*-win64.zip) && \
	listing=$$(cmake -E tar tf "$$zip") && \
	for f in wwlocator.exe README.md doc/guide.md doc/performance.md doc/design.md \
	         LICENSE.txt LICENSE-GeographicLib.txt; do \
	  echo "$$listing" | grep -q "/$$f$$" || { echo "$$zip: no $$f" >&2; exit 1; }; done && \
	echo "$$zip: wwlocator.exe, README.md, its guides, LICENSE.txt and LICENSE-GeographicLib.txt"

# doc/grids-map.png: the map of the grids tests' log on 6 m, rendered as the
# test renders it (tests/posix/logs/grids_map_test.cpp). Its findings give
# the scan exit status 1.
GRIDS_MAP := build/default/grids-map.svg

grids-map: build deps-test
	build/default/wwlocator adif --grids --band 6m --svg $(GRIDS_MAP) \
	  tests/data/logs/grids.adi >/dev/null 2>&1 || [ $$? -eq 1 ]
	rsvg-convert -w 1188 -o doc/grids-map.png $(GRIDS_MAP)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
