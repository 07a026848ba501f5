# Korvida: `make run` builds and starts the program, `make test` builds and runs every test,
# `make bildschirmfoto` writes a picture of the program at work to $(BUILD)/bildschirmfoto.png,
# `make bildschirmfotos` pictures of dialogs, tools and panels to $(BUILD)/fotos/.
# Each first installs the Debian packages the build needs when they are missing, and what the
# DWG reader runs (resources/dwg, scripts/dwg_einrichten.sh).

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PACKAGES = qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins \
  qt6-translations-l10n xvfb xauth ccache ninja-build cmake g++ pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev \
  libmuparser-dev libdxflib-dev libsane-dev libimagequant-dev \
  pngcheck libtiff-tools giflib-tools imagemagick poppler-utils libpoppler-qt6-dev \
  fonts-dejavu-core fonts-liberation2 python3-shapely python3-ezdxf libwmf-bin gsfonts \
  unrtf tidy xclip hp2xx librecad-data z88-data openscad-testing-data librsvg2-bin plotutils \
  sane-utils openbox

CCACHE := $(shell command -v ccache 2>/dev/null)

.PHONY: run test build configure deps bench bildschirmfoto bildschirmfotos fuzz clean

# The program alone, without the test executables.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target korvida
	./$(BUILD)/korvida

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# Under Xvfb, as a user's screen shows it.
bildschirmfoto: configure
	cmake --build $(BUILD) -j $(JOBS) --target bildschirmfoto
	xvfb-run -a -s "-screen 0 1920x1080x24" ./$(BUILD)/bildschirmfoto $(BUILD)/bildschirmfoto.png

# Pictures of dialogs, tools and panels under Xvfb, into $(BUILD)/fotos.
bildschirmfotos: configure
	cmake --build $(BUILD) -j $(JOBS) --target bildschirmfotos
	mkdir -p $(BUILD)/fotos
	cd $(BUILD) && KORVIDA_BILDSCHIRMFOTOS=$$PWD/fotos KORVIDA_TESTDATEN=$$PWD/../tests/daten \
	  xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb ./bildschirmfotos

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $$(command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); \
	fi

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
	    -o DPkg::Lock::Timeout=600 $$missing; \
	fi
	@# The DWG reader runs LibreDWG's WebAssembly build under Node.js 20 or newer: npm (and with it
	@# some node) from Debian when missing, then the script installs the package and, where the
	@# system's node is older than 20, a Node.js 20 of the project's own.
	@if ! command -v npm >/dev/null 2>&1; then \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  { $$SUDO apt-get update -qq && $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y \
	    --no-install-recommends -o DPkg::Lock::Timeout=600 npm; } || echo "npm could not be installed: DWG files cannot be read"; \
	fi
	@sh scripts/dwg_einrichten.sh

# Every fuzz target (clang, ASan, UBSan) for FUZZ_SEKUNDEN each, FUZZ_PARALLEL at a time, seeded
# from the tests' fixtures: make fuzz FUZZ_SEKUNDEN=600. Findings land in $(BUILD)-fuzz/fuzzlauf.
FUZZ_SEKUNDEN ?= 600
FUZZ_PARALLEL ?= $(JOBS)
fuzz: build
	@for p in clang libclang-rt-14-dev; do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || fehlt="$$fehlt $$p"; \
	done; \
	if [ -n "$$fehlt" ]; then \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$fehlt; \
	fi
	@if [ ! -f $(BUILD)-fuzz/build.ninja ]; then \
	  cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVIDA_FUZZ=ON \
	    -DCMAKE_CXX_COMPILER=clang++ \
	    $$(command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); \
	fi
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzziele
	sh scripts/fuzzlauf.sh $(BUILD) $(BUILD)-fuzz $(FUZZ_SEKUNDEN) $(FUZZ_PARALLEL)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
