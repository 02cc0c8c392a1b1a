# Thin wrapper around CMake. `make run` and `make test` do all the set-up a fresh machine needs,
# the packages included (tools/setup-deps).
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
RUN_DIR     ?= run
PREFIX      ?= /usr/local

.PHONY: all deps build run install package test test-release bench fuzz clean

all: build

# Installs missing packages (as root), or says which ones to install.
deps:
	@tools/setup-deps

# A Release build: varnex copies its whole executable at start to reach its appended resources,
# so the debug information of RelWithDebInfo (15 MB more) would cost every start about 15 ms.
build: deps
	cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DVARNEX_TESTS=OFF
	cmake --build build-run -j $(JOBS)

run: build
	@mkdir -p $(RUN_DIR)
	@[ -e $(RUN_DIR)/PRINTER.RES ] || cp examples/PRINTER.RES $(RUN_DIR)/PRINTER.RES
	cd $(RUN_DIR) && ../build-run/editor/varnex

# Installs through CMake's install rules (cmake/Install.cmake): varnex and varnex-db into
# $(PREFIX)/bin, their man pages, the bundled databases into $(PREFIX)/share/varnex and the bash
# completion of varnex-db; DESTDIR stages the tree. Nothing is stripped: stripping varnex would
# cut off its appended resources.
install: build
	DESTDIR=$(DESTDIR) cmake --install build-run --prefix $(PREFIX)

# The Debian package of the same tree (for /usr), in build-run/package.
package: build
	@tools/setup-deps package
	cpack --config build-run/CPackConfig.cmake -G DEB -B $(CURDIR)/build-run/package

# The test build treats warnings in our code as errors, as CI does.
test: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DVARNEX_SANITIZE=ON -DVARNEX_WERROR=ON
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

# The whole suite once more in a Release build without sanitizers, as CI also runs it: what only
# an optimised build shows (timing, the allocator's own behaviour) fails here. Warnings are the
# test build's to hold at zero: the optimiser of GCC 12 warns falsely about std::string code.
test-release: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVARNEX_SANITIZE=OFF -DVARNEX_WERROR=OFF
	cmake --build build-release -j $(JOBS)
	ctest --test-dir build-release --output-on-failure -j $(JOBS)

bench:
	@tools/setup-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARNEX_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target bench

fuzz:
	@tools/setup-deps fuzz
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEX_FUZZ=ON -DVARNEX_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	@for t in $$(find build-fuzz -type f -name "*_fuzz" -perm -u+x); do \
	  n=$$(basename $$t); echo "== $$n"; mkdir -p build-fuzz/corpus/$$n; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$n > build-fuzz/$$n.log 2>&1; \
	  rc=$$?; tail -n 12 build-fuzz/$$n.log; [ $$rc -eq 0 ] || exit 1; \
	done

clean:
	rm -rf build build-release build-run build-bench build-fuzz
