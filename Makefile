# The two commands of the README, and the builds CI runs besides.
BUILD ?= build
JOBS ?= $(shell nproc)
# WARNINGS_AS_ERRORS=ON stops every build below at its first compiler warning.
WARNINGS_AS_ERRORS ?= OFF
CMAKE_CONFIGURE = cmake -S . -G Ninja -Wno-dev -DTIDEWICK_WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS)

PREFIX ?= /usr/local

.PHONY: deps build run install package test bench tsan asan soak textures format format-check clean

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE_CONFIGURE) -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/sorvane4

# The program, its images, its menu entry and icons under $(PREFIX), staged under $(DESTDIR) when it is given.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# The Debian package, $(BUILD)/tidewick_<version>_amd64.deb, installed under /usr.
package: build
	@cmake --build $(BUILD) --target package

# Every test, the window tests included, under a private X server with Mesa's software renderer.
test: build
	scripts/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/with-xvfb.sh scripts/run-benchmarks.sh $(BUILD)

# The unit tests built with ThreadSanitizer.
tsan: deps
	@$(CMAKE_CONFIGURE) -B build-tsan -DTIDEWICK_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" scripts/with-xvfb.sh ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L unit

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer: unit, GL and process tests, the
# end-to-end ones included. The leak check runs at exit, after SDL has unloaded the GL driver, whose remaining
# allocations would then look leaked: the preloaded keep_libraries_loaded keeps every library loaded to the end.
# A test after which the leak check's own tracer crashed is run once more (see scripts/ctest-sanitized.sh).
ASAN_RUN = LD_PRELOAD=$(CURDIR)/build-asan/tests/libkeep_libraries_loaded.so \
	ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0" \
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0" \
	UBSAN_OPTIONS="print_stacktrace=1"
asan: deps
	@$(CMAKE_CONFIGURE) -B build-asan -DTIDEWICK_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-asan -j $(JOBS)
	$(ASAN_RUN) scripts/with-xvfb.sh scripts/ctest-sanitized.sh build-asan -j $(JOBS)

# Five minutes of random, seeded input on the real program, checking that it lives on and its memory stops growing.
SOAK_SECONDS ?= 300
SOAK_SEED ?= 1
soak: build
	scripts/soak.sh --duration $(SOAK_SECONDS) --seed $(SOAK_SEED) $(BUILD)/sorvane4

textures: build
	./$(BUILD)/tools/make_textures textures assets/panel assets/icons

# The C++ files rewritten in the layout .clang-format gives; format-check names those not in it and fails.
format: deps
	@scripts/format.sh

format-check: deps
	@scripts/format.sh --check

clean:
	rm -rf $(BUILD) build-tsan build-asan
