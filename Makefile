# The two commands a newcomer needs: `make run` and `make test`.
# Each installs the Debian packages that are missing, builds (Release,
# out of tree in build/), then starts the game or runs every test.

BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libx11-dev libxcb1-dev libgtest-dev libgmock-dev \
           libbenchmark-dev xvfb xdotool x11-utils imagemagick openbox \
           fonts-ipafont-gothic fonts-ipafont-mincho
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DTESSARY_WERROR=ON
endif

.PHONY: run test bench build deps configure clean format

run: build
	$(BUILD)/bin/tessary

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	tools/run-bench.sh $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

deps:
	@tools/install-deps.sh $(PACKAGES)

clean:
	rm -rf $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
