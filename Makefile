# The two commands a newcomer needs: `make run` and `make test`.
# Each installs the Debian packages that are missing, builds (Release,
# out of tree in build/), then starts the game or runs every test.
# `make deb` builds the Debian packages tessary_<version>_<arch>.deb and
# tessary-dbgsym_<version>_<arch>.deb here with dpkg-buildpackage (debian/).
# `make reproducible` builds them twice, from two clones, and compares.

BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# Where dpkg-buildpackage builds the packages from a copy of the source.
DEB_BUILD ?= $(BUILD)/deb
DEB_OUT   ?= .
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libx11-dev libxcb1-dev libgtest-dev libgmock-dev \
           libbenchmark-dev xvfb xdotool x11-utils imagemagick openbox metacity faketime util-linux mount \
           fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n qt6ct \
           dpkg-dev debhelper file lintian appstream desktop-file-utils man-db clang-format \
           clang libclang-rt-dev clang-tidy
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DTESSARY_WERROR=ON
endif

# `make fuzz` runs each fuzz target this many seconds; `make test` a short
# round with a fixed seed, so that it tries the same inputs every time.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 5

.PHONY: run test bench build deps configure deb deb-deps reproducible clean format fuzz sanitize \
        tidy

# The tree of `make sanitize`: the Qt-free code and its tests with the address
# and undefined-behaviour sanitizers.
SANITIZE_BUILD ?= $(BUILD)/sanitize

run: build
	$(BUILD)/bin/tessary

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) FUZZ_SEED=1 tools/run-fuzz.sh $(BUILD)/fuzz $(FUZZ_TEST_SECONDS)
ifdef CI
	$(MAKE) sanitize
	$(MAKE) tidy
endif

# The rules, the solver and the table model built with g++'s sanitizers in a
# tree of their own, and their tests run there. Any finding fails its test.
sanitize: deps
	@tools/configure-tree.sh $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=g++ -DTESSARY_SANITIZE_ONLY=ON -DTESSARY_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L 'engine|solver|model|replay'

# clang-tidy (.clang-tidy) over the sources without widgets, with the compile
# commands of the build tree; any finding fails (tools/run-tidy.sh).
tidy: configure
	tools/run-tidy.sh $(BUILD)

# The fuzz targets, built with clang in a tree of their own (build/fuzz).
fuzz: deps
	JOBS=$(JOBS) tools/run-fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

bench: build
	tools/run-bench.sh $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Runs CMake only for a new tree or changed CMAKE_FLAGS.
configure: deps
	@tools/configure-tree.sh $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

# Installs only what building the package needs (debian/control).
deb: deb-deps
	JOBS=$(JOBS) tools/build-deb.sh $(DEB_BUILD) $(DEB_OUT)

# Two package builds from two clones of the last commit, in folders of
# different names: the .deb files must be byte for byte the same. Slow (two
# whole builds), so not part of `make test`.
reproducible: deb-deps
	JOBS=$(JOBS) tools/check-reproducible.sh $(BUILD)/reproducible

deb-deps:
	@tools/install-build-deps.sh

deps:
	@tools/install-deps.sh $(PACKAGES)

clean:
	rm -rf $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
